/*
 * Forwards each call to the wrapped port and logs the outcome on lcLink: opens and closes at info,
 * bytes written or received in hexadecimal at debug, and a failed write, with the port's error
 * text, as a warning.
 */
#include "platform/LoggedSerialPort.h"

#include "link/ReplyText.h"
#include "platform/Logging.h"

namespace fenwave {
namespace {

QString Hex(std::span<const std::uint8_t> bytes) {
  return QString::fromStdString(HexText(bytes, true));
}

}  // namespace

bool LoggedSerialPort::Open(const std::string& name) {
  const bool opened = m_Port.Open(name);
  if (opened) {
    qCInfo(lcLink).noquote() << "opened" << QString::fromStdString(name);
  } else {
    qCInfo(lcLink).noquote() << "cannot open" << QString::fromStdString(name) << "-"
                             << QString::fromStdString(m_Port.ErrorText());
  }
  return opened;
}

void LoggedSerialPort::Close() {
  // Logged only when the port was open, but Close is passed on either way.
  if (m_Port.IsOpen()) qCInfo(lcLink) << "closed";
  m_Port.Close();
}

bool LoggedSerialPort::Write(const Bytes& bytes) {
  const bool written = m_Port.Write(bytes);
  if (written) {
    qCDebug(lcLink).noquote() << "out" << Hex(bytes);
  } else {
    qCWarning(lcLink).noquote() << "write failed:" << Hex(bytes) << "-"
                                << QString::fromStdString(m_Port.ErrorText());
  }
  return written;
}

// Only logs; it does not pass the bytes on.
void LoggedSerialPort::LogReceived(std::span<const std::uint8_t> bytes) const {
  qCDebug(lcLink).noquote() << "in" << Hex(bytes);
}

}  // namespace fenwave
