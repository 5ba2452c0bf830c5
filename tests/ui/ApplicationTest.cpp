// The application object: the windows it creates and the start-up sequence on the first
// showing of the main window (binding, EQ defaults, music page, device search, data folders).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "Application.h"
#include "link/DeviceLink.h"
#include "support/FakeDialogs.h"
#include "ui/binding/ControlProps.h"
#include "ui/windows/MainFrm.h"
#include "ui/pages/SystemPage.h"
#include "ui/windows/Unit2.h"
#include "ui/windows/Unit3.h"

namespace fenwave {
namespace {

// A program folder of the test's own for the backups, and boxes that are recorded.
class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() { std::filesystem::create_directories(folder); }
  ~ApplicationTest() override { std::filesystem::remove_all(folder); }

  [[nodiscard]] ApplicationOptions Options(std::string logFile = {}) {
    return {.dialogs = &dialogs,
            .pause = [] {},
            .backupPlaces = BackupPlaces{folder.string(), {}},
            .logFile = std::move(logFile)};
  }
  static QApplication& App() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("fenwave-app-test-" + std::to_string(::getpid()));
  fakes::FakeDialogs dialogs;
};

TEST_F(ApplicationTest, TheFirstShowingRunsTheStartUpSequence) {
  Application application(App(), Options());
  TForm1& window = application.MainWindow();
  EXPECT_FALSE(window.StartupComplete());
  EXPECT_FALSE(application.LinkWindow().isVisible());

  application.Show();
  EXPECT_TRUE(window.StartupComplete());
  // The binding table wrote the tags and the EQ reset filled the pages.
  EXPECT_EQ(Tag(window.Control(QStringLiteral("MainQEdit1"))), 0x0522);
  EXPECT_EQ(window.Control<QLineEdit>(QStringLiteral("MusFreEdit1"))->text(),
            QStringLiteral("21.7"));
  EXPECT_EQ(window.Control<QLineEdit>(QStringLiteral("MicGainEdit15"))->text(),
            QStringLiteral("0.0"));
  // The music page, and the search for the device with the status window up.
  EXPECT_EQ(window.PageCode(), 0);
  EXPECT_EQ(window.FormPageItem()->currentWidget()->objectName(),
            QStringLiteral("AdvTabSheet1_mus"));
  EXPECT_EQ(window.Control<QLabel>(QStringLiteral("LinkLabel"))->text(),
            QStringLiteral("设备搜索..."));
  EXPECT_TRUE(application.StatusWindow().isVisible());
  EXPECT_FALSE(application.LinkWindow().isVisible());
  EXPECT_EQ(window.Control<QComboBox>(QStringLiteral("ComComboBox1"))->count(),
            static_cast<int>(application.Link().PortList().size()));
  // The backup folders exist beside the program.
  EXPECT_EQ(application.System().Folders().backupFolder, (folder / "Mode" / "V3Mode").string());
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Mode" / "V3Mode"));
  EXPECT_TRUE(dialogs.ShownBoxes().empty());
  // The window icon, from the smallest to the largest size.
  const QList<QSize> iconSizes = QApplication::windowIcon().availableSizes();
  EXPECT_TRUE(iconSizes.contains(QSize(16, 16)) && iconSizes.contains(QSize(256, 256)));

  // Showing the window again does not start up again.
  window.hide();
  window.Control<QLineEdit>(QStringLiteral("MusFreEdit1"))->setText(QStringLiteral("x"));
  application.Show();
  EXPECT_EQ(window.Control<QLineEdit>(QStringLiteral("MusFreEdit1"))->text(), QStringLiteral("x"));
}

TEST_F(ApplicationTest, TheTitleBarsAboutButtonShowsTheVersionAndTheBackupFolder) {
  Application application(App(), Options("/tmp/support.log"));
  application.Show();
  TForm1& window = application.MainWindow();
  EXPECT_EQ(window.Control<QLabel>(QStringLiteral("Label77"))->text(),
            QStringLiteral("Fenwave 1.0.8"));
  dialogs.Clear();

  auto* about = window.Control(QStringLiteral("AboutBtn"));
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  // Left of the three window buttons.
  EXPECT_LT(about->x(), window.Control(QStringLiteral("RzBmpButton2"))->x());
  QTest::mouseClick(about, Qt::LeftButton);
  ASSERT_EQ(dialogs.ShownBoxes().size(), 1u);
  const auto& box = dialogs.ShownBoxes()[0];
  EXPECT_EQ(box.caption, "关于 Fenwave");
  EXPECT_EQ(box.buttons, DialogButtons::Ok);
  EXPECT_EQ(box.text.rfind("Fenwave 1.0.8\n", 0), 0u) << box.text;
  EXPECT_NE(box.text.find((folder / "Mode" / "V3Mode").string()), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("/tmp/support.log"), std::string::npos) << box.text;
}

}  // namespace
}  // namespace fenwave
