// An in-memory FileSystem for the storage tests: folders and files in maps, with switches that
// make writes, reads or listings fail.
#pragma once

#include <map>
#include <set>
#include <string>

#include "storage/FileSystem.h"

namespace fenwave::testing {

class MemoryFileSystem final : public FileSystem {
 public:
  // The root folder "" exists; paths look like "/prog/Mode".
  MemoryFileSystem() { m_Folders.insert(""); }

  [[nodiscard]] FileContent ReadFile(const std::string& path, std::size_t maxBytes) const override;
  [[nodiscard]] FileResult WriteFileAtomically(const std::string& path,
                                               std::string_view content) override;
  [[nodiscard]] bool FileExists(const std::string& path) const override;
  [[nodiscard]] bool CreateFolder(const std::string& path) override;
  [[nodiscard]] std::optional<std::vector<std::string>>
  ListFileNames(const std::string& folder) const override;
  [[nodiscard]] bool RemoveFile(const std::string& path) override;
  int RemoveLeftoverTemporaryFiles(const std::string& /*folder*/) override { return 0; }

  // Test set-up: put a file (its folder must exist) or a folder directly.
  void PutFile(const std::string& path, std::string content);
  void PutFolder(const std::string& path) { m_Folders.insert(path); }
  [[nodiscard]] bool FolderExists(const std::string& path) const {
    return m_Folders.count(path) > 0;
  }
  [[nodiscard]] const std::map<std::string, std::string>& Files() const { return m_Files; }

  // Every write fails with `error` (kNone: writes work).
  void FailWrites(FileError error) { m_WriteError = error; }
  void FailFolderCreation(bool fail) { m_FailFolders = fail; }
  void FailListing(bool fail) { m_FailListing = fail; }

  // Attempts, failed ones included.
  [[nodiscard]] int Writes() const { return m_Writes; }
  [[nodiscard]] int Reads() const { return m_Reads; }

 private:
  std::map<std::string, std::string> m_Files;
  std::set<std::string> m_Folders;
  FileError m_WriteError = FileError::kNone;
  bool m_FailFolders = false;
  bool m_FailListing = false;
  int m_Writes = 0;
  mutable int m_Reads = 0;  // counting is not a change of the file system
};

}  // namespace fenwave::testing
