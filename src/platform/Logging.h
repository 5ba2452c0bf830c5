// The support log: the logging categories of the application and the file a technician asks a
// user to send. Nothing is written to a file unless the user asks for it (`--log FILE` or
// FENWAVE_LOG); then every message of the categories, down to the debug level, goes there.
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <memory>

// The device link: ports tried and opened, the diagnostic lines, and at the debug level every
// frame written and every chunk of bytes read, in hexadecimal.
Q_DECLARE_LOGGING_CATEGORY(lcLink)
// Backups: saved, loaded, refused, and why.
Q_DECLARE_LOGGING_CATEGORY(lcStorage)
// The application: start-up, fonts, folders, what the user was told.
Q_DECLARE_LOGGING_CATEGORY(lcUi)

namespace fenwave {

// The environment variable that names the support log when the command line does not.
inline constexpr const char* kLogEnvironment = "FENWAVE_LOG";

// While it exists, every message of the application (its categories down to debug, Qt's own
// from warnings up) is appended to the file, one line each, flushed at once; warnings and
// errors still reach standard error as well. One at a time.
class SupportLog {
 public:
  // Opens `path` for appending and takes over Qt's messages; null with `error` set when the
  // file cannot be opened.
  [[nodiscard]] static std::unique_ptr<SupportLog> Open(const QString& path, QString* error);
  ~SupportLog();
  SupportLog(const SupportLog&) = delete;
  SupportLog& operator=(const SupportLog&) = delete;

  struct File;  // the open file and the handler it replaced

 private:
  explicit SupportLog(std::unique_ptr<File> file);
  std::unique_ptr<File> m_File;
};

}  // namespace fenwave
