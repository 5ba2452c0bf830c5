// The whole application, offscreen: a device plugged in after start-up is found by the next
// press of 联机, since every press reads the ports present at that moment (and FENWAVE_PORTS).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <string>

#include "Application.h"
#include "link/DeviceLink.h"
#include "support/FakeDialogs.h"
#include "support/RunEvents.h"
#include "support/SimProcess.h"
#include "ui/widgets/BitmapButton.h"
#include "ui/windows/MainFrm.h"

namespace fenwave {
namespace {

using namespace std::chrono_literals;
using fakes::RunEventsUntil;

TEST(HotPlugE2e, LinkBtnFindsADevicePluggedInAfterStartUp) {
  qputenv("FENWAVE_PORTS", "/dev/fenwave-absent");
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  fakes::FakeDialogs dialogs;
  Application app(*static_cast<QApplication*>(QCoreApplication::instance()),
                  {.dialogs = &dialogs,
                   .pause = [] {},
                   .backupPlaces = BackupPlaces{folder.filePath("program").toStdString(),
                                                folder.filePath("user").toStdString()}});
  app.Show();
  // The search at start-up finds nothing; the name that could not be opened is named.
  ASSERT_TRUE(RunEventsUntil([&] { return !dialogs.ShownBoxes().empty(); }, 20s));
  const std::string failure = dialogs.Texts().front();
  EXPECT_EQ(failure.rfind("连接失败!\n\n", 0), 0u) << failure;
  EXPECT_NE(failure.find("串口 /dev/fenwave-absent 不存在或已被拔出。"), std::string::npos)
      << failure;

  // The device is plugged in.
  e2e::SimProcess sim(FENWAVE_SIM_EXECUTABLE);
  ASSERT_TRUE(sim.Started()) << sim.Error();
  qputenv("FENWAVE_PORTS", QByteArray::fromStdString(sim.PortPath()));
  auto* linkBtn = app.MainWindow().Control<BitmapButton>(QStringLiteral("LinkBtn"));
  ASSERT_NE(linkBtn, nullptr);
  QTest::mouseClick(linkBtn, Qt::LeftButton);
  EXPECT_TRUE(RunEventsUntil([&] { return app.Link().State() == LinkState::Ready; }, 25s))
      << app.Link().LinkStatusText();
  auto* ports = app.MainWindow().Control<QComboBox>(QStringLiteral("ComComboBox1"));
  ASSERT_NE(ports, nullptr);
  EXPECT_NE(ports->findText(QString::fromStdString(sim.PortPath())), -1);
  EXPECT_EQ(dialogs.ShownBoxes().size(), 1u);
  qunsetenv("FENWAVE_PORTS");
}

}  // namespace
}  // namespace fenwave
