// The file operations the backup files and data folders need, as an interface: the program
// passes the local file system in, tests pass an in-memory one. Paths use '/' as separator.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenwave {

// Why a file operation failed, in the terms a user can act on.
enum class FileError {
  kNone,
  kNotFound,      // no such file, or not a regular file, or it cannot be opened
  kTooLarge,      // a read refused before reading: the file is larger than the caller takes
  kNoSpace,       // the disk (or the user's quota) is full
  kNoPermission,  // writing is not allowed there (permissions, a read-only file system)
  kNameTooLong,   // the file name is longer than the file system takes
  kIsFolder,      // a folder stands where the file is to go
  kOther,
};

// The outcome of a write: kNone on success; `detail` holds the system's own words.
struct FileResult {
  FileError error = FileError::kNone;
  std::string detail;

  [[nodiscard]] bool ok() const { return error == FileError::kNone; }
  explicit operator bool() const { return ok(); }
};

// The outcome of a read: the whole content when `error` is kNone.
struct FileContent {
  FileError error = FileError::kNone;
  std::string content;

  [[nodiscard]] bool ok() const { return error == FileError::kNone; }
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The whole content of a regular file of at most `maxBytes` bytes. A larger file is refused
  // with kTooLarge without its content being read; any other failure gives kNotFound.
  [[nodiscard]] virtual FileContent ReadFile(const std::string& path,
                                             std::size_t maxBytes) const = 0;
  // Creates or replaces the file with `content` such that a failure at any point leaves the
  // previous file as it was; a failure says why.
  [[nodiscard]] virtual FileResult WriteFileAtomically(const std::string& path,
                                                       std::string_view content) = 0;
  // Whether a file (not a folder) exists at `path`.
  [[nodiscard]] virtual bool FileExists(const std::string& path) const = 0;
  // Creates one folder whose parent exists. True when the folder exists afterwards.
  [[nodiscard]] virtual bool CreateFolder(const std::string& path) = 0;
  // Names (not paths) of the files in a folder, in no particular order; empty when the folder
  // does not exist or cannot be read. Names are bytes as the file system holds them, which
  // need not be UTF-8.
  [[nodiscard]] virtual std::optional<std::vector<std::string>>
  ListFileNames(const std::string& folder) const = 0;
  // Removes one file. True when it was removed.
  [[nodiscard]] virtual bool RemoveFile(const std::string& path) = 0;
  // Removes the temporary files that interrupted atomic writes (a program killed while saving)
  // left in `folder`; those of writes still under way in a running program stay. Returns how
  // many were removed.
  virtual int RemoveLeftoverTemporaryFiles(const std::string& folder) = 0;
};

}  // namespace fenwave
