// Saving and loading backups by name in the backup folder: file names, refused names, failed
// writes that keep the old file, loads that change the DeviceImage only when the file passes.
#include "storage/BackupStore.h"

#include <gtest/gtest.h>

#include "BackupText.h"
#include "MemoryFileSystem.h"

namespace fenwave {
namespace {

using testing::FileOf;
using testing::MemoryFileSystem;

// The backup folder lives under the derived folders of /prog. PrepareFolders must run before Save,
// as the unprepared test shows. Block 5 entry e is set to e + 1, so entry 54 holds 55.
class BackupStoreTest : public ::testing::Test {
 protected:
  BackupStoreTest() : store(files, DeriveDataFolders("/prog")) {
    files.PutFolder("/prog");
    store.PrepareFolders();
    for (int e = 0; e < 113; ++e)
      image[5][e] = e + 1;
  }

  // files must be declared before store, because store's initializer takes files and members are
  // built in declaration order.
  MemoryFileSystem files;
  BackupStore store;
  DeviceImageTable image{};
};

// Names are kept exactly as typed, including empty, dotted, padded and non-ASCII ones, and saved
// as the name plus ".Nddt". Entry 55 is module 5's last saved entry, so 54 reads back as 55 and 56
// reads back as 0.
TEST_F(BackupStoreTest, SavesUnderTheNameAsTypedAndLoadsItBack) {
  for (const char* name : {"abc", "", "a.b", " spaced ", "备份一"}) {
    ASSERT_TRUE(store.Save(name, image).ok()) << name;
    EXPECT_TRUE(files.FileExists(std::string("/prog/Mode/V3Mode/") + name + ".Nddt")) << name;

    ParameterModel model;
    ASSERT_TRUE(store.Load(name, model).ok()) << name;
    EXPECT_EQ(model.DeviceValue(5, 54), 55);
    EXPECT_EQ(model.DeviceValue(5, 56), 0);  // beyond the entries saved for module 5
  }
  // The listing shows "a.b" as "a", and the empty name as an empty row.
  const BackupListing listing = store.List();
  std::vector<std::string> names;
  for (const auto& row : listing.rows)
    names.push_back(row.name);
  EXPECT_EQ(names, (std::vector<std::string>{" spaced ", "", "a", "abc", "备份一"}));
}

// Slash, backslash and NUL are refused, and "../up" and "/abs" fall under the slash. Zero reads
// and zero writes show the name is refused before any file is touched.
TEST_F(BackupStoreTest, RefusesNamesWithPathSeparatorsOrNulAndTouchesNoFile) {
  const std::string names[] = {"a/b", "../up", "/abs", "a\\b", std::string("a\0b", 3)};
  for (const std::string& name : names) {
    ParameterModel model;
    EXPECT_EQ(store.Save(name, image).status, StorageStatus::kInvalidName);
    EXPECT_EQ(store.Load(name, model).status, StorageStatus::kInvalidName);
  }
  EXPECT_EQ(files.Writes(), 0);
  EXPECT_EQ(files.Reads(), 0);
  EXPECT_TRUE(files.Files().empty());
  EXPECT_EQ(MessageOf(StorageStatus::kInvalidName).chinese, "文件名无效!");
}

// Each write error maps to its own status and message. The saved bytes must stay the old ones even
// though image[0][0] was changed to 99.
TEST_F(BackupStoreTest, FailedSaveNamesItsCauseAndKeepsTheOldFile) {
  ASSERT_TRUE(store.Save("keep", image).ok());
  const std::string old = files.Files().at("/prog/Mode/V3Mode/keep.Nddt");
  const struct {
    FileError cause;
    StorageStatus status;
    const char* message;
  } cases[] = {
      {FileError::kNoSpace, StorageStatus::kSaveNoSpace, "文件保存失败：磁盘已满!"},
      {FileError::kNoPermission, StorageStatus::kSaveNoPermission, "文件保存失败：没有写入权限!"},
      {FileError::kNameTooLong, StorageStatus::kSaveNameTooLong, "文件保存失败：文件名太长!"},
      {FileError::kIsFolder, StorageStatus::kSaveFolderInTheWay, "文件保存失败：已有同名文件夹!"},
      {FileError::kOther, StorageStatus::kSaveFailed, "文件保存失败!"},
  };
  image[0][0] = 99;
  for (const auto& c : cases) {
    files.FailWrites(c.cause);
    const StorageResult result = store.Save("keep", image);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(MessageOf(result.status).chinese, c.message);
    EXPECT_EQ(files.Files().at("/prog/Mode/V3Mode/keep.Nddt"), old);
  }
}

// Without PrepareFolders the save reports kSaveFailed and leaves no file.
TEST_F(BackupStoreTest, SaveIntoAMissingBackupFolderFails) {
  MemoryFileSystem bare;
  BackupStore unprepared(bare, DeriveDataFolders("/prog"));
  EXPECT_EQ(unprepared.Save("x", image).status, StorageStatus::kSaveFailed);
  EXPECT_TRUE(bare.Files().empty());
}

// "big" is one byte over 1024 * 1024 and "limit" is exactly that size. Only the file over the
// limit is refused as too large, and the model keeps its 42.
TEST_F(BackupStoreTest, LoadOfAFileAboveOneMegabyteIsRefusedAndChangesNothing) {
  // A valid backup padded with empty lines beyond 1 MB, and one exactly at the limit.
  const std::string good = FileOf(testing::PlainBackup({{0x0105, 7}}));
  files.PutFile("/prog/Mode/V3Mode/big.Nddt",
                good + std::string(1024 * 1024 - good.size() + 1, '\n'));
  files.PutFile("/prog/Mode/V3Mode/limit.Nddt",
                good + std::string(1024 * 1024 - good.size(), '\n'));
  ParameterModel model;
  model.SetDeviceValue(1, 5, 42);
  const StorageResult result = store.Load("big", model);
  EXPECT_EQ(result.status, StorageStatus::kFileTooLarge);
  EXPECT_EQ(MessageOf(result.status).chinese, "文件太大(超过1MB)，不是备份文件!");
  EXPECT_EQ(model.DeviceValue(1, 5), 42);
  EXPECT_NE(store.Load("limit", model).status, StorageStatus::kFileTooLarge);
}

TEST_F(BackupStoreTest, LoadOfAMissingFileReportsFileNotFound) {
  ParameterModel model;
  const StorageResult result = store.Load("abc", model);
  EXPECT_EQ(result.status, StorageStatus::kFileNotFound);
  EXPECT_EQ(MessageOf(result.status).chinese, "文件不存在");
}

// In bad, "263 4" decodes to key 263 ^ 2 = 0x0105 and value 4 ^ 2 = 6. That needs a check of 250,
// so 249 is refused. The good load sets the device value while Value(0x0105) stays 42.
TEST_F(BackupStoreTest, LoadWritesOnlyTheDeviceImageAndARefusedOneNothing) {
  ParameterModel model;
  model.SetDeviceValue(1, 5, 42);
  model.SetValue(0x0105, 42);
  files.PutFile("/prog/Mode/V3Mode/good.Nddt", FileOf(testing::PlainBackup({{0x0105, 7}})));
  files.PutFile("/prog/Mode/V3Mode/bad.Nddt",
                FileOf({"V3 233", "Varnu 89", "263 4", "Intoal: 3", "CCCCK: 249"}));

  EXPECT_EQ(store.Load("bad", model).status, StorageStatus::kCorrupted);
  EXPECT_EQ(model.DeviceValue(1, 5), 42);

  ASSERT_TRUE(store.Load("good", model).ok());
  EXPECT_EQ(model.DeviceValue(1, 5), 7);
  EXPECT_EQ(model.Value(0x0105), 42);  // the pages follow only after the upload
}

// kCorrupted and kUnreadableContent share the same text in both languages.
TEST(StorageMessages, EachOutcomeHasItsChineseTextAndEnglishTwin) {
  const struct {
    StorageStatus status;
    const char* chinese;
    const char* english;
  } cases[] = {
      {StorageStatus::kFileNotFound, "文件不存在", "File not find!"},
      {StorageStatus::kFormatError, "文件格式错误!", "File format error!"},
      {StorageStatus::kCorrupted, "数据文件损坏!", "Data file is corrupted!"},
      {StorageStatus::kUnreadableContent, "数据文件损坏!", "Data file is corrupted!"},
      {StorageStatus::kInvalidName, "文件名无效!", "Invalid file name!"},
      {StorageStatus::kSaveFailed, "文件保存失败!", "File could not be saved!"},
      {StorageStatus::kFolderUnreadable, "备份文件夹无法读取!", "Backup folder cannot be read!"},
      {StorageStatus::kFileTooLarge, "文件太大(超过1MB)，不是备份文件!",
       "File is larger than 1 MB: not a backup file!"},
      {StorageStatus::kSaveNoSpace, "文件保存失败：磁盘已满!",
       "File could not be saved: the disk is full!"},
      {StorageStatus::kSaveNoPermission, "文件保存失败：没有写入权限!",
       "File could not be saved: no permission to write there!"},
      {StorageStatus::kSaveNameTooLong, "文件保存失败：文件名太长!",
       "File could not be saved: the name is too long!"},
      {StorageStatus::kSaveFolderInTheWay, "文件保存失败：已有同名文件夹!",
       "File could not be saved: a folder of that name is in the way!"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MessageOf(c.status).chinese, c.chinese);
    EXPECT_EQ(MessageOf(c.status).english, c.english);
  }
}

}  // namespace
}  // namespace fenwave
