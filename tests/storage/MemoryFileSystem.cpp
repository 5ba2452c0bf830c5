/*
 * Implements the in-memory file system the storage tests run against: files are a map from full
 * path to content, and folders are a set of paths. The parent of a path is found by cutting at its
 * last slash. Writes and folder creation need the parent folder to be present, so tests put each
 * folder of a chain before its files. Reads and writes are counted before any check, so refused
 * attempts are counted too, and the failure switches are checked before the file system's own
 * rules.
 */
#include "MemoryFileSystem.h"

namespace fenwave::testing {
namespace {

// A path with no slash has the root "" as its parent, and "/prog" also yields "", which is the
// root folder the constructor makes.
std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

FileContent MemoryFileSystem::ReadFile(const std::string& path, std::size_t maxBytes) const {
  ++m_Reads;
  const auto it = m_Files.find(path);
  if (it == m_Files.end()) return {FileError::kNotFound, {}};
  if (it->second.size() > maxBytes) return {FileError::kTooLarge, {}};
  return {FileError::kNone, it->second};
}

FileResult MemoryFileSystem::WriteFileAtomically(const std::string& path,
                                                 std::string_view content) {
  ++m_Writes;
  // The error chosen by the test wins over every other check, even for a path whose folder exists.
  if (m_WriteError != FileError::kNone) return {m_WriteError, "refused by the test"};
  if (!FolderExists(ParentOf(path))) return {FileError::kNotFound, "no such folder"};
  // A folder at the target path refuses the write with kIsFolder, and the folder is left as it is.
  if (FolderExists(path)) return {FileError::kIsFolder, "a folder"};
  m_Files[path] = std::string(content);
  return {};
}

bool MemoryFileSystem::FileExists(const std::string& path) const {
  return m_Files.count(path) > 0;
}

bool MemoryFileSystem::CreateFolder(const std::string& path) {
  if (FolderExists(path)) return true;
  // Creation fails when it is switched off, when the parent is missing or when a file already has
  // that path. An existing folder counts as success even while failing is switched on.
  if (m_FailFolders || !FolderExists(ParentOf(path)) || m_Files.count(path) > 0) return false;
  m_Folders.insert(path);
  return true;
}

std::optional<std::vector<std::string>>
MemoryFileSystem::ListFileNames(const std::string& folder) const {
  if (m_FailListing || !FolderExists(folder)) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& [path, content] : m_Files) {
    // Only direct children are listed: the parent must equal the folder, so files in subfolders
    // are left out. Folders themselves never appear, since only m_Files is walked.
    if (ParentOf(path) == folder) names.push_back(path.substr(folder.size() + 1));
  }
  // Reverse the map's sorted order so the code under test has to sort for itself.
  return std::vector<std::string>(names.rbegin(), names.rend());
}

bool MemoryFileSystem::RemoveFile(const std::string& path) {
  return m_Files.erase(path) > 0;
}

void MemoryFileSystem::PutFile(const std::string& path, std::string content) {
  m_Files[path] = std::move(content);
}

}  // namespace fenwave::testing
