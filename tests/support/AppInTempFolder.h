// The whole application for tests: the one QApplication of the run, no pause in refreshes, its
// backup folders in a temporary folder of its own (removed with it), and its message boxes and
// questions on `dialogs` (the application's own Qt boxes when null).
#pragma once

#include <QApplication>
#include <QTemporaryDir>

#include "Application.h"

namespace fenwave::fakes {

class AppInTempFolder {
 public:
  explicit AppInTempFolder(Dialogs* dialogs)
      : m_App(*static_cast<QApplication*>(QCoreApplication::instance()),
              {.dialogs = dialogs,
               .pause = [] {},
               .backupPlaces =
                   BackupPlaces{m_Folder.filePath(QStringLiteral("program")).toStdString(),
                                m_Folder.filePath(QStringLiteral("user")).toStdString()}}) {}
  AppInTempFolder(const AppInTempFolder&) = delete;
  AppInTempFolder& operator=(const AppInTempFolder&) = delete;

  [[nodiscard]] Application& App() { return m_App; }
  [[nodiscard]] bool FolderValid() const { return m_Folder.isValid(); }

 private:
  QTemporaryDir m_Folder;  // made before the application that keeps its backups there
  Application m_App;
};

}  // namespace fenwave::fakes
