// fenwave: the control application of the audio effect processor.
#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <span>
#include <utility>

#include "Application.h"
#include "CommandLine.h"
#include "platform/Logging.h"
#include "ui/widgets/FontCheck.h"
#include "version/Version.h"

int main(int argc, char** argv) {
  const fenwave::CommandLine line = fenwave::ParseCommandLine(
      std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)),
      std::getenv(fenwave::kLogEnvironment));
  if (!line.error.empty()) {
    std::cerr << "fenwave: " << line.error << '\n' << fenwave::UsageText();
    return 2;
  }
  if (line.help) {
    std::cout << fenwave::UsageText();
    return 0;
  }
  if (line.version) {
    std::cout << "fenwave " << fenwave::kVersion << '\n';
    return 0;
  }

  // Opened first, so that what Qt reports while it starts is in the log too.
  std::unique_ptr<fenwave::SupportLog> log;
  if (line.logFile) {
    QString error;
    log = fenwave::SupportLog::Open(QString::fromStdString(*line.logFile), &error);
    if (!log) {
      std::cerr << "fenwave: cannot write the log " << *line.logFile << ": " << error.toStdString()
                << '\n';
    }
  }

  QApplication app(argc, argv);
  QApplication::setApplicationVersion(QString::fromUtf8(fenwave::kVersion.data()));
  // Desktops match the window to its menu entry (name and icon) by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.fenwave.Fenwave"));
  fenwave::WarnWithoutCjkFont(std::cerr);
  fenwave::ApplicationOptions options;
  if (log) options.logFile = *line.logFile;
  // An installed program keeps its backups in the user's data folder, never among the system's
  // programs, whoever runs it (root could write there).
  fenwave::BackupPlaces places = fenwave::DefaultBackupPlaces();
  if (places.programFolder == FENWAVE_INSTALLED_BINDIR) places.programFolder.clear();
  options.backupPlaces = std::move(places);
  fenwave::Application application(app, std::move(options));
  application.Show();
  return QApplication::exec();
}
