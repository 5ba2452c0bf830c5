// fenwave-sim's command line.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "sim/CommandLine.h"

namespace fenwave::sim {
namespace {

using namespace std::chrono_literals;

// Wraps ParseSimArguments so each test can pass a braced list of string views.
ParsedArguments Parse(std::vector<std::string_view> arguments) {
  return ParseSimArguments(arguments);
}

// With no arguments the parse still succeeds, and each fault field checked here is off: counters
// 0, delays 0 ms, stopAfterFrames unset, no paths and no help.
TEST(SimCommandLine, NoArgumentsGiveAWellBehavedDevice) {
  const ParsedArguments parsed = Parse({});
  ASSERT_TRUE(parsed.options);
  const FaultOptions& f = parsed.options->faults;
  EXPECT_FALSE(f.stopAfterFrames);
  EXPECT_EQ(f.dropEveryNthAck, 0u);
  EXPECT_EQ(f.badCheckEveryNthReply, 0u);
  EXPECT_EQ(f.junkBytes, 0u);
  EXPECT_EQ(f.byteDelay, 0ms);
  EXPECT_EQ(f.ackDelay, 0ms);
  EXPECT_EQ(f.replyDelay, 0ms);
  EXPECT_EQ(f.firstReplyDelay, 0ms);
  EXPECT_FALSE(parsed.options->logPath);
  EXPECT_FALSE(parsed.options->statePath);
  EXPECT_FALSE(parsed.options->help);
}

TEST(SimCommandLine, EveryOptionReachesItsField) {
  const ParsedArguments parsed =
      Parse({"--log", "-", "--state", "/tmp/s.txt", "--stop-after", "42", "--drop-ack", "3",
             "--bad-check", "1", "--junk", "5", "--byte-delay", "2", "--ack-delay", "250"});
  // Streaming parsed.error makes a failed parse report its reason.
  ASSERT_TRUE(parsed.options) << parsed.error;
  const SimOptions& o = *parsed.options;
  EXPECT_EQ(o.logPath, "-");
  EXPECT_EQ(o.statePath, "/tmp/s.txt");
  EXPECT_EQ(o.faults.stopAfterFrames, 42u);
  EXPECT_EQ(o.faults.dropEveryNthAck, 3u);
  EXPECT_EQ(o.faults.badCheckEveryNthReply, 1u);
  EXPECT_EQ(o.faults.junkBytes, 5u);
  EXPECT_EQ(o.faults.byteDelay, 2ms);
  EXPECT_EQ(o.faults.ackDelay, 250ms);
  // The two reply delays get their own parse, which shows options can be given in any subset.
  const ParsedArguments slow = Parse({"--reply-delay", "150", "--first-reply-delay", "1300"});
  ASSERT_TRUE(slow.options) << slow.error;
  EXPECT_EQ(slow.options->faults.replyDelay, 150ms);
  EXPECT_EQ(slow.options->faults.firstReplyDelay, 1300ms);
  // Even an explicit 0 sets stopAfterFrames, so "stop after zero frames" stays distinct from
  // leaving the option out; that is why this checks has_value rather than comparing a number.
  EXPECT_TRUE(Parse({"--stop-after", "0"}).options->faults.stopAfterFrames.has_value());
  EXPECT_TRUE(Parse({"--help"}).options->help);
}

TEST(SimCommandLine, WrongArgumentsAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string_view error;
  };
  // Values must be plain unsigned decimal digits with no unit suffix, and a digit string too large
  // for the field is refused too. A bare path is reported as an unknown option, so no positional
  // argument is taken.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"--junk"}, "--junk needs a value"},
      {{"--log"}, "--log needs a value"},
      {{"--drop-ack", "x"}, "--drop-ack needs a whole number, not 'x'"},
      {{"--ack-delay", "-5"}, "--ack-delay needs a whole number, not '-5'"},
      {{"--byte-delay", "3ms"}, "--byte-delay needs a whole number, not '3ms'"},
      {{"--stop-after", "99999999999"}, "--stop-after needs a whole number, not '99999999999'"},
      {{"/dev/pts/3"}, "unknown option /dev/pts/3"},
  };
  for (const Case& c : cases) {
    const ParsedArguments parsed = Parse(c.arguments);
    // On refusal options stays empty, and the expected text is streamed so a failure names its
    // case.
    EXPECT_FALSE(parsed.options) << c.error;
    EXPECT_EQ(parsed.error, c.error);
  }
}

}  // namespace
}  // namespace fenwave::sim
