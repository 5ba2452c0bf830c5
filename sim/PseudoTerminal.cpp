/*
 * Opens a raw pseudo-terminal and gives UniqueFd its move and release. Open creates the master
 * non-blocking, grants, unlocks and names it, then opens and configures the slave and hands both
 * descriptors over. Each failing step stores the call's name and the system error text in `error`,
 * and the UniqueFd locals close whatever was already opened.
 */
#include "sim/PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace fenwave::sim {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // Without this check a self-move would close the descriptor it then keeps.
  if (this != &other) {
    if (m_Fd >= 0) ::close(m_Fd);
    m_Fd = other.Release();
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  if (m_Fd >= 0) ::close(m_Fd);
}

int UniqueFd::Release() {
  const int fd = m_Fd;
  m_Fd = -1;
  return fd;
}

namespace {

std::string Failure(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

std::optional<PseudoTerminal> PseudoTerminal::Open(std::string& error) {
  UniqueFd master(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!master.Valid()) {
    error = Failure("posix_openpt");
    return std::nullopt;
  }
  if (::grantpt(master.Get()) != 0 || ::unlockpt(master.Get()) != 0) {
    error = Failure("grantpt/unlockpt");
    return std::nullopt;
  }
  char name[128];
  if (::ptsname_r(master.Get(), name, sizeof name) != 0) {
    error = Failure("ptsname");
    return std::nullopt;
  }
  UniqueFd slave(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!slave.Valid()) {
    error = Failure("open slave");
    return std::nullopt;
  }
  termios settings{};
  if (::tcgetattr(slave.Get(), &settings) != 0) {
    error = Failure("tcgetattr");
    return std::nullopt;
  }
  ::cfmakeraw(&settings);
  // CLOCAL ignores the modem control lines, and CREAD enables receiving.
  settings.c_cflag |= CLOCAL | CREAD;
  ::cfsetispeed(&settings, B57600);
  ::cfsetospeed(&settings, B57600);
  if (::tcsetattr(slave.Get(), TCSANOW, &settings) != 0) {
    error = Failure("tcsetattr");
    return std::nullopt;
  }
  return PseudoTerminal(std::move(master), std::move(slave), name);
}

}  // namespace fenwave::sim
