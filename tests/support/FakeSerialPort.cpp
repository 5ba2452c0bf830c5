/*
 * Gives the fake port its behaviour. Open checks its refusal rules in a fixed order: already open,
 * empty name, a refused name, then the global result. Write records each accepted frame and queues
 * the responder's reply, which reaches the receiver only when DeliverPending passes the queue
 * through Feed. Close drops anything still queued, and Unplug closes before telling the lost
 * handler.
 */
#include "support/FakeSerialPort.h"

namespace fenwave::fakes {

bool FakeSerialPort::Open(const std::string& name) {
  m_OpenAttempts.push_back(name);
  // Reset before the checks so that a successful open reports None rather than the previous
  // attempt's failure.
  m_OpenFailure = OpenFailure::None;
  if (m_Open) {
    m_OpenFailure = OpenFailure::InUse;
    return false;
  }
  if (name.empty()) {
    m_OpenFailure = OpenFailure::NotPresent;
    return false;
  }
  if (const auto refused = m_Refused.find(name); refused != m_Refused.end()) {
    m_OpenFailure = refused->second.reason;
    m_ErrorText = refused->second.errorText;
    return false;
  }
  if (!m_OpenResult) {
    m_OpenFailure = OpenFailure::Other;
    return false;
  }
  m_Open = true;
  m_Name = name;
  return true;
}

void FakeSerialPort::Unplug() {
  if (!m_Open) return;
  Close();
  if (m_LostHandler) m_LostHandler();
}

void FakeSerialPort::Close() {
  if (m_Open) ++m_CloseCount;
  m_Open = false;
  // Whatever the device had still to say went with the port.
  m_Pending.clear();
}

bool FakeSerialPort::Write(const Bytes& bytes) {
  if (!m_Open || m_FailAlways || m_FailNext) {
    // A rejected write always uses up a pending FailNextWrite, even when it was rejected because
    // the port is closed.
    m_FailNext = false;
    ++m_FailedWrites;
    return false;
  }
  m_Writes.push_back(bytes);
  if (m_Responder) {
    Bytes answer = m_Responder(m_Name, bytes);
    if (!answer.empty()) m_Pending.push_back(std::move(answer));
  }
  return true;
}

void FakeSerialPort::Feed(const Bytes& bytes) {
  if (!m_Open || !m_Receiver) return;
  m_Receiver(bytes);
}

void FakeSerialPort::DeliverPending() {
  while (!m_Pending.empty()) {
    const Bytes bytes = std::move(m_Pending.front());
    m_Pending.pop_front();
    Feed(bytes);
  }
}

}  // namespace fenwave::fakes
