/*
 * Turns the simulator's command-line arguments into SimOptions, or into an error message, and
 * holds the usage text. Arguments are read left to right. The help flags set a flag and parsing
 * goes on. The two path options keep their value as text. Every other option is looked up in a
 * table that pairs its name with a function storing the parsed count into FaultOptions. The first
 * bad argument ends parsing with no options and a message naming that argument.
 */
#include "sim/CommandLine.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace fenwave::sim {
namespace {

constexpr std::string_view kUsage =
    "usage: fenwave-sim [options]\n"
    "Serves a simulated audio processor on a new pseudo-terminal and prints the terminal's\n"
    "path as the first line of standard output.\n"
    "\n"
    "  --log FILE        hex dump of the traffic in both directions to FILE ('-': stderr)\n"
    "  --state FILE      rewrite FILE with the device's store, passwords and modes after\n"
    "                    every change\n"
    "  --stop-after N    answer the first N frames, then nothing at all\n"
    "  --drop-ack N      leave out every Nth acknowledgement\n"
    "  --bad-check N     give every Nth reply a wrong check byte (1: every reply)\n"
    "  --junk N          write N junk bytes before every frame sent\n"
    "  --byte-delay MS   send the device's bytes one at a time, MS milliseconds apart\n"
    "  --ack-delay MS    send each acknowledgement MS milliseconds late\n"
    "  --reply-delay MS  take MS milliseconds to work out each reply, one at a time\n"
    "  --first-reply-delay MS\n"
    "                    send the first reply MS milliseconds after its request\n"
    "  --help            show this text\n"
    "\n"
    "SIGUSR1 makes the device go silent, SIGUSR2 makes it answer again;\n"
    "SIGTERM and SIGINT end it.\n";

// Whole numbers up to 2^31 − 1: enough for any count or delay, and safe in every field.
std::optional<std::size_t> ParseCount(std::string_view text) {
  std::size_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars reads unsigned digits only, so '-1' and '+5' fail. The ptr != end test rejects
  // trailing text such as '12ms'. A number too large for size_t gives an error code, and
  // '2147483648' passes from_chars but fails the limit.
  if (text.empty() || ec != std::errc{} || ptr != end ||
      value > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    return std::nullopt;
  return value;
}

struct NumericOption {
  std::string_view name;
  void (*apply)(FaultOptions&, std::size_t);
};

// Captureless lambdas convert to plain function pointers, which lets this table be constexpr. The
// casts to Millis::rep cannot overflow because ParseCount has already capped every count at 2^31 −
// 1.
constexpr NumericOption kNumericOptions[] = {
    {"--stop-after", [](FaultOptions& f, std::size_t n) { f.stopAfterFrames = n; }},
    {"--drop-ack", [](FaultOptions& f, std::size_t n) { f.dropEveryNthAck = n; }},
    {"--bad-check", [](FaultOptions& f, std::size_t n) { f.badCheckEveryNthReply = n; }},
    {"--junk", [](FaultOptions& f, std::size_t n) { f.junkBytes = n; }},
    {"--byte-delay",
     [](FaultOptions& f, std::size_t n) { f.byteDelay = Millis{static_cast<Millis::rep>(n)}; }},
    {"--ack-delay",
     [](FaultOptions& f, std::size_t n) { f.ackDelay = Millis{static_cast<Millis::rep>(n)}; }},
    {"--reply-delay",
     [](FaultOptions& f, std::size_t n) { f.replyDelay = Millis{static_cast<Millis::rep>(n)}; }},
    {"--first-reply-delay",
     [](FaultOptions& f, std::size_t n) {
       f.firstReplyDelay = Millis{static_cast<Millis::rep>(n)};
     }},
};

const NumericOption* FindNumericOption(std::string_view name) {
  for (const NumericOption& option : kNumericOptions)
    if (option.name == name) return &option;
  return nullptr;
}

}  // namespace

std::string_view SimUsage() {
  return kUsage;
}

ParsedArguments ParseSimArguments(std::span<const std::string_view> arguments) {
  SimOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view name = arguments[i];
    // Help does not end the loop, so a later unknown option or a missing value still makes the
    // whole parse fail.
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    const NumericOption* numeric = FindNumericOption(name);
    if (numeric == nullptr && name != "--log" && name != "--state")
      return {std::nullopt, "unknown option " + std::string(name)};
    // The next argument is taken as the value whatever it looks like, so '--log --help' logs to a
    // file named --help.
    if (i + 1 >= arguments.size()) return {std::nullopt, std::string(name) + " needs a value"};
    const std::string_view value = arguments[++i];
    // The path options are tested before ParseCount because numeric is null for them and must not
    // be dereferenced. A repeated option keeps its last value.
    if (name == "--log") {
      options.logPath = std::string(value);
    } else if (name == "--state") {
      options.statePath = std::string(value);
    } else if (const std::optional<std::size_t> count = ParseCount(value)) {
      numeric->apply(options.faults, *count);
    } else {
      return {std::nullopt,
              std::string(name) + " needs a whole number, not '" + std::string(value) + "'"};
    }
  }
  return {options, {}};
}

}  // namespace fenwave::sim
