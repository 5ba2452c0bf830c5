// The local file system on a temporary folder: whole-file reads, atomic replacement that keeps
// the old file when the write or the rename fails, folders, listings and the program folder.
#include "platform/LocalFileSystem.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "storage/BackupFile.h"
#include "storage/BackupStore.h"

namespace fenwave {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder made by mkdtemp under the system's temporary folder, and it is
// removed with everything in it when the test ends.
class LocalFileSystemTest : public ::testing::Test {
 protected:
  LocalFileSystemTest() {
    std::string pattern = (fs::temp_directory_path() / "fenwave-files-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so pattern then holds the path of the created folder.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root = pattern;
  }
  ~LocalFileSystemTest() override {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(root, ec);
  }
  [[nodiscard]] std::string Path(const std::string& name) const { return root + "/" + name; }
  void Put(const std::string& name, const std::string& content) const {
    // Writes directly rather than through LocalFileSystem, so tests can set up files the code
    // under test did not make.
    std::ofstream(Path(name), std::ios::binary) << content;
  }
  // The content, or nullopt when the file is refused.
  [[nodiscard]] std::optional<std::string> Read(const std::string& name) const {
    // Reads are capped at kMaxBackupFileBytes, the same limit the backup code passes.
    FileContent file = files.ReadFile(Path(name), kMaxBackupFileBytes);
    if (!file.ok()) return std::nullopt;
    return std::move(file.content);
  }
  // The names in the folder (the temporary root unless given), sorted.
  [[nodiscard]] std::vector<std::string> Entries(const std::string& folder = {}) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder.empty() ? root : Path(folder)))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string root;
  LocalFileSystem files;
};

TEST_F(LocalFileSystemTest, WritesReplacesAndReadsWholeFilesLeavingNoTemporaryFile) {
  // Eight bytes including CR LF, a NUL and 0xFF, so a text-mode conversion or a stop at the NUL
  // would change the read-back content.
  const std::string bytes("line\r\n\0\xFF", 8);
  ASSERT_TRUE(files.WriteFileAtomically(Path("a.Nddt"), bytes));
  EXPECT_EQ(Read("a.Nddt"), bytes);
  ASSERT_TRUE(files.WriteFileAtomically(Path("a.Nddt"), "new"));
  EXPECT_EQ(Read("a.Nddt"), "new");
  ASSERT_TRUE(files.WriteFileAtomically(Path("empty"), ""));
  EXPECT_EQ(Read("empty"), "");
  // Only the two targets remain, so no replacement left a temporary file behind.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"a.Nddt", "empty"}));
}

TEST_F(LocalFileSystemTest, WriteThatFailsMidwayKeepsTheOldFile) {
  ASSERT_TRUE(files.WriteFileAtomically(Path("keep.Nddt"), "old backup"));
  // A file size limit makes write() fail with EFBIG even for root.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring it turns
  // the overrun into a failed write instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // A 64-byte limit stops the 10000-byte content partway through its write.
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const FileResult written = files.WriteFileAtomically(Path("keep.Nddt"), std::string(10000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(Read("keep.Nddt"), "old backup");
  // The temporary file of the failed write is gone as well.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"keep.Nddt"}));
}

TEST_F(LocalFileSystemTest, RenameThatFailsKeepsTheTargetAndRemovesTheTemporaryFile) {
  // A non-empty folder under the target name makes the final rename fail, since a file cannot
  // replace a non-empty directory.
  fs::create_directory(Path("taken.Nddt"));
  Put("taken.Nddt/inside", "x");
  EXPECT_FALSE(files.WriteFileAtomically(Path("taken.Nddt"), "data"));
  EXPECT_TRUE(fs::is_directory(Path("taken.Nddt")));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"taken.Nddt"}));
  // A missing parent folder fails the write without that folder being created.
  EXPECT_FALSE(files.WriteFileAtomically(Path("missing/x.Nddt"), "data"));
  EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(LocalFileSystemTest, ReadsNothingFromMissingFilesFoldersOrPipes) {
  fs::create_directory(Path("dir"));
  // Opening a FIFO for reading blocks until a writer appears, so the read has to refuse it
  // instead.
  ASSERT_EQ(::mkfifo(Path("pipe.Nddt").c_str(), 0666), 0);
  EXPECT_EQ(Read("none"), std::nullopt);
  EXPECT_EQ(Read("dir"), std::nullopt);
  EXPECT_EQ(Read("pipe.Nddt"), std::nullopt);  // returns instead of waiting
}

TEST_F(LocalFileSystemTest, AFileAboveTheLimitIsRefusedWithoutBeingRead) {
  // Sparse: reading this one would take minutes and gigabytes, refusing it takes nothing.
  Put("huge.Nddt", "");
  // resize_file extends the file without writing any data, giving an 8 GiB size at once.
  fs::resize_file(Path("huge.Nddt"), std::uintmax_t{8} << 30);
  EXPECT_EQ(files.ReadFile(Path("huge.Nddt"), kMaxBackupFileBytes).error, FileError::kTooLarge);
  // A file exactly at the limit is read whole, while a limit one byte smaller refuses it, so the
  // limit is inclusive.
  Put("limit.Nddt", std::string(kMaxBackupFileBytes, 'x'));
  EXPECT_EQ(files.ReadFile(Path("limit.Nddt"), kMaxBackupFileBytes).content.size(),
            kMaxBackupFileBytes);
  EXPECT_EQ(files.ReadFile(Path("limit.Nddt"), kMaxBackupFileBytes - 1).error,
            FileError::kTooLarge);
}

TEST_F(LocalFileSystemTest, AFailedSaveSaysWhy) {
  BackupStore store(files, DeriveDataFolders(root));
  store.PrepareFolders();
  // A folder named like the backup file makes the save fail with its own status. A 300-character
  // name fails with kSaveNameTooLong, and neither failed save leaves a file.
  fs::create_directory(Path("Mode/V3Mode/taken.Nddt"));
  const DeviceImageTable image{};
  EXPECT_EQ(store.Save("taken", image).status, StorageStatus::kSaveFolderInTheWay);
  EXPECT_EQ(store.Save(std::string(300, 'n'), image).status, StorageStatus::kSaveNameTooLong);
  EXPECT_EQ(Entries("Mode/V3Mode"), (std::vector<std::string>{"taken.Nddt"}));

  // The causes that need a full disk or a protected folder, by the system's error numbers.
  const struct {
    int errorNumber;
    FileError cause;
  } errors[] = {
      {ENOSPC, FileError::kNoSpace},      {EDQUOT, FileError::kNoSpace},
      {EACCES, FileError::kNoPermission}, {EPERM, FileError::kNoPermission},
      {EROFS, FileError::kNoPermission},  {ENAMETOOLONG, FileError::kNameTooLong},
      {EISDIR, FileError::kIsFolder},     {EIO, FileError::kOther},
  };
  // Each system error number maps to one cause, and one not listed, such as EIO, becomes kOther.
  for (const auto& e : errors)
    EXPECT_EQ(FileErrorOf(e.errorNumber), e.cause) << e.errorNumber;
}

TEST_F(LocalFileSystemTest, ListingRemovesTheTemporaryFilesOfEndedSaves) {
  BackupStore store(files, DeriveDataFolders(root));
  store.PrepareFolders();
  // A child that has ended leaves a process number that no process holds.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  // Temporary names take the form .fenwave-save-<process number>-<counter>.tmp. The ended child's
  // file and this process's leftover numbered 7 are expected to be removed, while the parent's
  // stays.
  const std::string endedSave = ".fenwave-save-" + std::to_string(ended) + "-0.tmp";
  const std::string ownSave = ".fenwave-save-" + std::to_string(::getpid()) + "-7.tmp";
  const std::string runningSave = ".fenwave-save-" + std::to_string(::getppid()) + "-0.tmp";
  for (const std::string& name : {endedSave, ownSave, runningSave, std::string(".other.tmp")})
    Put("Mode/V3Mode/" + name, std::string(10000, 'x'));
  ASSERT_TRUE(store.Save("a", DeviceImageTable{}).ok());

  const BackupListing listing = store.List();
  ASSERT_EQ(listing.rows.size(), 1u);
  // A save of a program still running is under way and stays, as does any other file.
  EXPECT_EQ(Entries("Mode/V3Mode"),
            (std::vector<std::string>{runningSave, ".other.tmp", "a.Nddt"}));
}

TEST_F(LocalFileSystemTest, ExistsCreateListAndRemove) {
  Put("f.Nddt", "1");
  Put(".Nddt", "2");
  // CreateFolder succeeds when the folder exists already, and fails when a file has the name or
  // the parent is missing.
  ASSERT_TRUE(files.CreateFolder(Path("sub.Nddt")));
  EXPECT_TRUE(files.CreateFolder(Path("sub.Nddt")));  // exists already
  EXPECT_FALSE(files.CreateFolder(Path("f.Nddt")));   // a file is in the way
  EXPECT_FALSE(files.CreateFolder(Path("no/parent")));

  EXPECT_TRUE(files.FileExists(Path("f.Nddt")));
  EXPECT_FALSE(files.FileExists(Path("sub.Nddt")));
  EXPECT_FALSE(files.FileExists(Path("none")));

  // The listing comes in no set order, hence the sort.
  auto names = files.ListFileNames(root);
  ASSERT_TRUE(names);
  std::sort(names->begin(), names->end());
  // sub.Nddt is a folder and is left out.
  EXPECT_EQ(*names, (std::vector<std::string>{".Nddt", "f.Nddt"}));  // files only
  EXPECT_EQ(files.ListFileNames(Path("none")), std::nullopt);

  EXPECT_TRUE(files.RemoveFile(Path("f.Nddt")));
  // Removing a file that is gone fails, and a folder is never removed.
  EXPECT_FALSE(files.RemoveFile(Path("f.Nddt")));
  EXPECT_FALSE(files.RemoveFile(Path("sub.Nddt")));
}

TEST_F(LocalFileSystemTest, BackupsBesideAProgramFolderSaveListAndLoad) {
  // The trailing slash on the program folder must not change the derived paths.
  BackupStore store(files, DeriveDataFolders(root + "/"));
  store.PrepareFolders();
  EXPECT_TRUE(fs::is_directory(Path("Mode/V3Mode")));
  EXPECT_FALSE(fs::exists(Path("Mode/mod.dat")));

  DeviceImageTable image{};
  image[3][7] = 120;
  ASSERT_TRUE(store.Save("b", image).ok());
  ASSERT_TRUE(store.Save("A", image).ok());
  // Saving b again replaces its file, so the listing still has two rows.
  ASSERT_TRUE(store.Save("b", image).ok());  // replaced in place
  const BackupListing listing = store.List();
  ASSERT_EQ(listing.rows.size(), 2u);
  EXPECT_EQ(listing.rows[0].name, "A");
  EXPECT_EQ(listing.rows[1].name, "b");

  // Loading puts the saved values into the model, where DeviceValue reads them back.
  ParameterModel model;
  ASSERT_TRUE(store.Load("b", model).ok());
  EXPECT_EQ(model.DeviceValue(3, 7), 120);
}

TEST(RunningProgramFolder, IsTheFolderOfThisTestProgram) {
  const auto folder = RunningProgramFolder();
  ASSERT_TRUE(folder);
  // The test binary is named fenwave_files_tests, and the folder is given without a trailing
  // slash.
  EXPECT_TRUE(fs::is_regular_file(fs::path(*folder) / "fenwave_files_tests")) << *folder;
  EXPECT_NE(folder->back(), '/');
}

}  // namespace
}  // namespace fenwave
