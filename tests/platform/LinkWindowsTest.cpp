// The link's windows: the status window's texts and look, the invisible link window that never
// shows or closes, its port and timers wired to the link, and the view split between windows.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "link/DeviceLink.h"
#include "model/ParameterModel.h"
#include "support/FakeDialogs.h"
#include "support/FakeLinkView.h"
#include "support/RunEvents.h"
#include "ui/windows/StatusLinkView.h"
#include "ui/windows/Unit2.h"
#include "ui/windows/Unit3.h"

namespace fenwave {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The form starts hidden with the bar at 0. SetProgress clamps its input to 0..100, so -5 shows 0
// and 250 shows 100. The bar's text is the value followed by a percent sign.
TEST(TForm2, ShowsTheWaitNoteTheStatusTextAndAPercentage) {
  TForm2 form;
  EXPECT_EQ(form.objectName(), "TForm2");
  EXPECT_EQ(form.windowTitle().toStdString(), "设备状态");
  EXPECT_EQ(form.Label1()->objectName(), "Label1");
  EXPECT_EQ(form.Label1()->text().toStdString(), "请稍等,可能需要几秒钟才能完成操作！");
  EXPECT_EQ(form.LinkLabel()->objectName(), "LinkLabel");
  EXPECT_EQ(form.LinkLabel()->text().toStdString(), "设备未连接");
  EXPECT_EQ(form.RzProgressStatus1()->objectName(), "RzProgressStatus1");
  EXPECT_EQ(form.RzProgressStatus1()->value(), 0);
  EXPECT_FALSE(form.isVisible());

  form.SetStatusText("连接中...");
  EXPECT_EQ(form.LinkLabel()->text().toStdString(), "连接中...");

  const struct {
    int percent;
    int shown;
  } progress[] = {{0, 0}, {37, 37}, {100, 100}, {-5, 0}, {250, 100}};
  for (const auto& p : progress) {
    form.SetProgress(p.percent);
    EXPECT_EQ(form.RzProgressStatus1()->value(), p.shown) << p.percent;
  }
  EXPECT_EQ(form.RzProgressStatus1()->text().toStdString(), "100%");
}

// The flags keep the title bar but remove the close, minimise, maximise and system-menu buttons.
// Equal minimum and maximum sizes fix the window at 306×85. The centre may sit up to 2 pixels, in
// Manhattan distance, from the primary screen's centre.
TEST(TForm2, IsASmallStayOnTopDialogWithoutTitleBarButtonsCentredOnTheScreen) {
  TForm2 form;
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  for (const Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                      Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint}) {
    EXPECT_FALSE(flags & button) << button;
  }
  EXPECT_EQ(form.size(), QSize(306, 85));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QPoint offset = form.geometry().center() - screen->geometry().center();
  EXPECT_LE(offset.manhattanLength(), 2);
}

// The repeated true shows that asking again for an already visible window leaves it shown.
TEST(TForm2, ShowsAndHidesOnRequest) {
  TForm2 form;
  form.SetStatusVisible(true);
  EXPECT_TRUE(form.isVisible());
  form.SetStatusVisible(true);
  EXPECT_TRUE(form.isVisible());
  form.SetStatusVisible(false);
  EXPECT_FALSE(form.isVisible());
}

TEST(TForm3, StaysHiddenWhenShownAndHidesInsteadOfClosing) {
  TForm3 form;
  EXPECT_EQ(form.objectName(), "TForm3");
  EXPECT_EQ(form.windowTitle().toStdString(), "系统");
  // Each of Qt's show paths is tried in turn, and the window must stay hidden after every one.
  const std::vector<std::function<void()>> showings = {
      [&] { form.show(); },
      [&] { form.setVisible(true); },
      [&] { form.showNormal(); },
      [&] { form.showMaximized(); },
  };
  for (const auto& show : showings) {
    show();
    EXPECT_FALSE(form.isVisible());
  }
  // close() reports refusal. Finding the ComPort child afterwards shows the form and its children
  // are still alive.
  EXPECT_FALSE(form.close());
  EXPECT_FALSE(form.isVisible());
  // Still able to work after the refused close.
  EXPECT_EQ(form.findChild<QObject*>("ComPort"), &form.ComPort());
}

// The timers are Timer1 at 1000 ms, Timer2 at 100 ms and HoldTimer at 20 ms, all precise. None of
// them runs, and the port is closed, until the link starts something.
TEST(TForm3, HoldsThePortAndThreeStoppedTimers) {
  TForm3 form;
  const struct {
    const char* name;
    int intervalMs;
  } timers[] = {{"Timer1", 1000}, {"Timer2", 100}, {"HoldTimer", 20}};
  for (const auto& t : timers) {
    const auto* timer = form.findChild<QTimer*>(t.name);
    ASSERT_NE(timer, nullptr) << t.name;
    EXPECT_EQ(timer->interval(), t.intervalMs) << t.name;
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer) << t.name;
    EXPECT_FALSE(timer->isActive()) << t.name;
  }
  EXPECT_FALSE(form.Port().IsOpen());
}

// A link wired to a TForm3: the real port and timers, the fakes for view and dialogs.
class AttachedLink : public ::testing::Test {
 protected:
  // Attach runs in the constructor body, once every member, including m_Link, is fully built.
  AttachedLink() { m_Form.Attach(m_Link); }

  // Fires a timer the way its interval running out would.
  void Fire(const char* timerName) {
    auto* timer = m_Form.findChild<QTimer*>(timerName);
    ASSERT_NE(timer, nullptr) << timerName;
    // Invoking the signal emits it on this thread right away. The connected handler therefore runs
    // before Fire returns, without waiting out the interval or turning the event loop.
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout")) << timerName;
  }

  ParameterModel m_Model;
  fakes::FakeLinkView m_View;
  fakes::FakeDialogs m_Dialogs;
  TForm3 m_Form;
  // Members are built in declaration order, so m_Form exists before the link takes its port and
  // timers. Moving this line above m_Form would hand the link unbuilt objects.
  DeviceLink m_Link{m_Model, m_Form.Port(), m_Form.Timers(), m_View, m_Dialogs};
};

TEST_F(AttachedLink, TimerTicksReachTheLink) {
  // Timer1 with an empty port list: the search fails on its first tick.
  Fire("Timer1");
  // The link has no port to try, so its first search tick ends in the single failure dialog.
  EXPECT_EQ(m_Dialogs.Texts(), std::vector<std::string>{"连接失败!"});
  // Timer2 shows the status window on every tick.
  m_View.statusVisible = false;
  Fire("Timer2");
  EXPECT_TRUE(m_View.statusVisible);
  // HoldTimer counts the hold ticks.
  const int before = m_Link.HoldTicks();
  Fire("HoldTimer");
  EXPECT_EQ(m_Link.HoldTicks(), before + 1);
}

TEST_F(AttachedLink, DetachedTimersTickNothing) {
  // After Detach the ticks reach nothing: no dialog appears and the hold count stays 0.
  m_Form.Detach();
  Fire("Timer1");
  Fire("HoldTimer");
  EXPECT_TRUE(m_Dialogs.ShownBoxes().empty());
  EXPECT_EQ(m_Link.HoldTicks(), 0);
}

TEST_F(AttachedLink, LinkTimersAreTheWindowsTimers) {
  // Starting the link starts only the form's Timer1, and unlinking stops it. This shows the link
  // drives the QTimers the form owns.
  m_Link.LinkBtnClick(LinkButton::LinkBtn);
  EXPECT_TRUE(m_Form.findChild<QTimer*>("Timer1")->isActive());
  EXPECT_FALSE(m_Form.findChild<QTimer*>("Timer2")->isActive());
  EXPECT_FALSE(m_Form.findChild<QTimer*>("HoldTimer")->isActive());
  m_Link.LinkBtnClick(LinkButton::UnLinkBtn);
  EXPECT_FALSE(m_Form.findChild<QTimer*>("Timer1")->isActive());
}

// A pseudo-terminal whose slave the port opens; the test plays the device on the master.
class PseudoTerminalPair {
 public:
  PseudoTerminalPair() {
    // grantpt and unlockpt must succeed before the slave can be opened. On any failure the
    // constructor returns early, leaving SlavePath empty, which each test asserts on first.
    m_Master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_Master < 0 || ::grantpt(m_Master) != 0 || ::unlockpt(m_Master) != 0) return;
    const char* name = ::ptsname(m_Master);
    if (name == nullptr) return;
    m_SlavePath = name;
    // Raw from the start, so no byte is echoed or translated before the port sets its modes.
    m_Slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t{};
    // The slave is made raw through its own descriptor. The pair stays usable even if this step
    // fails.
    if (m_Slave < 0 || ::tcgetattr(m_Slave, &t) != 0) return;
    ::cfmakeraw(&t);
    ::tcsetattr(m_Slave, TCSANOW, &t);
  }
  ~PseudoTerminalPair() { Close(); }
  // The device end goes away, as when the simulator ends or a cable is pulled: whoever still
  // has the terminal open sees a hang-up.
  void Close() {
    // Resetting both descriptors to -1 lets the destructor run after an explicit Close without
    // closing anything twice.
    if (m_Slave >= 0) ::close(m_Slave);
    if (m_Master >= 0) ::close(m_Master);
    m_Slave = m_Master = -1;
  }
  // Copies are deleted because two copies would close the same descriptors.
  PseudoTerminalPair(const PseudoTerminalPair&) = delete;
  PseudoTerminalPair& operator=(const PseudoTerminalPair&) = delete;

  [[nodiscard]] const std::string& SlavePath() const { return m_SlavePath; }

  void Write(const Bytes& bytes) const {
    // The master is non-blocking, so a short write fails the test instead of being retried.
    ASSERT_EQ(::write(m_Master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // What the port wrote, collected until `count` bytes are in or `within` has passed. The
  // event loop does not run meanwhile.
  [[nodiscard]] Bytes Read(std::size_t count, std::chrono::milliseconds within) const {
    // The time left is recomputed each pass, so the total wait stays within `within`. A timeout or
    // poll error ends the loop, so fewer than `count` bytes may come back. A read that returns
    // nothing just loops again.
    const auto deadline = Clock::now() + within;
    Bytes received;
    while (received.size() < count) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd p{m_Master, POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) break;
      std::uint8_t buffer[256];
      const ssize_t n = ::read(m_Master, buffer, sizeof buffer);
      if (n > 0) received.insert(received.end(), buffer, buffer + n);
    }
    return received;
  }

 private:
  int m_Master = -1;
  int m_Slave = -1;
  std::string m_SlavePath;
};

using fakes::RunEventsUntil;

TEST_F(AttachedLink, BytesGoOutAtOnceAndArrivingBytesReachTheLink) {
  PseudoTerminalPair terminal;
  ASSERT_FALSE(terminal.SlavePath().empty());
  ASSERT_TRUE(m_Form.Port().Open(terminal.SlavePath()));

  // A keep-alive leaves while the caller still holds the thread: no event loop turn needed.
  m_Link.SendLinkControl(0x66);
  // The whole frame must arrive while no event loop runs. A zero pending count shows nothing is
  // still queued in the port.
  EXPECT_EQ(terminal.Read(9, 500ms), (Bytes{0xFC, 0xB1, 0x06, 0xA7, 0x09, 0x30, 0x66, 0x00, 0xF3}));
  EXPECT_EQ(m_Form.ComPort().PendingWriteBytes(), 0);

  EXPECT_FALSE(m_Link.AckReceived());
  // The device side answers, and the event loop is spun for up to a second until the link notes
  // the acknowledgement.
  terminal.Write({0xFE, 0xBB});
  EXPECT_TRUE(RunEventsUntil([&] { return m_Link.AckReceived(); }, 1s));
}

TEST(QtSerialPort, RefusesPortsThatCannotBeOpenedAndWritesNothingWhenClosed) {
  QtSerialPort port;
  // Both an empty name and a missing device fail, leave the port closed and set an error text. A
  // write on the closed port then returns false.
  for (const std::string name : {"", "/dev/fenwave-absent"}) {
    EXPECT_FALSE(port.Open(name)) << name;
    EXPECT_FALSE(port.IsOpen()) << name;
  }
  EXPECT_FALSE(port.ErrorText().empty());
  EXPECT_FALSE(port.Write({0xFC, 0xB1}));
}

TEST(QtSerialPort, SaysWhyAPortCannotBeOpened) {
  PseudoTerminalPair terminal;
  ASSERT_FALSE(terminal.SlavePath().empty());
  QtSerialPort holder;
  // The first port holds the terminal, so the second Open is refused as InUse. After the holder
  // closes, the same path opens and the failure resets to None.
  ASSERT_TRUE(holder.Open(terminal.SlavePath()));
  QtSerialPort port;
  EXPECT_FALSE(port.Open(terminal.SlavePath()));
  EXPECT_EQ(port.LastOpenFailure(), OpenFailure::InUse) << port.ErrorText();
  EXPECT_FALSE(port.Open("/dev/fenwave-absent"));
  EXPECT_EQ(port.LastOpenFailure(), OpenFailure::NotPresent) << port.ErrorText();
  holder.Close();
  EXPECT_TRUE(port.Open(terminal.SlavePath()));
  EXPECT_EQ(port.LastOpenFailure(), OpenFailure::None);
}

TEST(QtSerialPort, ClosesItselfOnceWhenTheDeviceEndHangsUp) {
  PseudoTerminalPair terminal;
  ASSERT_FALSE(terminal.SlavePath().empty());
  QtSerialPort port;
  int lost = 0;
  port.SetLostHandler([&] { ++lost; });
  ASSERT_TRUE(port.Open(terminal.SlavePath()));
  // The loop runs for a while with the device end open, to show that no loss is reported without a
  // hang-up.
  RunEventsUntil([] { return false; }, 100ms);
  EXPECT_EQ(lost, 0);
  // Closing both ends makes the port see a hang-up. The extra 300 ms run then shows that the
  // handler and LostCount each fire only once.
  terminal.Close();
  EXPECT_TRUE(RunEventsUntil([&] { return lost > 0; }, 2s));
  EXPECT_FALSE(port.IsOpen());
  RunEventsUntil([] { return false; }, 300ms);
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(port.LostCount(), 1);
  EXPECT_FALSE(port.Write({0xFC, 0xB1}));
}

TEST(StatusLinkView, StatusGoesToTheStatusWindowAndTheRestToTheMainWindow) {
  // Each main-window call is recorded as text, so both the routing and the order can be compared.
  struct MainRecord final : MainLinkView {
    void SetLinkLabel(const std::string& text) override { calls.push_back("label " + text); }
    void SetLinkButtonsLook(LinkButton active) override {
      calls.push_back(active == LinkButton::LinkBtn ? "look linked" : "look unlinked");
    }
    void RefreshControls(int which) override {
      calls.push_back("refresh " + std::to_string(which));
    }
    void SetDeviceIdCaption(const std::string& text) override { calls.push_back("id " + text); }
    void SetUserLevelGroupEnabled(bool enabled) override {
      calls.push_back(enabled ? "group on" : "group off");
    }
    void ShowWriteError(const std::string& message) override {
      calls.push_back("error " + message);
    }
    std::vector<std::string> calls;
  };
  TForm2 status;
  MainRecord main;
  // The view is expected to send status text, progress and visibility to the status window and
  // everything else to the main window.
  StatusLinkView view(status, main);

  view.SetStatusText("下载数据...");
  view.SetStatusProgress(38);
  view.SetStatusVisible(true);
  EXPECT_EQ(status.LinkLabel()->text().toStdString(), "下载数据...");
  EXPECT_EQ(status.RzProgressStatus1()->value(), 38);
  EXPECT_TRUE(status.isVisible());
  EXPECT_TRUE(main.calls.empty());

  view.SetLinkLabel("设备已连接");
  view.SetLinkButtonsLook(LinkButton::UnLinkBtn);
  view.RefreshControls(20);
  view.SetDeviceIdCaption("5A3C9E17");
  view.SetUserLevelGroupEnabled(true);
  view.ShowWriteError("broken");
  EXPECT_EQ(main.calls, (std::vector<std::string>{"label 设备已连接", "look unlinked", "refresh 20",
                                                  "id 5A3C9E17", "group on", "error broken"}));
  // The main-window calls must leave the status label as it was.
  EXPECT_EQ(status.LinkLabel()->text().toStdString(), "下载数据...");
}

}  // namespace
}  // namespace fenwave
