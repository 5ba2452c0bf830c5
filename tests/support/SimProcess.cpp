/*
 * Starts the simulator as a child process with posix_spawn, its standard output connected to a
 * pipe, and reads the terminal path it announces on its first line. Failures during start-up are
 * recorded in m_Error instead of being thrown. The destructor kills and reaps the child and
 * deletes the state file. ParseSimState turns a state dump into a SimState line by line.
 * EntriesTheReadCovers lists the store places a full read is expected to bring back.
 */
#include "support/SimProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace fenwave::e2e {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kAnnounceWithin = std::chrono::seconds(2);

// The first line the simulator prints, read until `deadline`.
std::string ReadFirstLine(int fd, Clock::time_point deadline) {
  std::string line;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p{fd, POLLIN, 0};
    // poll waits at most for the time left until the deadline. A timeout, a poll error or the end
    // of the stream yields an empty line, which the constructor treats as no announcement.
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return {};
    char c = 0;
    if (::read(fd, &c, 1) != 1) return {};
    if (c == '\n') return line;
    line.push_back(c);
  }
}

}  // namespace

SimProcess::SimProcess(const std::string& executable,
                       const std::vector<std::string>& extraArguments) {
  std::string pattern = (std::filesystem::temp_directory_path() / "fenwave-sim-XXXXXX").string();
  // mkstemp replaces the XXXXXX in place and creates the file, so the simulator receives a unique
  // path that already exists; only the name is kept.
  const int stateFd = ::mkstemp(pattern.data());
  if (stateFd < 0) {
    m_Error = std::string("mkstemp: ") + std::strerror(errno);
    return;
  }
  ::close(stateFd);
  m_StatePath = pattern;

  int out[2];
  if (::pipe(out) != 0) {
    m_Error = std::string("pipe: ") + std::strerror(errno);
    return;
  }
  std::vector<std::string> args = {executable, "--state", m_StatePath.string()};
  args.insert(args.end(), extraArguments.begin(), extraArguments.end());
  // argv points into the strings held by args, so args must stay alive until posix_spawn returns.
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, the pipe's write end becomes standard output and the read end is closed, so only
  // the parent reads from it.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const int spawned =
      ::posix_spawn(&m_Pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    // posix_spawn returns its error number instead of setting errno, hence strerror(spawned).
    // m_Pid is reset so that the destructor sends no signal.
    m_Pid = -1;
    m_Error = "cannot start " + executable + ": " + std::strerror(spawned);
    ::close(out[0]);
    return;
  }
  // Only the first line is read; the simulator prints nothing more on standard output, so the
  // pipe can be closed without it ever blocking on a full pipe.
  m_PortPath = ReadFirstLine(out[0], Clock::now() + kAnnounceWithin);
  ::close(out[0]);
  if (m_PortPath.empty()) m_Error = executable + " announced no terminal";
}

SimProcess::~SimProcess() {
  if (m_Pid > 0) {
    ::kill(m_Pid, SIGKILL);
    ::waitpid(m_Pid, nullptr, 0);
  }
  if (!m_StatePath.empty()) {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(m_StatePath, ignored);
  }
}

bool SimProcess::Signal(int signal) const {
  return m_Pid > 0 && ::kill(m_Pid, signal) == 0;
}

std::string SimProcess::StateText() const {
  std::ifstream in(m_StatePath);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int SimState::Value(int block, int entry) const {
  const auto found = store.find({block, entry});
  return found == store.end() ? -1 : found->second;
}

SimState ParseSimState(const std::string& text) {
  SimState state;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string head;
    words >> head;
    if (head == "system-password") {
      words >> state.systemPassword;
    } else if (head == "keypad-password") {
      words >> state.keypadPassword;
    } else if (head == "management-code") {
      words >> state.managementCode;
    } else if (head == "mode") {
      std::size_t k = 0;
      words >> k;
      // The name runs to the end of the line, spaces included.
      std::string name;
      std::getline(words >> std::ws, name);
      // Mode numbers outside the 15 slots of modes are read but dropped.
      if (k < state.modes.size()) state.modes[k] = name;
    } else {
      int entry = 0;
      int value = 0;
      // Any other line is read as block, entry and value, so "3 12 40" stores 40 at (3, 12). A
      // line without two numbers after its head stores nothing.
      if (words >> entry >> value) state.store[{std::stoi(head), entry}] = value;
    }
  }
  return state;
}

std::vector<std::pair<int, int>> EntriesTheReadCovers() {
  // Block 0 yields 106 places and block 1 yields 79, continuing through block 8; that makes 504,
  // and the 13 slots of block 9 bring the total to 517.
  const int blockEntries[] = {106, 79, 79, 28, 8, 55, 43, 53, 53};
  std::vector<std::pair<int, int>> entries;
  for (int block = 0; block < 9; ++block) {
    for (int entry = 0; entry < blockEntries[block]; ++entry)
      entries.emplace_back(block, entry);
  }
  for (const int slot : {3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 32, 33, 34})
    entries.emplace_back(9, slot);
  return entries;
}

}  // namespace fenwave::e2e
