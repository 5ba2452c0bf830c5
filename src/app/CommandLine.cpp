/*
 * Reads fenwave's own options from the arguments after the program name and builds the usage text.
 * Unrecognised arguments are skipped, and a malformed `--log` stops the scan with `error` set.
 */
#include "CommandLine.h"

#include <string_view>

namespace fenwave {

CommandLine ParseCommandLine(std::span<const char* const> args, const char* environmentLog) {
  CommandLine line;
  // The environment only sets the starting value: any later `--log` overwrites it, and the last
  // one wins.
  if (environmentLog && *environmentLog) line.logFile = environmentLog;
  constexpr std::string_view kLog = "--log";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--version" || arg == "-v") {
      line.version = true;
    } else if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == kLog) {
      if (i + 1 == args.size() || std::string_view(args[i + 1]).empty()) {
        line.error = "--log needs a file name";
        return line;
      }
      // The ++i consumes the file name, so a name like `-v` is not read as an option.
      line.logFile = args[++i];
    } else if (arg.starts_with("--log=")) {
      if (arg.size() == kLog.size() + 1) {
        line.error = "--log needs a file name";
        return line;
      }
      line.logFile = std::string(arg.substr(kLog.size() + 1));
    }
  }
  return line;
}

std::string UsageText() {
  return "usage: fenwave [--log FILE] [--version] [--help]\n"
         "  --log FILE   append a support log to FILE: the link's diagnostics, every frame in\n"
         "               hexadecimal, backups and start-up (also FENWAVE_LOG=FILE)\n"
         "  --version    print the version\n"
         "  --help       print this text\n"
         "Qt's own options (-platform, -style, ...) are accepted as well.\n";
}

}  // namespace fenwave
