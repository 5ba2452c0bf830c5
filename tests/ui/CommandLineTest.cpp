// The options of the fenwave command line: the support log by option or by environment, the
// version and help, and a log option without its file.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace fenwave {
namespace {

CommandLine Parse(std::vector<const char*> args, const char* environment = nullptr) {
  return ParseCommandLine(args, environment);
}

TEST(CommandLineTest, TheLogFileComesFromTheOptionOrElseTheEnvironment) {
  EXPECT_FALSE(Parse({}).logFile);
  EXPECT_FALSE(Parse({}, "").logFile);
  EXPECT_EQ(Parse({}, "/tmp/env.log").logFile, "/tmp/env.log");
  EXPECT_EQ(Parse({"--log", "/tmp/a.log"}, "/tmp/env.log").logFile, "/tmp/a.log");
  EXPECT_EQ(Parse({"--log=/tmp/b.log"}).logFile, "/tmp/b.log");
  // Qt's own options pass untouched around ours.
  const CommandLine mixed = Parse({"-platform", "offscreen", "--log", "x.log", "-style", "Fusion"});
  EXPECT_EQ(mixed.logFile, "x.log");
  EXPECT_TRUE(mixed.error.empty());
  EXPECT_FALSE(mixed.version || mixed.help);
}

TEST(CommandLineTest, VersionHelpAndALogOptionWithoutItsFile) {
  EXPECT_TRUE(Parse({"--version"}).version);
  EXPECT_TRUE(Parse({"-v"}).version);
  EXPECT_TRUE(Parse({"--help"}).help);
  for (const auto& args : {std::vector<const char*>{"--log"}, std::vector<const char*>{"--log", ""},
                           std::vector<const char*>{"--log="}}) {
    EXPECT_EQ(Parse(args).error, "--log needs a file name");
  }
  EXPECT_NE(UsageText().find("--log FILE"), std::string::npos);
}

}  // namespace
}  // namespace fenwave
