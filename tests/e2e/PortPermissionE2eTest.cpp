// A user who may not open the serial port the device is on (not in its group): the search
// fails, and the failure box names the port and tells how to get the permission. The search
// runs in a probe process under a user without the permission, on a real pseudo-terminal.
#include <gtest/gtest.h>

#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "support/SimProcess.h"

namespace fenwave {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uid_t kNobody = 65534;

// Runs the probe on `port` as a user who may not open it; its standard output, or empty.
std::string ProbeWithoutPermission(const std::string& port) {
  int out[2];
  if (::pipe(out) != 0) return {};
  const bool root = ::geteuid() == 0;
  // Someone else's terminal for root's probe, or a terminal without permissions for our own.
  if (!root && ::chmod(port.c_str(), 0) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    if (root &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(126);
    }
    ::execl(FENWAVE_SEARCH_PROBE, FENWAVE_SEARCH_PROBE, port.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  const auto deadline = Clock::now() + std::chrono::seconds(25);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p{out[0], POLLIN, 0};
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buffer[512];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  if (child > 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  return text;
}

TEST(PortPermissionE2e, TheFailedSearchNamesThePortAndTheDialoutGroup) {
  e2e::SimProcess sim(FENWAVE_SIM_EXECUTABLE);
  ASSERT_TRUE(sim.Started()) << sim.Error();
  EXPECT_EQ(ProbeWithoutPermission(sim.PortPath()),
            "连接失败!\n\n没有权限使用串口 " + sim.PortPath() +
                "。请把当前用户加入 dialout 组（例如执行 sudo usermod -a -G dialout $USER），"
                "重新登录后再试。");
}

}  // namespace
}  // namespace fenwave
