#include "Application.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFontInfo>
#include <QIcon>
#include <QTranslator>
#include <chrono>
#include <exception>
#include <thread>

#include "AboutBox.h"
#include "link/DeviceLink.h"
#include "model/ParameterModel.h"
#include "platform/Logging.h"
#include "platform/PortList.h"
#include "platform/QtTickTimer.h"
#include "ui/graph/EqGraph.h"
#include "ui/windows/MainFrm.h"
#include "ui/windows/MainWindowLinkView.h"
#include "ui/widgets/QtDialogs.h"
#include "ui/windows/StatusLinkView.h"
#include "ui/pages/SystemPage.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/Unit2.h"
#include "ui/windows/Unit3.h"
#include "ui/windows/WindowHooks.h"
#include "version/Version.h"

namespace fenwave {
namespace {

constexpr auto kRefreshPause = std::chrono::milliseconds(5);

// Sleeps without turning the event loop: nothing may re-enter a refresh half-way.
void SleepRefreshPause() {
  std::this_thread::sleep_for(kRefreshPause);
}

// The application's icon in every size built in (see src/app/CMakeLists.txt).
QIcon WindowIcon() {
  QIcon icon;
  QDirIterator pictures(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                        QDirIterator::Subdirectories);
  while (pictures.hasNext())
    icon.addFile(pictures.next());
  return icon;
}

}  // namespace

Application::Application(QApplication& app, ApplicationOptions options)
    : m_Model(std::make_unique<ParameterModel>()), m_LogFile(std::move(options.logFile)) {
  app.setFont(theme::UiFont());
  // Message boxes are windows of their own: they take the application's palette and style.
  app.setPalette(theme::Palette());
  app.setStyleSheet(theme::StyleSheet());
  app.setWindowIcon(WindowIcon());
  m_QtTexts = LoadChineseQtTexts();
  if (m_QtTexts) QCoreApplication::installTranslator(m_QtTexts.get());

  m_Main = std::make_unique<TForm1>();
  m_LinkWindow = std::make_unique<TForm3>();
  m_Status = std::make_unique<TForm2>();

  if (options.dialogs) {
    m_Dialogs = options.dialogs;
  } else {
    m_QtDialogs = std::make_unique<QtDialogs>();
    m_QtDialogs->SetOwners(m_Main.get(), m_Status.get());
    m_Dialogs = m_QtDialogs.get();
  }

  m_MainView = std::make_unique<MainWindowLinkView>(*m_Main, *m_Dialogs);
  m_View = std::make_unique<StatusLinkView>(*m_Status, *m_MainView);
  m_Link.emplace(*m_Model, m_LinkWindow->Port(), m_LinkWindow->Timers(), *m_View, *m_Dialogs);
  m_LinkWindow->Attach(*m_Link);
  // The diagnostic lines go to the support log as well.
  m_Link->SetMemo2Observer(
      [](const std::string& line) { qCInfo(lcLink).noquote() << QString::fromStdString(line); });

  ControlBinding::Pause pause = options.pause ? std::move(options.pause) : SleepRefreshPause;
  m_Binding = std::make_unique<ControlBinding>(*m_Main, *m_Model, *m_Link, std::move(pause));
  m_MainView->SetBinding(m_Binding.get());

  m_GraphTimer = std::make_unique<QtTickTimer>();
  m_Graph = std::make_unique<EqGraph>(*m_Main, *m_Model, *m_Binding, *m_GraphTimer);
  m_Binding->SetCurveDrawing(m_Graph.get());
  m_SystemPage = std::make_unique<SystemPage>(*m_Main, *m_Link, *m_Model, m_Files, *m_Dialogs,
                                              options.backupPlaces.value_or(DefaultBackupPlaces()));

  MainWindowHooks hooks = EditingHooks(*m_Model, *m_Binding, *m_Graph, *m_Dialogs);
  hooks.closing = [this] { Closing(); };
  hooks.startUp = [this] { StartUp(); };
  hooks.about = [this] { ShowAbout(); };
  m_Main->SetHooks(std::move(hooks));
}

Application::~Application() {
  // Nothing may reach the link, the binding or the graph while they are taken down.
  m_Main->SetHooks({});
  m_GraphTimer->Stop();
  m_LinkWindow->Detach();
  m_SystemPage.reset();
  m_Graph.reset();
  m_Binding.reset();
  m_MainView->SetBinding(nullptr);
  m_Link.reset();
}

void Application::Show() {
  m_Main->show();
}

void Application::StartUp() {
  qCInfo(lcUi).noquote() << QString::fromUtf8(kWindowTitle.data(),
                                              static_cast<qsizetype>(kWindowTitle.size()))
                         << "starting; font" << QFontInfo(theme::UiFont()).family();
  // 1. The binding table, the tags and the handlers.
  m_Binding->BuildBindingTable();
  // 2. The EQ defaults of every module, then every control from the images.
  m_Binding->EqReset(kResetAll);
  // 3. The music page.
  m_Main->FormTabBtn1Click(m_Main->PageButtons()[0]);
  // 4. The graph's 10 ms tick that applies marker drags.
  m_Graph->Start();
  // 5. The search for the device; it reads the ports present then, as every later LinkBtn
  // does (ComComboBox1 shows them). A failure here only leaves the application unconnected.
  m_Link->SetPortSource([this] {
    std::vector<std::string> ports = AvailablePortNames();
    if (auto* list = m_Main->Control<QComboBox>(QStringLiteral("ComComboBox1"))) {
      list->clear();
      for (const std::string& port : ports)
        list->addItem(QString::fromStdString(port));
    }
    qCInfo(lcUi) << "serial ports found:" << ports.size();
    return ports;
  });
  try {
    m_Link->LinkBtnClick(LinkButton::LinkBtn);
  } catch (const std::exception&) {
  }
  // 6. The data folders beside the program; 7. the backups in them, listed on the System page.
  m_SystemPage->PrepareFolders();
  qCInfo(lcUi).noquote() << "backup folder:"
                         << QString::fromStdString(m_SystemPage->Folders().backupFolder);
  m_SystemPage->ListBackups();
  // 8.
  m_Main->SetStartupComplete(true);
}

void Application::Closing() {
  m_Link->FormCloseQuery();
}

void Application::ShowAbout() {
  static_cast<void>(m_Dialogs->Show(std::string(kAboutCaption),
                                    AboutText(m_SystemPage->Folders().backupFolder, m_LogFile),
                                    DialogButtons::Ok, DialogOwner::MainWindow));
}

}  // namespace fenwave
