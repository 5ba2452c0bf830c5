/*
 * Saves, loads and lists named backup files in the backup folder through a FileSystem passed in.
 * Save refuses names with separators or NUL, formats the image and writes it atomically, turning a
 * FileError into a save status. Load reads the file with a size cap, decodes it into a copy of the
 * model's DeviceImage, and hands that copy back only when every check passed. List first sweeps
 * away leftover temporary files, so interrupted saves never appear.
 */
#include "storage/BackupStore.h"

#include <utility>

#include "storage/BackupFile.h"

namespace fenwave {
namespace {

StorageStatus SaveStatusOf(FileError error) {
  switch (error) {
  case FileError::kNoSpace:
    return StorageStatus::kSaveNoSpace;
  case FileError::kNoPermission:
    return StorageStatus::kSaveNoPermission;
  case FileError::kNameTooLong:
    return StorageStatus::kSaveNameTooLong;
  case FileError::kIsFolder:
    return StorageStatus::kSaveFolderInTheWay;
  default:
    return StorageStatus::kSaveFailed;
  }
}

}  // namespace

bool IsValidBackupName(std::string_view name) {
  // The explicit length 3 keeps the NUL in the set; a plain literal would end before it.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

BackupStore::BackupStore(FileSystem& files, DataFolders folders)
    : m_Files(files), m_Folders(std::move(folders)) {}

std::string BackupStore::BackupFilePath(std::string_view name) const {
  std::string path = m_Folders.backupFolder;
  path += '/';
  path += name;
  // E.g. folder "/app/Mode/V3Mode" and name "live" give "/app/Mode/V3Mode/live.Nddt"; an empty
  // name gives ".Nddt" in that folder.
  path += kBackupExtension;
  return path;
}

void BackupStore::PrepareFolders() {
  PrepareDataFolders(m_Files, m_Folders);
}

BackupListing BackupStore::List() {
  m_Files.RemoveLeftoverTemporaryFiles(m_Folders.backupFolder);
  return ListBackups(m_Files, m_Folders);
}

StorageResult BackupStore::Save(std::string_view name, const DeviceImageTable& image) {
  if (!IsValidBackupName(name)) return {StorageStatus::kInvalidName, 0, "name holds / \\ or NUL"};
  const std::string path = BackupFilePath(name);
  const FileResult written = m_Files.WriteFileAtomically(path, FormatBackup(image));
  if (!written) {
    return {SaveStatusOf(written.error), 0, path + ": " + written.detail};
  }
  return {};
}

StorageResult BackupStore::Load(std::string_view name, ParameterModel& model) const {
  if (!IsValidBackupName(name)) return {StorageStatus::kInvalidName, 0, "name holds / \\ or NUL"};
  const std::string path = BackupFilePath(name);
  const FileContent file = m_Files.ReadFile(path, kMaxBackupFileBytes);
  if (file.error == FileError::kTooLarge) return {StorageStatus::kFileTooLarge, 0, path};
  // Every read error other than size, a permission error included, is reported as not found.
  if (!file.ok()) return {StorageStatus::kFileNotFound, 0, path};
  DeviceImageTable image = model.DeviceImage();
  StorageResult result = LoadBackupImage(file.content, image);
  if (result.ok()) model.ReplaceDeviceImage(image);
  return result;
}

}  // namespace fenwave
