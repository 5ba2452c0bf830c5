// The local file system behind the storage's FileSystem interface (std::filesystem and POSIX),
// and the folder of the running program, from which the data folders are derived.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/FileSystem.h"

namespace fenwave {

class LocalFileSystem final : public FileSystem {
 public:
  // Refuses a file larger than `maxBytes` by its size before reading, and stops reading when
  // a file grows beyond it while being read.
  [[nodiscard]] FileContent ReadFile(const std::string& path, std::size_t maxBytes) const override;
  // Writes a temporary file in the same folder, flushes it to the disk and renames it over
  // `path`; on any failure the temporary file is removed and `path` is left untouched.
  [[nodiscard]] FileResult WriteFileAtomically(const std::string& path,
                                               std::string_view content) override;
  [[nodiscard]] bool FileExists(const std::string& path) const override;
  [[nodiscard]] bool CreateFolder(const std::string& path) override;
  [[nodiscard]] std::optional<std::vector<std::string>>
  ListFileNames(const std::string& folder) const override;
  [[nodiscard]] bool RemoveFile(const std::string& path) override;
  // The temporary files of this program whose process has ended, and this process's own (its
  // writes finish before they return, so none of its own is under way).
  int RemoveLeftoverTemporaryFiles(const std::string& folder) override;

 private:
  unsigned m_TempSerial = 0;  // makes the temporary names of one process distinct
};

// The cause of a failed file operation from the system's error number.
[[nodiscard]] FileError FileErrorOf(int errorNumber);

// The folder that holds the running program file (from /proc/self/exe), without a trailing
// separator; empty when it cannot be found.
[[nodiscard]] std::optional<std::string> RunningProgramFolder();

}  // namespace fenwave
