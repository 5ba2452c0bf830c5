// The link buttons, the port search, the link actions and closing the main window.
#include <gtest/gtest.h>

#include <functional>

#include "support/LinkHarness.h"

namespace fenwave {
namespace {

using fakes::LinkHarness;

// Whole requests are compared byte for byte with the fake port's write log: the search probe, the
// goodbye, and the first request of the full read.
const Bytes kConnectRequest = {0xFC, 0xB1, 0x06, 0xA7, 0x09, 0x30, 0x11, 0x00, 0x5C};
const Bytes kDisconnectRequest = {0xFC, 0xB1, 0x06, 0xA7, 0x09, 0x30, 0xAA, 0x00, 0x37};
const Bytes kReadModule0 = {0xFC, 0xB1, 0x06, 0xA0, 0x09, 0x10, 0x00, 0x00, 0x04};

// The search moves in one-second steps. Nothing opens before 1000 ms, and each step closes the
// previous port and probes the next. The step after an answer starts the full read instead of
// another probe. At that point the text changes from searching to connecting, Timer1 stops and
// Timer2 takes over. The link stays NotReady until the read ends.
TEST(LinkSearch, TwoPortsWithTheDeviceOnTheSecond) {
  LinkHarness h;
  h.answers.port = "COM2";
  h.UseAnsweringDevice();
  h.link.SetPortList({"COM1", "COM2"});
  h.link.LinkBtnClick(LinkButton::LinkBtn);
  EXPECT_EQ(h.link.LinkStatusText(), "设备搜索...");
  EXPECT_EQ(h.view.statusText, "设备搜索...");
  EXPECT_TRUE(h.view.statusVisible);
  EXPECT_EQ(h.view.progress.back(), 0);
  EXPECT_EQ(h.view.linkLook.back(), LinkButton::LinkBtn);

  h.Advance(999);
  EXPECT_TRUE(h.port.OpenAttempts().empty());
  h.Advance(1);  // 1 s: the first port is opened and asked
  EXPECT_EQ(h.port.OpenAttempts(), (std::vector<std::string>{"COM1"}));
  EXPECT_EQ(h.port.Writes(), (std::vector<Bytes>{kConnectRequest}));

  h.Advance(1000);  // 2 s: closed again, the second one tried; it answers
  EXPECT_EQ(h.port.CloseCount(), 1);
  EXPECT_EQ(h.port.Name(), "COM2");
  EXPECT_EQ(h.port.Writes(), (std::vector<Bytes>{kConnectRequest, kConnectRequest}));
  // One more millisecond lets the device on COM2 answer, which sets HandshakeSeen while the status
  // text stays unchanged.
  h.Advance(1);
  EXPECT_TRUE(h.link.HandshakeSeen());
  EXPECT_EQ(h.link.LinkStatusText(), "设备搜索...");

  h.Advance(998);
  EXPECT_EQ(h.port.Writes().size(), 2u);
  h.Advance(1);  // 3 s: the full read starts
  EXPECT_EQ(h.link.LinkStatusText(), "连接中...");
  EXPECT_EQ(h.port.Writes().back(), kReadModule0);
  EXPECT_FALSE(h.timers.IsRunning(LinkTimer::Timer1));
  EXPECT_TRUE(h.timers.IsRunning(LinkTimer::Timer2));
  EXPECT_EQ(h.link.State(), LinkState::NotReady);
}

// Each row gives the second at which the failure box appears. An empty list fails at 1 s.
// Otherwise each port takes a second and one empty try follows, so one port fails at 3 s and two
// ports at 4 s.
TEST(LinkSearch, FailsAfterEveryPortAndOneEmptyTry) {
  struct Case {
    const char* name;
    std::vector<std::string> ports;
    int failsAtSecond;
  };
  const Case cases[] = {
      {"empty list", {}, 1},
      {"one silent port", {"COM1"}, 3},
      {"two silent ports", {"COM1", "COM2"}, 4},
  };
  for (const Case& c : cases) {
    LinkHarness h;
    h.link.SetPortList(c.ports);
    h.link.LinkBtnClick(LinkButton::LinkBtn);
    h.Advance(1000 * c.failsAtSecond - 1);
    EXPECT_TRUE(h.dialogs.ShownBoxes().empty()) << c.name;
    h.Advance(1);
    ASSERT_EQ(h.dialogs.ShownBoxes().size(), 1u) << c.name;
    const auto& box = h.dialogs.ShownBoxes()[0];
    EXPECT_EQ(box.caption, "提示");
    EXPECT_EQ(box.text, "连接失败!");
    EXPECT_EQ(box.owner, DialogOwner::StatusWindow);  // the status window was showing
    // The box appears while the status window is still showing, and the window is hidden only
    // afterwards.
    EXPECT_FALSE(h.view.statusVisible);
    EXPECT_EQ(h.view.statusText, "设备未连接");
    EXPECT_EQ(h.view.linkLook.back(), LinkButton::UnLinkBtn);
    EXPECT_FALSE(h.timers.IsRunning(LinkTimer::Timer1));
    EXPECT_EQ(h.port.OpenAttempts(), c.ports) << c.name;
  }
}

// A port that refuses to open gets no probe, so the only probe written is the one to COM2,
// followed by the read request.
TEST(LinkSearch, APortThatCannotBeOpenedIsSkipped) {
  LinkHarness h;
  h.answers.port = "COM2";
  h.UseAnsweringDevice();
  h.port.RefuseName("COM1");
  h.link.SetPortList({"COM1", "COM2"});
  h.link.LinkBtnClick(LinkButton::LinkBtn);
  h.Advance(3000);
  EXPECT_EQ(h.port.Writes(), (std::vector<Bytes>{kConnectRequest, kReadModule0}));
  EXPECT_EQ(h.link.LinkStatusText(), "连接中...");
}

// blockValue makes the device return 1 only for module 0 entry 1, and onRefresh records BankSelect
// at the moment of the single refresh. Seeing 1 there proves the device's bank reached the model
// before the view refreshed.
TEST(LinkSearch, ConnectedLinkGoesReadyWithTheBankOfTheDeviceBeforeTheRefresh) {
  LinkHarness h;
  h.answers.blockValue = [](int m, int e) { return static_cast<std::uint16_t>(m == 0 && e == 1); };
  int bankAtRefresh = -1;
  h.view.onRefresh = [&](int) { bankAtRefresh = h.model.BankSelect(); };
  h.ConnectQuietly();
  EXPECT_EQ(h.link.State(), LinkState::Ready);
  EXPECT_EQ(h.view.refreshes, (std::vector<int>{20}));
  EXPECT_EQ(bankAtRefresh, 1);
  EXPECT_EQ(h.link.LinkStatusText(), "设备已连接");
  EXPECT_EQ(h.view.statusText, "设备已连接");
  EXPECT_EQ(h.view.progress.back(), 100);
  EXPECT_FALSE(h.view.statusVisible);
  EXPECT_EQ(h.view.linkLook.back(), LinkButton::LinkBtn);
  EXPECT_TRUE(h.timers.IsRunning(LinkTimer::HoldTimer));
  EXPECT_FALSE(h.timers.IsRunning(LinkTimer::Timer2));
}

// Pressing LinkBtn while Ready stops HoldTimer at once. The state stays Ready through the first
// probe and drops only when the full read starts.
TEST(LinkSearch, LinkBtnWhileConnectedSearchesAgainAndStaysReadyUntilAPortAnswers) {
  LinkHarness h;
  h.ConnectQuietly();
  h.UseAnsweringDevice();
  h.link.LinkBtnClick(LinkButton::LinkBtn);
  EXPECT_FALSE(h.timers.IsRunning(LinkTimer::HoldTimer));
  h.Advance(1000);
  EXPECT_EQ(h.port.OpenAttempts().back(), "COM1");
  EXPECT_EQ(h.link.State(), LinkState::Ready);
  h.Advance(1000);
  EXPECT_EQ(h.link.State(), LinkState::NotReady);
  EXPECT_EQ(h.link.LinkStatusText(), "连接中...");
}

TEST(LinkSearch, AFailedSearchFromAConnectedLinkLeavesItNotReady) {
  LinkHarness h;
  h.ConnectQuietly();
  h.link.LinkBtnClick(LinkButton::LinkBtn);
  h.Advance(3000);  // COM1 stays silent, one empty try, then the failure
  ASSERT_EQ(h.link.LinkStatusText(), "设备未连接");
  EXPECT_EQ(h.link.State(), LinkState::NotReady);
  h.port.ClearWrites();
  // The link is NotReady, so the value is only stored: nothing is written even after 12 s.
  h.link.SendParameter(0x0500, 7);
  h.Advance(12000);
  EXPECT_TRUE(h.port.Writes().empty());
  EXPECT_EQ(h.model.Value(0x0500), 7);
}

// The port reports that its device went away (cable pulled): the port is closed at once and the
// link ends with its usual message without waiting for the timeouts; LinkBtn finds the device
// again once it is back.
TEST(PortLost, EndsTheLinkAtOnceAndLinkBtnReconnects) {
  // reach brings a fresh harness into one state before the cable is pulled. Connected and saving
  // expect the lost-link text, reading expects the plain failure text, and an interrupted upload
  // expects a longer failure text.
  struct Case {
    const char* name;
    std::function<void(LinkHarness&)> reach;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"connected", [](LinkHarness& h) { h.ConnectQuietly(); }, {"已断开连接!"}},
      {"saving",
       [](LinkHarness& h) {
         h.ConnectQuietly();
         h.link.SendParameter(0x090C, 1);
         h.Ack();
         h.Advance(20);
         // The yes answer is set before the save button is pressed. The boxes are then cleared so
         // only the unplug's box is counted.
         h.dialogs.Answer(true);
         h.link.RzBmpButton121Click(ModeButton::Save, 0, "1-", "X");
         h.dialogs.Clear();
       },
       {"已断开连接!"}},
      {"reading",
       [](LinkHarness& h) {
         h.link.SetPortList({"COM1"});
         h.UseAnsweringDevice();
         h.link.LinkBtnClick(LinkButton::LinkBtn);
         // Steps one millisecond at a time until the full read reaches step 3, so the cable is
         // pulled in the middle of the read.
         while (h.link.StepIndex() < 3)
           h.Advance(1);
       },
       {"连接失败!"}},
      {"uploading",
       [](LinkHarness& h) {
         h.ConnectQuietly();
         h.UseAnsweringDevice();
         h.link.RunLinkAction(6);
         h.Advance(250);
       },
       {"连接失败!"
        "\n\n备份未能完整写入设备，设备中可能同时存有旧设置和新设置。请重新联机后再次载入该备"
        "份。"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkHarness h;
    c.reach(h);
    h.port.ClearWrites();
    h.port.Unplug();
    EXPECT_FALSE(h.port.IsOpen());
    EXPECT_EQ(h.dialogs.Texts(), c.boxes);
    EXPECT_EQ(h.link.State(), LinkState::NotReady);
    EXPECT_EQ(h.link.LinkStatusText(), "设备未连接");
    EXPECT_EQ(h.view.linkLook.back(), LinkButton::UnLinkBtn);
    for (const LinkTimer t : {LinkTimer::Timer1, LinkTimer::Timer2, LinkTimer::HoldTimer})
      EXPECT_FALSE(h.timers.IsRunning(t));
    // This runs past the 12 s silence after which a connected link reports loss. No further box or
    // write may follow.
    h.Advance(15000);
    EXPECT_EQ(h.dialogs.Texts(), c.boxes);  // nothing more to say
    EXPECT_TRUE(h.port.Writes().empty());

    h.UseAnsweringDevice();
    h.link.LinkBtnClick(LinkButton::LinkBtn);
    for (int ms = 0; ms < 20000 && h.link.State() != LinkState::Ready; ms += 10)
      h.Advance(10);
    EXPECT_EQ(h.link.State(), LinkState::Ready);
    EXPECT_EQ(h.link.LinkStatusText(), "设备已连接");
  }
}

// Losing the port mid-search shows no box and keeps Timer1 running, so COM2 is still probed and
// the read has begun by 3 s.
TEST(PortLost, WhileSearchingTheSearchGoesOnWithTheNextPort) {
  LinkHarness h;
  h.answers.port = "COM2";
  h.UseAnsweringDevice();
  h.link.SetPortList({"COM1", "COM2"});
  h.link.LinkBtnClick(LinkButton::LinkBtn);
  h.Advance(1000);  // COM1 is open and asked
  h.port.Unplug();
  EXPECT_TRUE(h.dialogs.ShownBoxes().empty());
  EXPECT_TRUE(h.timers.IsRunning(LinkTimer::Timer1));
  h.Advance(2000);
  EXPECT_EQ(h.link.LinkStatusText(), "连接中...");
}

// Refused ports are listed grouped by reason, in this order: no permission (with the dialout
// hint), in use, not present, and other (with the error text given to RefuseName). Ports that open
// but stay silent go unnamed. Seven permission failures show six names plus the total.
TEST(LinkSearch, AFailedSearchSaysWhichPortsCouldNotBeOpenedAndWhy) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, OpenFailure>> refused;  // the rest open but stay silent
    std::vector<std::string> ports;
    std::string text;
  };
  const Case cases[] = {
      {"every reason",
       {{"ttyUSB0", OpenFailure::PermissionDenied},
        {"ttyUSB1", OpenFailure::PermissionDenied},
        {"ttyS1", OpenFailure::InUse},
        {"ttyACM0", OpenFailure::NotPresent},
        {"COM7", OpenFailure::Other}},
       {"COM7", "ttyACM0", "ttyS0", "ttyS1", "ttyUSB0", "ttyUSB1"},
       "连接失败!\n\n"
       "没有权限使用串口 ttyUSB0、ttyUSB1。请把当前用户加入 dialout 组（例如执行 sudo usermod -a "
       "-G dialout $USER），重新登录后再试。\n"
       "串口 ttyS1 正被其他程序使用，请先关闭那个程序。\n"
       "串口 ttyACM0 不存在或已被拔出。\n"
       "串口 COM7 无法打开：Unknown error"},
      {"many ports without permission",
       {{"p1", OpenFailure::PermissionDenied},
        {"p2", OpenFailure::PermissionDenied},
        {"p3", OpenFailure::PermissionDenied},
        {"p4", OpenFailure::PermissionDenied},
        {"p5", OpenFailure::PermissionDenied},
        {"p6", OpenFailure::PermissionDenied},
        {"p7", OpenFailure::PermissionDenied}},
       {"p1", "p2", "p3", "p4", "p5", "p6", "p7"},
       "连接失败!\n\n"
       "没有权限使用串口 p1、p2、p3、p4、p5、p6 等 7 个。请把当前用户加入 dialout 组（例如执行 "
       "sudo usermod -a -G dialout $USER），重新登录后再试。"},
      {"every port opened", {}, {"ttyS0"}, "连接失败!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkHarness h;
    for (const auto& [name, reason] : c.refused)
      h.port.RefuseName(name, reason, "Unknown error");
    h.link.SetPortList(c.ports);
    h.link.LinkBtnClick(LinkButton::LinkBtn);
    // Each port takes a second and the empty try adds one more, so the box is due only in the
    // following second.
    h.Advance(1000 * static_cast<int>(c.ports.size() + 1));
    EXPECT_TRUE(h.dialogs.ShownBoxes().empty());  // silent while it searches
    h.Advance(1000);
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(h.port.OpenAttempts(), c.ports);

    // The next search starts with a clean slate.
    h.dialogs.Clear();
    // A later search with no ports gives the plain text, so refusal reasons are not carried over
    // from the earlier search.
    h.link.SetPortList({});
    h.link.LinkBtnClick(LinkButton::LinkBtn);
    h.Advance(1000);
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"连接失败!"});
  }
}

// The port source is queried on every press. The first press sees only ttyS0 and fails; the second
// also sees ttyUSB0 and connects, which makes three open attempts in all.
TEST(LinkSearch, LinkBtnReadsThePortsPresentEachTimeItIsPressed) {
  LinkHarness h;
  h.answers.port = "ttyUSB0";
  h.UseAnsweringDevice();
  int presses = 0;
  // The adapter is plugged in between the two presses.
  h.link.SetPortSource([&] {
    return ++presses == 1 ? std::vector<std::string>{"ttyS0"}
                          : std::vector<std::string>{"ttyS0", "ttyUSB0"};
  });
  h.link.LinkBtnClick(LinkButton::LinkBtn);
  h.Advance(3000);
  EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"连接失败!"});
  h.link.LinkBtnClick(LinkButton::LinkBtn);
  for (int ms = 0; ms < 20000 && h.link.State() != LinkState::Ready; ms += 10)
    h.Advance(10);
  EXPECT_EQ(h.link.State(), LinkState::Ready);
  EXPECT_EQ(h.link.PortList(), (std::vector<std::string>{"ttyS0", "ttyUSB0"}));
  EXPECT_EQ(h.port.OpenAttempts(), (std::vector<std::string>{"ttyS0", "ttyS0", "ttyUSB0"}));
}

// UnLinkBtn while Ready writes one goodbye and keeps the port open. After that, SendParameter only
// updates the model.
TEST(LinkButtons, UnLinkWhileConnectedSaysGoodbyeOnceAndKeepsThePortOpen) {
  LinkHarness h;
  h.ConnectQuietly();
  h.link.LinkBtnClick(LinkButton::UnLinkBtn);
  EXPECT_EQ(h.port.Writes(), (std::vector<Bytes>{kDisconnectRequest}));
  EXPECT_TRUE(h.port.IsOpen());
  EXPECT_EQ(h.link.State(), LinkState::NotReady);
  EXPECT_EQ(h.link.LinkStatusText(), "设备未连接");
  EXPECT_EQ(h.view.linkLook.back(), LinkButton::UnLinkBtn);
  EXPECT_FALSE(h.view.statusVisible);
  h.Advance(5000);
  EXPECT_EQ(h.port.Writes().size(), 1u);  // no keep-alive follows

  h.link.SendParameter(0x0500, 3);  // not sent, only stored
  EXPECT_EQ(h.port.Writes().size(), 1u);
  EXPECT_EQ(h.model.Value(0x0500), 3);
}

// A goodbye is written on close only when connected. A link that is only searching writes nothing,
// even with COM1 open.
TEST(LinkButtons, ClosingTheMainWindowSaysGoodbyeOnlyWhenConnected) {
  LinkHarness connected;
  connected.ConnectQuietly();
  connected.link.FormCloseQuery();
  EXPECT_EQ(connected.port.Writes(), (std::vector<Bytes>{kDisconnectRequest}));

  LinkHarness searching;
  searching.link.SetPortList({"COM1"});
  searching.link.LinkBtnClick(LinkButton::LinkBtn);
  searching.Advance(1000);
  searching.port.ClearWrites();
  searching.link.FormCloseQuery();
  EXPECT_TRUE(searching.port.Writes().empty());
}

// The port is open but the link never reached Ready, so action 6 writes nothing and Timer2 never
// starts.
TEST(LinkActions, UploadRunsOnlyOnAReadyLink) {
  LinkHarness h;
  ASSERT_TRUE(h.port.Open("COM1"));
  h.link.RunLinkAction(6);
  EXPECT_TRUE(h.port.Writes().empty());
  EXPECT_FALSE(h.timers.IsRunning(LinkTimer::Timer2));
  EXPECT_EQ(h.link.LinkStatusText(), "设备未连接");
}

// With sends suppressed the device stays silent until the loss is reported. A connected link has
// its status window hidden, so the main window owns the box, and the suppression flag is cleared.
TEST(LinkActions, LostLinkMessageIsOwnedByTheMainWindow) {
  LinkHarness h;
  h.ConnectQuietly();
  h.link.SetSendSuppressed(true);
  h.Advance(12100);  // the device stays silent
  ASSERT_EQ(h.dialogs.ShownBoxes().size(), 1u);
  EXPECT_EQ(h.dialogs.ShownBoxes()[0].text, "已断开连接!");
  EXPECT_EQ(h.dialogs.ShownBoxes()[0].owner, DialogOwner::MainWindow);
  EXPECT_FALSE(h.link.SendSuppressed());
  EXPECT_EQ(h.view.statusText, "设备未连接");
}

}  // namespace
}  // namespace fenwave
