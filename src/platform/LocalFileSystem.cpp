#include "platform/LocalFileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fenwave {
namespace {

// Closes a descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_Fd(fd) {}
  ~Descriptor() {
    if (m_Fd >= 0) ::close(m_Fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  [[nodiscard]] int get() const { return m_Fd; }
  [[nodiscard]] bool valid() const { return m_Fd >= 0; }
  // Closes now and reports the result: a failed close can mean lost data.
  [[nodiscard]] bool Close() {
    const int fd = m_Fd;
    m_Fd = -1;
    return ::close(fd) == 0;
  }

 private:
  int m_Fd;
};

// Writes everything; false with errno set when the system refuses.
bool WriteAll(int fd, std::string_view content) {
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

FileResult Failure(int errorNumber) {
  return {FileErrorOf(errorNumber), std::strerror(errorNumber)};
}

constexpr std::string_view kTempPrefix = ".fenwave-save-";
constexpr std::string_view kTempSuffix = ".tmp";

// The process that wrote a temporary file, from its name ".fenwave-save-<pid>-<n>.tmp"; none
// for any other name.
std::optional<pid_t> TempFileOwner(std::string_view name) {
  if (!name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) return std::nullopt;
  name.remove_prefix(kTempPrefix.size());
  name.remove_suffix(kTempSuffix.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) return std::nullopt;
  if (name.find_first_not_of("0123456789-") != std::string_view::npos ||
      name.find('-', dash + 1) != std::string_view::npos)
    return std::nullopt;
  pid_t pid = 0;
  const auto parsed = std::from_chars(name.data(), name.data() + dash, pid);
  if (parsed.ec != std::errc() || pid <= 0) return std::nullopt;
  return pid;
}

std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the rename itself durable; a failure here leaves the new file in place, so it is
// not reported.
void SyncFolder(const std::string& folder) {
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) static_cast<void>(::fsync(dir.get()));
}

}  // namespace

FileContent LocalFileSystem::ReadFile(const std::string& path, std::size_t maxBytes) const {
  // Non-blocking so that a named pipe in place of a file is refused instead of waiting for a
  // writer; regular files read the same either way.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) return {FileError::kNotFound, {}};
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return {FileError::kNotFound, {}};
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return {FileError::kTooLarge, {}};
  FileContent file;
  file.content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return {FileError::kNotFound, {}};
    }
    if (got == 0) break;
    // The file grew while it was read.
    if (static_cast<std::size_t>(got) > maxBytes - file.content.size())
      return {FileError::kTooLarge, {}};
    file.content.append(buffer, static_cast<std::size_t>(got));
  }
  return file;
}

FileResult LocalFileSystem::WriteFileAtomically(const std::string& path, std::string_view content) {
  const std::string folder = ParentFolder(path);
  // The temporary name must not match the backup mask, so a file left by a crash is never
  // listed as a backup; RemoveLeftoverTemporaryFiles knows it by its name.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder + "/" + std::string(kTempPrefix) + std::to_string(::getpid()) + "-" +
           std::to_string(m_TempSerial++) + std::string(kTempSuffix);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return Failure(errno);
  }
  Descriptor file(fd);
  if (!file.valid()) return Failure(EEXIST);
  int error = 0;
  if (!WriteAll(file.get(), content) || ::fsync(file.get()) != 0) error = errno;
  if (!file.Close() && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return Failure(error);
  }
  SyncFolder(folder);
  return {};
}

bool LocalFileSystem::FileExists(const std::string& path) const {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool LocalFileSystem::CreateFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  struct stat info {};
  return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::vector<std::string>>
LocalFileSystem::ListFileNames(const std::string& folder) const {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  std::vector<std::string> names;
  for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  if (ec) return std::nullopt;
  return names;
}

bool LocalFileSystem::RemoveFile(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return ::unlink(path.c_str()) == 0;
}

int LocalFileSystem::RemoveLeftoverTemporaryFiles(const std::string& folder) {
  const auto names = ListFileNames(folder);
  if (!names) return 0;
  int removed = 0;
  for (const std::string& name : *names) {
    const std::optional<pid_t> owner = TempFileOwner(name);
    if (!owner) continue;
    // A process that no longer exists cannot finish its write.
    const bool ended = *owner != ::getpid() && ::kill(*owner, 0) != 0 && errno == ESRCH;
    if ((*owner == ::getpid() || ended) && RemoveFile(folder + "/" + name)) ++removed;
  }
  return removed;
}

FileError FileErrorOf(int errorNumber) {
  switch (errorNumber) {
  case 0:
    return FileError::kNone;
  case ENOENT:
    return FileError::kNotFound;
  case ENOSPC:
  case EDQUOT:
    return FileError::kNoSpace;
  case EACCES:
  case EPERM:
  case EROFS:
    return FileError::kNoPermission;
  case ENAMETOOLONG:
    return FileError::kNameTooLong;
  case EISDIR:
    return FileError::kIsFolder;
  default:
    return FileError::kOther;
  }
}

std::optional<std::string> RunningProgramFolder() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || program.empty()) return std::nullopt;
  std::string folder = program.parent_path().string();
  if (folder.empty()) return std::nullopt;
  return folder;
}

}  // namespace fenwave
