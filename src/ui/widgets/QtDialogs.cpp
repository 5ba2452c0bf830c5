/*
 * Implements Dialogs with modal QMessageBox boxes parented to the windows set by SetOwners, and
 * loads Qt's simplified Chinese translations.
 */
#include "ui/widgets/QtDialogs.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

namespace fenwave {

std::unique_ptr<QTranslator> LoadChineseQtTexts() {
  auto translator = std::make_unique<QTranslator>();
  // A failed load, as when the file is not in Qt's translations path, gives null.
  if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  return translator;
}

void QtDialogs::SetOwners(QWidget* mainWindow, QWidget* statusWindow) {
  m_MainWindow = mainWindow;
  m_StatusWindow = statusWindow;
}

bool QtDialogs::Show(const std::string& caption, const std::string& text, DialogButtons buttons,
                     DialogOwner owner) {
  // The status window owns the box only when it is asked for, still alive (a QPointer clears
  // itself when its widget is destroyed) and visible; otherwise the main window owns it.
  QWidget* parent =
      owner == DialogOwner::StatusWindow && m_StatusWindow && m_StatusWindow->isVisible()
          ? m_StatusWindow.data()
          : m_MainWindow.data();
  QMessageBox box(parent);
  box.setWindowTitle(QString::fromStdString(caption));
  box.setText(QString::fromStdString(text));
  // Ok is the yes answer of both Ok boxes and Yes that of the YesNo box; any other result returns
  // false.
  QMessageBox::StandardButton yes = QMessageBox::Ok;
  switch (buttons) {
  case DialogButtons::Ok:
    box.setStandardButtons(QMessageBox::Ok);
    box.setIcon(QMessageBox::Information);
    break;
  case DialogButtons::OkCancel:
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setIcon(QMessageBox::Question);
    break;
  case DialogButtons::YesNo:
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setIcon(QMessageBox::Question);
    yes = QMessageBox::Yes;
    break;
  }
  // exec() runs a nested event loop: the link timers keep ticking and bytes keep arriving.
  return box.exec() == yes;
}

}  // namespace fenwave
