// The state dump the simulator keeps for end-to-end tests, and its atomic replacement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "sim/StateFile.h"

namespace fenwave::sim {
namespace {

// std::getline splits at '\n', so a final newline adds no empty line, and a '\r' would stay at the
// end of its line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Only a whole line that matches exactly counts.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(SimStateFile, DumpListsPasswordsCodeModesAndEveryEntry) {
  DeviceState state = StartingState();
  state.store[5][1] = 777;
  state.store[10][112] = 65535;
  state.modes[12].name = "Two words";
  const std::vector<std::string> lines = Lines(DescribeState(state));

  EXPECT_TRUE(HasLine(lines, "system-password 314159"));
  EXPECT_TRUE(HasLine(lines, "keypad-password 2718"));
  EXPECT_TRUE(HasLine(lines, "management-code 5A3C9E17"));
  EXPECT_TRUE(HasLine(lines, "mode 0 KTV"));
  EXPECT_TRUE(HasLine(lines, "mode 12 Two words"));
  EXPECT_TRUE(HasLine(lines, "5 1 777"));
  EXPECT_TRUE(HasLine(lines, "10 112 65535"));
  EXPECT_TRUE(HasLine(lines, "4 1 60"));

  // Every store entry once, as "block entry value", in order.
  std::vector<std::string> storeLines;
  // Store lines are picked as the lines that begin with a digit. This relies on every other line
  // starting with a letter.
  for (const std::string& line : lines)
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
      storeLines.push_back(line);
  // 11 blocks times 113 entries gives 1243 lines, so every block is dumped at full width.
  ASSERT_EQ(storeLines.size(), 11u * 113u);
  EXPECT_EQ(storeLines.front(), "0 0 1");
  // Index 113 is the first line of block 1, since block 0 takes indices 0..112.
  EXPECT_EQ(storeLines[113], "1 0 30");
}

// A newline in a name comes out as '?', so the mode line is not split and the later lines keep
// their places.
TEST(SimStateFile, ControlCharactersInANameDoNotBreakTheLayout) {
  DeviceState state = StartingState();
  state.modes[3].name = "Bad\nname";
  const std::vector<std::string> lines = Lines(DescribeState(state));
  EXPECT_TRUE(HasLine(lines, "mode 3 Bad?name"));
}

// Each test gets its own empty folder, named by process id and test name so that parallel runs do
// not collide. It is cleared before use, in case a crashed run left it behind, and removed
// afterwards.
class SimStateFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = std::filesystem::temp_directory_path() /
            ("fenwave-sim-state-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_Dir);
    std::filesystem::create_directories(m_Dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_Dir); }

  // Reads the whole file as text; a file that does not exist gives an empty string.
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path m_Dir;
};

// The second, shorter write must leave none of the first text behind. Exactly one entry in the
// folder shows that no temporary file was left beside it.
TEST_F(SimStateFileOnDisk, ReplacesTheWholeFileAndLeavesNoTemporary) {
  const std::filesystem::path path = m_Dir / "state.txt";
  ASSERT_TRUE(WriteFileAtomically(path, "first version, longer than the second\n"));
  ASSERT_TRUE(WriteFileAtomically(path, "second\n"));
  EXPECT_EQ(Read(path), "second\n");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_Dir))
    ++files;
  EXPECT_EQ(files, 1u);
}

// The parent folder is absent, so the write must report false rather than create it.
TEST_F(SimStateFileOnDisk, ReportsAFolderThatDoesNotExist) {
  EXPECT_FALSE(WriteFileAtomically(m_Dir / "missing" / "state.txt", "x"));
}

}  // namespace
}  // namespace fenwave::sim
