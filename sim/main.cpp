// fenwave-sim: serves the simulated audio processor on a new pseudo-terminal. The slave path
// is the first line of standard output; the traffic log and the state dump go where the
// command line says.
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/CommandLine.h"
#include "sim/Device.h"
#include "sim/PseudoTerminal.h"
#include "sim/StateFile.h"
#include "sim/TrafficLog.h"

namespace fenwave::sim {
namespace {

using Clock = std::chrono::steady_clock;

// While no one holds the slave open the master reports a hang-up at once; poll it again
// only this often instead of spinning.
constexpr int kHangupRetryMs = 100;

class Server {
 public:
  Server(const SimOptions& options, PseudoTerminal terminal, UniqueFd signals, std::ostream* log)
      : m_Device(options.faults), m_Terminal(std::move(terminal)), m_Signals(std::move(signals)),
        m_Log(log), m_StatePath(options.statePath), m_Start(Clock::now()) {}

  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Writes the first state dump; false when the state file cannot be written.
  [[nodiscard]] bool WriteState() {
    if (!m_StatePath) return true;
    m_WrittenRevision = m_Device.Revision();
    if (WriteFileAtomically(*m_StatePath, DescribeState(m_Device.State()))) return true;
    std::cerr << "fenwave-sim: cannot write " << *m_StatePath << "\n";
    return false;
  }

  // Serves until SIGTERM, SIGINT or SIGHUP.
  void Run() {
    while (m_Running) {
      QueueDueOutput();
      Flush();
      pollfd fds[2] = {
          {m_HungUp ? -1 : m_Terminal.Master(),
           static_cast<short>(POLLIN | (m_Pending.empty() ? 0 : POLLOUT)), 0},
          {m_Signals.Get(), POLLIN, 0},
      };
      if (::poll(fds, 2, Timeout()) < 0) {
        if (errno == EINTR) continue;
        std::cerr << "fenwave-sim: poll: " << std::strerror(errno) << "\n";
        return;
      }
      if (fds[1].revents & POLLIN) TakeSignals();
      m_HungUp = false;  // try the master again on the next round
      if (fds[0].revents & POLLIN) {
        ReadMaster();
      } else if (fds[0].revents & (POLLHUP | POLLERR)) {
        m_HungUp = true;
      }
      if (m_StatePath && m_Device.Revision() != m_WrittenRevision) (void)WriteState();
    }
  }

 private:
  [[nodiscard]] Millis Elapsed() const {
    return std::chrono::duration_cast<Millis>(Clock::now() - m_Start);
  }

  void Log(const std::string& line) {
    if (m_Log != nullptr) *m_Log << line << std::endl;
  }

  [[nodiscard]] int Timeout() const {
    if (m_HungUp) return kHangupRetryMs;
    const std::optional<Millis> next = m_Device.NextOutputTime();
    if (!next) return -1;
    const Millis wait = *next - Elapsed();
    return wait.count() <= 0 ? 0 : static_cast<int>(wait.count());
  }

  void QueueDueOutput() {
    const Bytes due = m_Device.TakeOutput(Elapsed());
    if (due.empty()) return;
    Log(TrafficLine(Elapsed(), Direction::Out, due));
    m_Pending.insert(m_Pending.end(), due.begin(), due.end());
  }

  // Writes what the master takes now; the rest waits for POLLOUT.
  void Flush() {
    while (!m_Pending.empty()) {
      const ssize_t n = ::write(m_Terminal.Master(), m_Pending.data(), m_Pending.size());
      if (n <= 0) {
        if (n < 0 && errno == EINTR) continue;
        return;  // EAGAIN: the terminal's buffer is full; EIO: no reader
      }
      m_Pending.erase(m_Pending.begin(), m_Pending.begin() + n);
    }
  }

  void ReadMaster() {
    std::uint8_t buffer[4096];
    const ssize_t n = ::read(m_Terminal.Master(), buffer, sizeof buffer);
    if (n > 0) {
      const std::span<const std::uint8_t> bytes(buffer, static_cast<std::size_t>(n));
      const Millis now = Elapsed();
      Log(TrafficLine(now, Direction::In, bytes));
      m_Device.Receive(bytes, now);
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
      // EIO: no one has the slave open (only possible if our own slave descriptor is gone).
      m_HungUp = true;
    }
  }

  void TakeSignals() {
    signalfd_siginfo info{};
    while (::read(m_Signals.Get(), &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
      switch (info.ssi_signo) {
      case SIGUSR1:
        m_Device.SetSilent(true);
        Log(NoteLine(Elapsed(), "silent (SIGUSR1)"));
        break;
      case SIGUSR2:
        m_Device.SetSilent(false);
        Log(NoteLine(Elapsed(), "answering (SIGUSR2)"));
        break;
      default:
        Log(NoteLine(Elapsed(), "ending"));
        m_Running = false;
        break;
      }
    }
  }

  Device m_Device;
  PseudoTerminal m_Terminal;
  UniqueFd m_Signals;
  std::ostream* m_Log;
  std::optional<std::string> m_StatePath;
  Clock::time_point m_Start;
  Bytes m_Pending;
  std::uint64_t m_WrittenRevision = 0;
  bool m_HungUp = false;
  bool m_Running = true;
};

int Main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const ParsedArguments parsed = ParseSimArguments(arguments);
  if (!parsed.options) {
    std::cerr << "fenwave-sim: " << parsed.error << "\n\n" << SimUsage();
    return 2;
  }
  const SimOptions& options = *parsed.options;
  if (options.help) {
    std::cout << SimUsage();
    return 0;
  }

  // The signals are taken through a descriptor, polled with the terminal.
  sigset_t handled;
  sigemptyset(&handled);
  for (const int s : {SIGUSR1, SIGUSR2, SIGTERM, SIGINT, SIGHUP})
    sigaddset(&handled, s);
  if (::sigprocmask(SIG_BLOCK, &handled, nullptr) != 0) {
    std::cerr << "fenwave-sim: sigprocmask: " << std::strerror(errno) << "\n";
    return 1;
  }
  ::signal(SIGPIPE, SIG_IGN);
  UniqueFd signals(::signalfd(-1, &handled, SFD_NONBLOCK | SFD_CLOEXEC));
  if (!signals.Valid()) {
    std::cerr << "fenwave-sim: signalfd: " << std::strerror(errno) << "\n";
    return 1;
  }

  std::ofstream logFile;
  std::ostream* log = nullptr;
  if (options.logPath) {
    if (*options.logPath == "-") {
      log = &std::cerr;
    } else {
      logFile.open(*options.logPath, std::ios::out | std::ios::trunc);
      if (!logFile) {
        std::cerr << "fenwave-sim: cannot write " << *options.logPath << "\n";
        return 1;
      }
      log = &logFile;
    }
  }

  std::string error;
  std::optional<PseudoTerminal> terminal = PseudoTerminal::Open(error);
  if (!terminal) {
    std::cerr << "fenwave-sim: " << error << "\n";
    return 1;
  }
  const std::string slavePath = terminal->SlavePath();

  Server server(options, std::move(*terminal), std::move(signals), log);
  // The state file exists before anyone learns the terminal's path.
  if (!server.WriteState()) return 1;
  std::cout << slavePath << std::endl;
  server.Run();
  return 0;
}

}  // namespace
}  // namespace fenwave::sim

int main(int argc, char** argv) {
  return fenwave::sim::Main(argc, argv);
}
