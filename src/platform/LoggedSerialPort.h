// The serial port as the link sees it, with every open, close, frame written and chunk of bytes
// read going to the support log (fenwave.link; the bytes in hexadecimal at the debug level).
#pragma once

#include <cstdint>
#include <span>

#include "link/SerialPort.h"

namespace fenwave {

class LoggedSerialPort final : public SerialPort {
 public:
  // `port` does the work and must outlive this one.
  explicit LoggedSerialPort(SerialPort& port) : m_Port(port) {}

  bool Open(const std::string& name) override;
  void Close() override;
  [[nodiscard]] bool IsOpen() const override { return m_Port.IsOpen(); }
  bool Write(const Bytes& bytes) override;
  [[nodiscard]] std::string ErrorText() const override { return m_Port.ErrorText(); }
  [[nodiscard]] OpenFailure LastOpenFailure() const override { return m_Port.LastOpenFailure(); }

  // Bytes that arrived on the port, logged on their way to the link.
  void LogReceived(std::span<const std::uint8_t> bytes) const;

 private:
  SerialPort& m_Port;
};

}  // namespace fenwave
