/*
 * Implements MainLinkView for the main window. Each call looks up a named control on TForm1 and,
 * if it is found, sets its caption or enabled state, or passes the call on to the ControlBinding
 * once SetBinding has attached one. A missing control or binding makes the call do nothing. The
 * write error appears as an Ok box owned by the main window.
 */
#include "ui/windows/MainWindowLinkView.h"

#include <QLabel>

#include "link/Dialogs.h"
#include "ui/widgets/BitmapButton.h"
#include "ui/binding/ControlBinding.h"
#include "ui/windows/MainFrm.h"

namespace fenwave {

void MainWindowLinkView::SetLinkLabel(const std::string& text) {
  if (auto* label = m_Window.Control<QLabel>(QStringLiteral("LinkLabel")))
    label->setText(QString::fromStdString(text));
}

void MainWindowLinkView::SetLinkButtonsLook(LinkButton active) {
  if (!m_Binding) return;
  // Any value of active other than LinkBtn selects UnLinkBtn.
  const QString name =
      active == LinkButton::LinkBtn ? QStringLiteral("LinkBtn") : QStringLiteral("UnLinkBtn");
  m_Binding->ApplyControlKind(m_Window.Control<BitmapButton>(name), kKindLink);
}

void MainWindowLinkView::RefreshControls(int which) {
  if (m_Binding) m_Binding->RefreshControls(which);
}

void MainWindowLinkView::SetDeviceIdCaption(const std::string& text) {
  if (auto* label = m_Window.Control<QLabel>(QStringLiteral("DeviceIDLabel")))
    label->setText(QString::fromStdString(text));
}

void MainWindowLinkView::SetUserLevelGroupEnabled(bool enabled) {
  if (QWidget* group = m_Window.Control(QStringLiteral("SysUserMangerGrop")))
    group->setEnabled(enabled);
}

void MainWindowLinkView::ShowWriteError(const std::string& message) {
  (void)m_Dialogs.Show("提示", message, DialogButtons::Ok, DialogOwner::MainWindow);
}

}  // namespace fenwave
