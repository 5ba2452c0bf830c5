// Message boxes and questions on QMessageBox. The windows that own a box are set once the
// windows exist; a box without an owner window is centred on the screen.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "link/Dialogs.h"

class QTranslator;

namespace fenwave {

// Qt's own texts (the standard buttons 确定, 取消, 是, 否 among them) in simplified Chinese,
// from Qt's translations, whatever the system's language; the caller installs it and keeps it.
// Null when the translations are not installed.
[[nodiscard]] std::unique_ptr<QTranslator> LoadChineseQtTexts();

class QtDialogs final : public Dialogs {
 public:
  void SetOwners(QWidget* mainWindow, QWidget* statusWindow);

  bool Show(const std::string& caption, const std::string& text, DialogButtons buttons,
            DialogOwner owner) override;

 private:
  QPointer<QWidget> m_MainWindow;
  QPointer<QWidget> m_StatusWindow;
};

}  // namespace fenwave
