// The command line of fenwave: the few options of its own, read before the window system is
// touched (so `--version` works without a display). Everything else is left to Qt.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace fenwave {

struct CommandLine {
  bool version = false;  // print the version and end
  bool help = false;     // print the options and end
  // The support log file: `--log FILE` or `--log=FILE`, else FENWAVE_LOG when set and not empty.
  std::optional<std::string> logFile;
  std::string error;  // why the command line cannot be used; empty when it can
};

// `args` holds the arguments after the program name; `environmentLog` the value of FENWAVE_LOG
// (null when unset).
[[nodiscard]] CommandLine ParseCommandLine(std::span<const char* const> args,
                                           const char* environmentLog);

// The text of `--help`.
[[nodiscard]] std::string UsageText();

}  // namespace fenwave
