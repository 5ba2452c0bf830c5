/*
 * Derives the Mode, V3Mode and marker paths from the program folder, creates the folders on first
 * run, and builds the backup list: files whose name contains .Nddt, sorted without regard to ASCII
 * case, numbered from 0, with their names cut at the first dot. The lookup helpers search that
 * list's rows, not the disk.
 */
#include "storage/DataFolders.h"

#include <algorithm>

#include "storage/BackupFile.h"

namespace fenwave {
namespace {

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Order without regard to (ASCII) letter case; names equal but for case keep a fixed order.
bool CaselessLess(std::string_view a, std::string_view b) {
  const auto mismatch = std::mismatch(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return AsciiLower(x) == AsciiLower(y);
  });
  // One name is a caseless prefix of the other: the shorter sorts first ("ab" before "ABc"); at
  // equal length the exact bytes decide, so "Abc" comes before "abc".
  if (mismatch.first == a.end() || mismatch.second == b.end()) {
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
  }
  // Lowered bytes compare as unsigned, so non-ASCII bytes sort after every ASCII letter.
  return static_cast<unsigned char>(AsciiLower(*mismatch.first)) <
         static_cast<unsigned char>(AsciiLower(*mismatch.second));
}

}  // namespace

DataFolders DeriveDataFolders(std::string_view programFolder) {
  // E.g. "/opt/app//" becomes "/opt/app", giving "/opt/app/Mode".
  while (!programFolder.empty() && programFolder.back() == '/')
    programFolder.remove_suffix(1);
  DataFolders folders;
  folders.dataFolder = std::string(programFolder) + "/Mode";
  folders.backupFolder = folders.dataFolder + "/V3Mode";
  folders.markerFile = folders.dataFolder + "/mod.dat";
  return folders;
}

void PrepareDataFolders(FileSystem& files, const DataFolders& folders) {
  if (files.FileExists(folders.markerFile)) return;
  static_cast<void>(files.CreateFolder(folders.dataFolder));
  static_cast<void>(files.CreateFolder(folders.backupFolder));
}

bool MatchesBackupMask(std::string_view fileName) {
  // A substring match, so "a.Nddt.old" is listed too, with backup name "a".
  return fileName.find(kBackupExtension) != std::string_view::npos;
}

std::string_view BackupNameOf(std::string_view fileName) {
  return fileName.substr(0, fileName.find('.'));
}

BackupListing ListBackups(const FileSystem& files, const DataFolders& folders) {
  BackupListing listing;
  auto names = files.ListFileNames(folders.backupFolder);
  if (!names) {
    listing.result = {StorageStatus::kFolderUnreadable, 0, folders.backupFolder};
    return listing;
  }
  std::erase_if(*names, [](const std::string& n) { return !MatchesBackupMask(n); });
  std::sort(names->begin(), names->end(), CaselessLess);
  listing.rows.reserve(names->size());
  for (std::string& fileName : *names) {
    BackupRow row;
    row.number = static_cast<int>(listing.rows.size());
    row.name = std::string(BackupNameOf(fileName));
    row.fileName = std::move(fileName);
    // Rows past the cap are still listed; only the name list stops growing at 201.
    if (listing.KnownBackupNames.size() < kMaxKnownBackupNames) {
      listing.KnownBackupNames.push_back(row.name);
    }
    listing.rows.push_back(std::move(row));
  }
  return listing;
}

int KnownNameCount(const BackupListing& listing, std::string_view name) {
  return static_cast<int>(std::count_if(listing.rows.begin(), listing.rows.end(),
                                        [name](const BackupRow& row) { return row.name == name; }));
}

bool IsKnownName(const BackupListing& listing, std::string_view name) {
  return KnownNameCount(listing, name) > 0;
}

std::string FileEditText(const BackupListing& listing, int currentRow) {
  // Row 1 maps to rows[0]; row 0, the title, and anything past the last row give an empty text.
  const int number = currentRow - 1;
  if (number < 0 || number >= static_cast<int>(listing.rows.size())) return {};
  return listing.rows[static_cast<std::size_t>(number)].name;
}

}  // namespace fenwave
