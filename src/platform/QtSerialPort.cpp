#include "platform/QtSerialPort.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace fenwave {
namespace {

// Where QSerialPort looks for a port of this name: a path as it is, a bare name under /dev.
std::string SystemLocation(const std::string& name) {
#ifdef Q_OS_UNIX
  if (name.find('/') == std::string::npos) return "/dev/" + name;
#endif
  return name;
}

}  // namespace

OpenFailure ClassifyOpenFailure(QSerialPort::SerialPortError error, const std::string& path) {
  switch (error) {
  case QSerialPort::NoError:
    return OpenFailure::None;
  case QSerialPort::DeviceNotFoundError:
    return OpenFailure::NotPresent;
  case QSerialPort::OpenError:
    return OpenFailure::InUse;
  case QSerialPort::PermissionError:
#ifdef Q_OS_UNIX
    if (::access(path.c_str(), R_OK | W_OK) != 0) {
      return errno == ENOENT ? OpenFailure::NotPresent : OpenFailure::PermissionDenied;
    }
    // The user may use the file: another program holds the port (lock file or exclusive use).
    return OpenFailure::InUse;
#else
    (void)path;
    // Elsewhere the system refuses a port that another program has open.
    return OpenFailure::InUse;
#endif
  default:
    return OpenFailure::Other;
  }
}

QtSerialPort::QtSerialPort(QObject* parent) : QObject(parent) {
  connect(&m_Port, &QSerialPort::readyRead, this, &QtSerialPort::OnReadyRead);
  connect(&m_Port, &QSerialPort::errorOccurred, this, &QtSerialPort::OnErrorOccurred);
}

QtSerialPort::~QtSerialPort() {
  m_LostHandler = {};
  Close();
}

bool QtSerialPort::Open(const std::string& name) {
  if (m_Port.isOpen()) Close();
  m_OpenFailure = OpenFailure::None;
  if (name.empty()) {
    m_OpenFailure = OpenFailure::NotPresent;
    return false;
  }
  m_Port.setPortName(QString::fromStdString(name));
  m_Port.setBaudRate(QSerialPort::Baud57600);
  m_Port.setDataBits(QSerialPort::Data8);
  m_Port.setParity(QSerialPort::NoParity);
  m_Port.setStopBits(QSerialPort::OneStop);
  m_Port.setFlowControl(QSerialPort::NoFlowControl);
  if (!m_Port.open(QIODevice::ReadWrite)) {
    m_OpenFailure = ClassifyOpenFailure(m_Port.error(), SystemLocation(name));
    TakeError();
    return false;
  }
  // A pseudo-terminal (the simulated device) has no modem lines: asserting them fails with
  // "Inappropriate ioctl for device", which is harmless, so the error is cleared and the port
  // stays open.
  m_Port.setDataTerminalReady(true);
  m_Port.setRequestToSend(true);
  m_Port.clearError();
  return true;
}

void QtSerialPort::Close() {
  // A close still queued for a port that went away must not hit the next port opened.
  m_CloseQueued = false;
  if (m_Port.isOpen()) m_Port.close();
  m_Port.clearError();
}

bool QtSerialPort::IsOpen() const {
  return m_Port.isOpen();
}

bool QtSerialPort::Write(const Bytes& bytes) {
  if (!m_Port.isOpen() || m_CloseQueued) return false;
  const auto size = static_cast<qint64>(bytes.size());
  const qint64 written = m_Port.write(reinterpret_cast<const char*>(bytes.data()), size);
  // QSerialPort only buffers a write; the bytes would leave when the event loop next turns,
  // which may be milliseconds later while a control handler runs. Flushing hands them to the
  // driver now, and a port that refuses them says so here instead of never.
  if (written != size || !m_Port.flush()) {
    TakeError();
    return false;
  }
  return true;
}

void QtSerialPort::TakeError() {
  m_ErrorText = m_Port.errorString().toStdString();
  m_Port.clearError();
}

void QtSerialPort::OnReadyRead() {
  const QByteArray data = m_Port.readAll();
  if (data.isEmpty() || !m_BytesHandler) return;
  m_BytesHandler(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()),
                                               static_cast<std::size_t>(data.size())));
}

bool QtSerialPort::DeviceGone(QSerialPort::SerialPortError error) const {
  if (error == QSerialPort::ResourceError) return true;
  if (error != QSerialPort::ReadError && error != QSerialPort::WriteError) return false;
#ifdef Q_OS_UNIX
  // A read that finds the end of the file, or an I/O error, comes with a hang-up on the line.
  pollfd p{static_cast<int>(m_Port.handle()), POLLIN | POLLOUT, 0};
  if (p.fd < 0) return false;
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
#else
  return false;
#endif
}

void QtSerialPort::OnErrorOccurred(QSerialPort::SerialPortError error) {
  if (error == QSerialPort::NoError || !m_Port.isOpen() || m_CloseQueued) return;
  if (!DeviceGone(error)) return;
  // The port keeps reporting the error as long as it is open (its read notifier fires without
  // end), so it is closed at once; but not from inside QSerialPort's own handler.
  m_CloseQueued = true;
  m_ErrorText = m_Port.errorString().toStdString();
  QMetaObject::invokeMethod(this, &QtSerialPort::CloseLostPort, Qt::QueuedConnection);
}

void QtSerialPort::CloseLostPort() {
  if (!m_CloseQueued) return;
  m_CloseQueued = false;
  if (!m_Port.isOpen()) return;
  Close();
  ++m_LostCount;
  if (m_LostHandler) m_LostHandler();
}

}  // namespace fenwave
