// The link on its real serial port and timers against fenwave-sim showing the faults of a real
// line: a device that goes away (the terminal closes with the simulator), lost acknowledgements
// while the user keeps editing, a device slow to answer and one that streams its replies
// slowly. Whatever happens, the device ends up holding what the pages show, or the user is told.
#include <gtest/gtest.h>

#include <time.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "link/DeviceLink.h"
#include "model/ParameterModel.h"
#include "support/ChangeScript.h"
#include "support/FakeDialogs.h"
#include "support/FakeLinkView.h"
#include "support/RunEvents.h"
#include "support/SimProcess.h"
#include "ui/windows/Unit3.h"

namespace fenwave {
namespace {

using namespace std::chrono_literals;
using fakes::RunEventsUntil;

// Seconds of processor time this process has used.
double CpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Share of one core the event loop takes while nothing should happen, over one second.
double IdleLoad() {
  const double before = CpuSeconds();
  RunEventsUntil([] { return false; }, 1s);
  return CpuSeconds() - before;
}

class LinkFaultE2e : public ::testing::Test {
 protected:
  LinkFaultE2e() {
    m_Form3.Attach(m_Link);
    m_Link.SetPortSource([this] { return m_Ports; });
    // The windows' full refresh rebuilds the ParameterImage from the device's values.
    m_View.onRefresh = [this](int) { m_Model.ApplyDeviceImage(); };
  }
  ~LinkFaultE2e() override { m_Form3.Detach(); }

  std::unique_ptr<e2e::SimProcess> StartSim(const std::vector<std::string>& faults = {}) {
    auto sim = std::make_unique<e2e::SimProcess>(FENWAVE_SIM_EXECUTABLE, faults);
    EXPECT_TRUE(sim->Started()) << sim->Error();
    return sim;
  }
  // LinkBtn with `sim`'s terminal the only port present; true when the link came up.
  bool Connect(const e2e::SimProcess& sim, std::chrono::milliseconds within) {
    m_Ports = {sim.PortPath()};
    m_Link.LinkBtnClick(LinkButton::LinkBtn);
    return RunEventsUntil([&] { return m_Link.State() == LinkState::Ready; }, within);
  }
  // The entries of the device's store that differ from the DeviceImage, the first few named.
  std::string Differences(const e2e::SimProcess& sim, int& count) const {
    const e2e::SimState device = e2e::ParseSimState(sim.StateText());
    std::ostringstream text;
    count = 0;
    for (const auto& [block, entry] : e2e::EntriesTheReadCovers()) {
      const int expected = device.Value(block, entry);
      const int actual = m_Model.DeviceValue(block, entry);
      if (actual != expected && ++count <= 10) {
        text << " (" << block << "," << entry << "): " << actual << " != " << expected;
      }
    }
    return text.str();
  }

  std::vector<std::string> m_Ports;
  ParameterModel m_Model;
  TForm3 m_Form3;
  fakes::FakeLinkView m_View;
  fakes::FakeDialogs m_Dialogs;
  DeviceLink m_Link{m_Model, m_Form3.Port(), m_Form3.Timers(), m_View, m_Dialogs};
};

// The simulator ends and takes its terminal with it, once while connected and once in the
// middle of the full read: the port closes at once, the usual message follows at once, the
// application goes idle, and LinkBtn connects to the device when it is back.
TEST_F(LinkFaultE2e, ADeviceThatGoesAwayIsReportedAtOnceAndLinkBtnReconnects) {
  auto sim = StartSim();
  ASSERT_TRUE(Connect(*sim, 20s)) << fakes::Bracketed(m_Dialogs.Texts());

  sim.reset();
  ASSERT_TRUE(RunEventsUntil([&] { return !m_Dialogs.ShownBoxes().empty(); }, 3s));
  EXPECT_EQ(m_Dialogs.Texts(), std::vector<std::string>{"已断开连接!"});
  EXPECT_FALSE(m_Form3.Port().IsOpen());
  EXPECT_EQ(m_Link.State(), LinkState::NotReady);
  EXPECT_LT(IdleLoad(), 0.2);  // a spinning port would take the whole core

  sim = StartSim();
  m_Ports = {sim->PortPath()};
  m_Link.LinkBtnClick(LinkButton::LinkBtn);
  ASSERT_TRUE(RunEventsUntil([&] { return m_Link.StepIndex() >= 3; }, 10s));
  ASSERT_EQ(m_Link.LinkStatusText(), "连接中...");
  sim.reset();
  ASSERT_TRUE(RunEventsUntil([&] { return m_Dialogs.ShownBoxes().size() == 2; }, 3s));
  EXPECT_EQ(m_Dialogs.Texts().back(), "连接失败!");
  EXPECT_FALSE(m_Form3.Port().IsOpen());
  EXPECT_FALSE(m_Form3.Timers().IsRunning(LinkTimer::Timer2));
  EXPECT_LT(IdleLoad(), 0.2);

  sim = StartSim();
  ASSERT_TRUE(Connect(*sim, 20s)) << fakes::Bracketed(m_Dialogs.Texts());
  EXPECT_EQ(m_Dialogs.ShownBoxes().size(), 2u);
  EXPECT_EQ(m_Form3.ComPort().LostCount(), 2);
}

// Every seventh acknowledgement is lost while a change goes out every 50 ms over a dozen
// controls; each loss costs three seconds. At the end the device holds exactly what the
// DeviceImage holds.
TEST_F(LinkFaultE2e, LostAcknowledgementsWhileEditingLeaveTheDeviceHoldingEveryChange) {
  auto sim = StartSim({"--drop-ack", "7"});
  ASSERT_TRUE(Connect(*sim, 20s)) << fakes::Bracketed(m_Dialogs.Texts());
  fakes::ChangeScript script(12);
  int changes = 0;
  QTimer editing;
  editing.setInterval(50);
  QObject::connect(&editing, &QTimer::timeout, [&] {
    (void)script.SendNext(m_Link);
    ++changes;
  });
  editing.start();
  RunEventsUntil([] { return false; }, 6s);
  editing.stop();
  EXPECT_GT(changes, 100);
  ASSERT_TRUE(RunEventsUntil([&] { return m_Link.Settled(); }, 30s))
      << "ack " << m_Link.AckReceived() << " repeat " << m_Link.RepeatLast() << " params "
      << m_Link.SendQueueState().Pending() << " bands " << m_Link.BandQueueState().Pending()
      << " texts " << m_Link.TextQueueState().Pending() << " action " << m_Link.PendingLinkAction()
      << " retry " << m_Link.RetryCount() << " state " << static_cast<int>(m_Link.State())
      << " boxes " << fakes::Bracketed(m_Dialogs.Texts());
  // The state file is rewritten after the device's last change.
  int count = -1;
  std::string text;
  RunEventsUntil(
      [&] {
        text = Differences(*sim, count);
        return count == 0;
      },
      2s);
  EXPECT_EQ(count, 0) << text;
  EXPECT_EQ(m_Link.State(), LinkState::Ready);
  EXPECT_TRUE(m_Dialogs.ShownBoxes().empty()) << fakes::Bracketed(m_Dialogs.Texts());
}

// A device slow to answer: 1.3 s for the first reply (so the first request goes out twice and is
// answered twice), then 150 ms for each. Or one that streams each byte 4 ms after the one
// before (the 219 bytes of the music block take almost 0.9 s). Either way the full read lands
// every reply in its place.
TEST_F(LinkFaultE2e, ASlowDeviceIsReadCompletelyWithEveryNameInItsPlace) {
  const std::vector<std::string> devices[] = {
      {"--first-reply-delay", "1300", "--reply-delay", "150"},
      {"--byte-delay", "4"},
  };
  for (const auto& faults : devices) {
    SCOPED_TRACE(faults.front());
    auto sim = StartSim(faults);
    ASSERT_TRUE(Connect(*sim, 40s)) << fakes::Bracketed(m_Dialogs.Texts());
    int count = -1;
    const std::string text = Differences(*sim, count);
    EXPECT_EQ(count, 0) << text;
    const e2e::SimState device = e2e::ParseSimState(sim->StateText());
    for (std::size_t k = 0; k < device.modes.size(); ++k)
      EXPECT_EQ(m_Link.ModeNames()[k], device.modes[k]) << "mode " << k;
    EXPECT_EQ(m_Link.DeviceCode(), device.managementCode);
    EXPECT_TRUE(m_Dialogs.ShownBoxes().empty()) << fakes::Bracketed(m_Dialogs.Texts());
    m_Link.LinkBtnClick(LinkButton::UnLinkBtn);
  }
}

}  // namespace
}  // namespace fenwave
