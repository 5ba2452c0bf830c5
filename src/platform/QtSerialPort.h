// The link's serial port on a QSerialPort: 57600 8N1, no flow control, DTR and RTS asserted.
// Arriving bytes are handed to a callback on the thread that owns the port (the UI thread).
// When the device goes away (hang-up, I/O error, end of file) the port closes itself and says
// so through a second callback.
#pragma once

#include <QObject>
#include <QSerialPort>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "link/SerialPort.h"

namespace fenwave {

// Why QSerialPort could not open `path`, in the user's terms. Qt reports a port that is
// refused, locked by another program or busy all as PermissionError; whether the user may
// read and write the device file tells them apart.
[[nodiscard]] OpenFailure ClassifyOpenFailure(QSerialPort::SerialPortError error,
                                              const std::string& path);

class QtSerialPort final : public QObject, public SerialPort {
  Q_OBJECT

 public:
  using BytesHandler = std::function<void(std::span<const std::uint8_t>)>;
  using LostHandler = std::function<void()>;

  explicit QtSerialPort(QObject* parent = nullptr);
  ~QtSerialPort() override;
  QtSerialPort(const QtSerialPort&) = delete;
  QtSerialPort& operator=(const QtSerialPort&) = delete;

  // Where arriving bytes go; set once by the owner before the first Open.
  void SetBytesHandler(BytesHandler handler) { m_BytesHandler = std::move(handler); }
  // Called once the port has closed itself because the device went away.
  void SetLostHandler(LostHandler handler) { m_LostHandler = std::move(handler); }

  bool Open(const std::string& name) override;
  void Close() override;
  [[nodiscard]] bool IsOpen() const override;
  bool Write(const Bytes& bytes) override;
  [[nodiscard]] std::string ErrorText() const override { return m_ErrorText; }
  [[nodiscard]] OpenFailure LastOpenFailure() const override { return m_OpenFailure; }

  // Bytes taken by Write that have not yet reached the port's driver.
  [[nodiscard]] std::int64_t PendingWriteBytes() const { return m_Port.bytesToWrite(); }
  // How often the port closed itself because the device went away.
  [[nodiscard]] int LostCount() const { return m_LostCount; }

 private:
  void OnReadyRead();
  void OnErrorOccurred(QSerialPort::SerialPortError error);
  // Whether an error means the device is gone rather than a passing fault.
  [[nodiscard]] bool DeviceGone(QSerialPort::SerialPortError error) const;
  // Closes the port after the device went away, outside QSerialPort's own call stack.
  void CloseLostPort();
  // Keeps the port's description of its failure for ErrorText and clears the error, so the
  // next operation starts clean.
  void TakeError();

  QSerialPort m_Port;
  BytesHandler m_BytesHandler;
  LostHandler m_LostHandler;
  std::string m_ErrorText;  // the port's own words for the last failed open or write
  OpenFailure m_OpenFailure = OpenFailure::None;
  bool m_CloseQueued = false;
  int m_LostCount = 0;
};

}  // namespace fenwave
