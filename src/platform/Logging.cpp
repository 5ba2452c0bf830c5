#include "platform/Logging.h"

#include <QDateTime>
#include <QFile>
#include <cstdio>
#include <mutex>

// Quiet by default: without a support log only warnings reach standard error.
Q_LOGGING_CATEGORY(lcLink, "fenwave.link", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStorage, "fenwave.storage", QtWarningMsg)
Q_LOGGING_CATEGORY(lcUi, "fenwave.ui", QtWarningMsg)

namespace fenwave {

struct SupportLog::File {
  QFile file;
  std::mutex lock;  // Qt may report from other threads
  QtMessageHandler previous = nullptr;
};

namespace {

// Qt takes a plain function as its message handler, so the one open log is reached through
// this pointer, which the SupportLog that owns the file sets and clears.
SupportLog::File* g_OpenLog = nullptr;

char LevelLetter(QtMsgType type) {
  switch (type) {
  case QtDebugMsg:
    return 'D';
  case QtInfoMsg:
    return 'I';
  case QtWarningMsg:
    return 'W';
  case QtCriticalMsg:
    return 'E';
  case QtFatalMsg:
    return 'F';
  }
  return '?';
}

void WriteToSupportLog(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  SupportLog::File* log = g_OpenLog;
  if (!log) return;
  // One pass over the pattern, so that a "%1" in the text stays as it is.
  const QString line =
      QStringLiteral("%1 %2 %3: %4\n")
          .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
               QString(QLatin1Char(LevelLetter(type))),
               QLatin1String(context.category ? context.category : "default"), text);
  {
    const std::lock_guard<std::mutex> guard(log->lock);
    log->file.write(line.toUtf8());
    log->file.flush();
  }
  // Warnings and errors are for the user too.
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  if (log->previous) {
    log->previous(type, context, text);
  } else {
    std::fputs(qPrintable(qFormatLogMessage(type, context, text) + QLatin1Char('\n')), stderr);
  }
}

}  // namespace

std::unique_ptr<SupportLog> SupportLog::Open(const QString& path, QString* error) {
  auto file = std::make_unique<File>();
  file->file.setFileName(path);
  if (!file->file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
    if (error) *error = file->file.errorString();
    return nullptr;
  }
  return std::unique_ptr<SupportLog>(new SupportLog(std::move(file)));
}

SupportLog::SupportLog(std::unique_ptr<File> file) : m_File(std::move(file)) {
  QLoggingCategory::setFilterRules(QStringLiteral("fenwave.*=true"));
  g_OpenLog = m_File.get();
  m_File->previous = qInstallMessageHandler(WriteToSupportLog);
}

SupportLog::~SupportLog() {
  qInstallMessageHandler(m_File->previous);
  g_OpenLog = nullptr;
  QLoggingCategory::setFilterRules({});
}

}  // namespace fenwave
