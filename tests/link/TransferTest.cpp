// The transfer sequencer: the full read, the reload after a mode recall and the upload.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

#include "support/LinkHarness.h"

namespace fenwave {
namespace {

using fakes::AnswerOf;
using fakes::LinkHarness;

// A written frame as its type byte, address and payload. The defaulted equality lets whole request
// vectors be compared.
struct Request {
  std::uint8_t type;
  ParamAddress address;
  Bytes payload;
  bool operator==(const Request&) const = default;
};

// Byte 3 is the type and bytes 4 and 5 are the address, high byte first. The payload runs from
// byte 6 up to, but not including, the last byte. For example, FC B1 06 A7 09 02 04 00 03 gives
// {0xA7, 0x0902, {0x04, 0x00}}. at() throws on a frame shorter than six bytes.
Request RequestOf(const Bytes& frame) {
  return {frame.at(3), frame.at(4) * 256 + frame.at(5), Bytes(frame.begin() + 6, frame.end() - 1)};
}

std::vector<Request> RequestsOf(const std::vector<Bytes>& writes) {
  std::vector<Request> requests;
  for (const Bytes& w : writes)
    requests.push_back(RequestOf(w));
  return requests;
}

// The order the full read must follow: 9 module reads at 0x0910, 15 name reads at 0x0900, 14 reads
// from 0x0901 to 0x090E, 3 from 0x0920 to 0x0922, then 0x0940. That makes 42 requests.
std::vector<Request> FullReadRequests() {
  std::vector<Request> requests;
  for (std::uint8_t m = 0; m <= 8; ++m)
    requests.push_back({0xA0, 0x0910, {m, 0x00}});
  for (std::uint8_t k = 0; k <= 14; ++k)
    requests.push_back({0xA0, 0x0900, {k, 0x00}});
  for (ParamAddress a = 0x0901; a <= 0x090E; ++a)
    requests.push_back({0xA0, a, {}});
  for (ParamAddress a = 0x0920; a <= 0x0922; ++a)
    requests.push_back({0xA0, a, {}});
  requests.push_back({0xA0, 0x0940, {}});
  return requests;
}

// The check sums byte 0 and bytes 3 through the second-to-last, skipping bytes 1, 2 and the check
// itself. It keeps the low 8 bits and XORs them with 0xB1. For FC B1 06 A7 09 02 04 00 the sum is
// 0x1B2, and 0xB2 ^ 0xB1 = 0x03.
std::uint8_t CheckOf(const Bytes& frame) {
  unsigned sum = frame[0];
  for (std::size_t i = 3; i + 1 < frame.size(); ++i)
    sum += frame[i];
  return static_cast<std::uint8_t>((sum & 0xFF) ^ 0xB1);
}

// LinkBtn with one port whose device answers through `respond`; the full read starts at 2 s.
void StartSearch(LinkHarness& h, fakes::FakeSerialPort::Responder respond) {
  h.link.SetPortList({"COM1"});
  // The responder is set before the click, so the search frame is already answered.
  h.port.SetResponder(std::move(respond));
  h.link.LinkBtnClick(LinkButton::LinkBtn);
}

// A device whose answers leave late: `plan` gives, for each frame written, the answer and
// how many milliseconds after the frame it arrives.
class LateDevice {
 public:
  struct Answer {
    int delayMs;
    Bytes bytes;
  };
  using Plan = std::function<std::vector<Answer>(const Bytes& written)>;

  // The responder answers nothing at once. It queues each planned answer with its due time, Now()
  // plus the delay. It holds this, so the LateDevice must stay alive as long as the port may
  // write.
  LateDevice(LinkHarness& h, Plan plan) : m_H(h), m_Plan(std::move(plan)) {
    h.port.SetResponder([this](const std::string&, const Bytes& written) {
      for (Answer& a : m_Plan(written))
        m_Due.push_back({m_H.timers.Now() + a.delayMs, std::move(a.bytes)});
      return Bytes{};
    });
  }
  // Lets time pass, the answers arriving when they are due, in order.
  void Advance(int milliseconds) {
    // Time moves one millisecond at a time, so an answer lands on its own millisecond. Only the
    // queue's front is checked, so an answer waits behind any earlier-queued answer that is due
    // later.
    for (int i = 0; i < milliseconds; ++i) {
      m_H.Advance(1);
      while (!m_Due.empty() && m_Due.front().due <= m_H.timers.Now()) {
        const Bytes bytes = std::move(m_Due.front().bytes);
        m_Due.pop_front();
        m_H.Feed(bytes);
      }
    }
  }
  // Steps until done() holds or the limit is spent. The final done() also reports a condition met
  // on the last millisecond.
  template <class Done> bool AdvanceUntil(Done done, int milliseconds) {
    for (int ms = 0; ms < milliseconds && !done(); ++ms)
      Advance(1);
    return done();
  }

 private:
  struct Due {
    // An absolute time on the harness clock, in milliseconds.
    long due;
    Bytes bytes;
  };
  LinkHarness& m_H;
  Plan m_Plan;
  std::deque<Due> m_Due;
};

// 0xA0 is the type of every entry in FullReadRequests.
bool IsRead(const Bytes& frame) {
  return frame.at(3) == 0xA0;
}

TEST(Transfer, FullReadIssuesTheFortyTwoRequestsInOrderEvenWhenRepliesFailTheirCheck) {
  for (const bool corrupt : {false, true}) {
    LinkHarness h;
    StartSearch(h, [&](const std::string&, const Bytes& written) {
      Bytes answer = AnswerOf(h.answers, written);
      // XOR with 0x5A flips bits of the last byte, the check, so every reply fails CheckOf. Empty
      // replies are left alone.
      if (corrupt && answer.size() > 2) answer.back() ^= 0x5A;
      return answer;
    });
    // With the 42nd request at 2000 + 41 × 100 = 6100 ms, Ready is due at 6200 ms and not a
    // millisecond sooner.
    h.Advance(6199);  // request k goes out at 2 s + (k − 1) × 100 ms
    EXPECT_EQ(h.link.State(), LinkState::NotReady);
    h.Advance(1);
    ASSERT_EQ(h.link.State(), LinkState::Ready) << corrupt;
    const std::vector<Request> requests = RequestsOf(h.port.Writes());
    // The first write is the search frame, so the 42 read requests follow it.
    ASSERT_EQ(requests.size(), 43u);
    EXPECT_EQ(std::vector<Request>(requests.begin() + 1, requests.end()), FullReadRequests());
    EXPECT_EQ(h.view.refreshes, (std::vector<int>{20}));

    // The expected values follow module × 100 + element, so module 8 element 52 gives 852. They
    // hold even when every check fails.
    EXPECT_EQ(h.model.DeviceValue(0, 105), 105);
    EXPECT_EQ(h.model.DeviceValue(8, 52), 852);
    EXPECT_EQ(h.model.DeviceValue(9, 33), 933);
    EXPECT_EQ(h.link.ModeNames()[0], "MODE0");
    EXPECT_EQ(h.link.ModeNames()[14], "MODE14");
    // Only 15 names, 0 to 14, are read, so slot 15 stays empty.
    EXPECT_EQ(h.link.ModeNames()[15], "");
    EXPECT_EQ(h.link.SystemPassword(), "123456");
    EXPECT_EQ(h.link.KeypadPassword(), "9876");
    EXPECT_EQ(h.view.deviceIdCaption, "12AB00FF");
    EXPECT_EQ(h.link.ModeNameIndex(), 0);

    std::size_t mismatches = 0;
    for (const std::string& line : h.link.Memo2().Lines()) {
      if (line.rfind("校验数据匹配不一致:", 0) == 0) ++mismatches;
    }
    // Each of the 42 bad replies adds exactly one mismatch line to Memo2.
    EXPECT_EQ(mismatches, corrupt ? 42u : 0u);
  }
}

TEST(Transfer, ModeNamesAreCutAtTwentyAndBytesPast0x5FShowAsQuestionMarks) {
  LinkHarness h;
  // Name 0 has 25 bytes and is cut to 20. Each byte shows as byte + 0x20: 0x00 as a space, 0x5F as
  // 0x7F, and 0x60 and 0xFF as '?'.
  h.answers.modeNamePayload = [](int k) -> Bytes {
    if (k == 0) {
      Bytes payload;
      for (std::uint8_t b = 0x21; b < 0x21 + 25; ++b)
        payload.push_back(b);
      return payload;
    }
    if (k == 1) return {0x21, 0x22};
    return {0x60, 0xFF, 0x00, 0x5F};
  };
  h.ConnectQuietly();
  EXPECT_EQ(h.link.ModeNames()[0], "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(h.link.ModeNames()[1], "AB");
  EXPECT_EQ(h.link.ModeNames()[2], "?? \x7F");
}

TEST(Transfer, ProgressShowsStepIndexOverStepCountWithHalvesToEven) {
  LinkHarness h;
  h.ConnectQuietly();
  h.UseAnsweringDevice();
  h.view.progress.clear();
  h.link.SendParameter(0x0902, 4);  // mode recall: the reload of modules 0..8 follows
  // Checksum: 0xFC + 0xA7 + 0x09 + 0x02 + 0x04 = 0x1B2, and 0xB2 ^ 0xB1 = 0x03.
  EXPECT_EQ(h.port.Writes()[0], (Bytes{0xFC, 0xB1, 0x06, 0xA7, 0x09, 0x02, 0x04, 0x00, 0x03}));
  EXPECT_EQ(h.link.LinkStatusText(), "加载中...");
  EXPECT_EQ(h.link.State(), LinkState::NotReady);
  h.Advance(2000);
  std::vector<int> shown;
  for (const int p : h.view.progress) {
    if (shown.empty() || shown.back() != p) shown.push_back(p);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 12, 25, 38, 50, 62, 75, 88, 100}));
}

TEST(Transfer, AReloadCompletesOnTheReplyToModule8WithoutAskingForNames) {
  LinkHarness h;
  h.ConnectQuietly();
  h.UseAnsweringDevice();
  h.link.SendParameter(0x0902, 4);
  h.Advance(1100);
  ASSERT_EQ(h.link.State(), LinkState::Ready);
  EXPECT_EQ(h.link.LinkStatusText(), "设备已连接");
  std::vector<Request> expected = {{0xA7, 0x0902, {0x04, 0x00}}};
  for (std::uint8_t m = 0; m <= 8; ++m)
    expected.push_back({0xA0, 0x0910, {m, 0x00}});
  // The reload writes the recall and then only the 9 module reads, with no name or setting
  // requests.
  EXPECT_EQ(RequestsOf(h.port.Writes()), expected);
  EXPECT_EQ(h.view.refreshes, (std::vector<int>{20, 20}));
}

TEST(Transfer, NoAnswerToStep0RepeatsItAfter1100msAndFails10sLater) {
  LinkHarness h;
  h.answers.answerReads = false;
  StartSearch(h, [&](const std::string&, const Bytes& w) { return AnswerOf(h.answers, w); });
  // The checksum is 0xFC + 0xA0 + 0x09 + 0x10 = 0x1B5, and 0xB5 ^ 0xB1 = 0x04.
  const Bytes readModule0 = {0xFC, 0xB1, 0x06, 0xA0, 0x09, 0x10, 0x00, 0x00, 0x04};
  // Step 0 goes at 2 s and is repeated at 2000 + 1100 = 3100 ms.
  h.Advance(3099);
  EXPECT_EQ(h.port.Writes().size(), 2u);
  h.Advance(1);
  ASSERT_EQ(h.port.Writes().size(), 3u);
  EXPECT_EQ(h.port.Writes()[2], readModule0);
  // The failure comes 10 s after the repeat, at 13100 ms, and no third copy is written.
  h.Advance(9999);
  EXPECT_TRUE(h.dialogs.ShownBoxes().empty());
  h.Advance(1);
  ASSERT_EQ(h.dialogs.Texts(), (std::vector<std::string>{"连接失败!"}));
  EXPECT_EQ(h.dialogs.ShownBoxes()[0].owner, DialogOwner::StatusWindow);
  EXPECT_FALSE(h.timers.IsRunning(LinkTimer::Timer2));
  EXPECT_FALSE(h.view.statusVisible);
  EXPECT_EQ(h.link.LinkStatusText(), "设备未连接");
  EXPECT_EQ(h.port.Writes().size(), 3u);
}

TEST(Transfer, NoAnswerToALaterStepIsNotRepeatedAndFailsAbout11sLater) {
  LinkHarness h;
  StartSearch(h, [&](const std::string&, const Bytes& w) {
    if (w.at(5) == 0x10 && w.at(6) == 5) return Bytes{};  // module 5 stays unanswered
    return AnswerOf(h.answers, w);
  });
  // The request for module 5 goes out at 2000 + 5 × 100 = 2500 ms. The failure is due 11100 ms
  // later, at 13600 ms, with no repeat.
  h.Advance(2500);  // the request for module 5 goes out at 2.5 s
  ASSERT_EQ(RequestOf(h.port.Writes().back()), (Request{0xA0, 0x0910, {0x05, 0x00}}));
  const std::size_t written = h.port.Writes().size();
  h.Advance(11099);
  EXPECT_TRUE(h.dialogs.ShownBoxes().empty());
  h.Advance(1);
  EXPECT_EQ(h.dialogs.Texts(), (std::vector<std::string>{"连接失败!"}));
  EXPECT_EQ(h.port.Writes().size(), written);
}

TEST(Transfer, AReadIgnoresAcknowledgementsAndStillTimesOut) {
  LinkHarness h;
  ASSERT_TRUE(h.port.Open("COM1"));
  // The read starts straight after Open, without a search, so its first write is step 0.
  h.link.RunLinkAction(2);
  ASSERT_EQ(h.port.Writes().size(), 1u);
  // The 110 rounds cover 11 s. Acknowledgements never move step 0 on, and they do not postpone the
  // failure.
  for (int i = 0; i < 110; ++i) {
    h.Ack();
    h.Advance(100);
    ASSERT_EQ(h.link.StepIndex(), 0);
    ASSERT_TRUE(h.dialogs.ShownBoxes().empty()) << i;
  }
  // The failure lands at 11.1 s, the 1.1 s repeat plus 10 s.
  h.Advance(100);
  EXPECT_EQ(h.dialogs.Texts(), (std::vector<std::string>{"连接失败!"}));
  EXPECT_EQ(h.port.Writes().size(), 2u);  // step 0 and its one repeat
}

TEST(Transfer, AReplyCutShortDoesNotSpoilTheAnswerToTheRepeatedRequest) {
  LinkHarness h;
  bool cut = false;
  StartSearch(h, [&](const std::string&, const Bytes& w) {
    Bytes answer = AnswerOf(h.answers, w);
    if (!cut && w.at(3) == 0xA0) {
      cut = true;
      // Only the first read reply, to step 0, is cut to half its length.
      answer.resize(answer.size() / 2);
    }
    return answer;
  });
  h.Advance(3300);  // the repeat at 3.1 s is answered in full
  const std::vector<Request> requests = RequestsOf(h.port.Writes());
  ASSERT_GE(requests.size(), 4u);
  // Writes 1 and 2 are step 0 and its repeat, so write 3 is module 1.
  EXPECT_EQ(requests[3], (Request{0xA0, 0x0910, {0x01, 0x00}}));
  // All 106 elements of module 0 hold the full reply's values, so nothing of the cut reply is left
  // behind.
  for (int e = 0; e < 106; ++e)
    ASSERT_EQ(h.model.DeviceValue(0, e), e) << e;
}

TEST(Transfer, UploadWritesModules0To8OnAcknowledgementsAndRefreshes) {
  LinkHarness h;
  h.ConnectQuietly();
  h.UseAnsweringDevice();
  ASSERT_TRUE(h.model.SetDeviceValue(0, 0, 0x0102));
  ASSERT_TRUE(h.model.SetDeviceValue(0, 105, 0x0304));
  ASSERT_TRUE(h.model.SetDeviceValue(8, 52, 0x0007));
  // Action 6 is the upload; its first block goes at once.
  h.link.RunLinkAction(6);
  EXPECT_EQ(h.link.LinkStatusText(), "下载数据...");
  EXPECT_EQ(h.link.State(), LinkState::NotReady);

  const Bytes& block0 = h.port.Writes().at(0);
  ASSERT_EQ(block0.size(), 221u);
  EXPECT_EQ(Bytes(block0.begin(), block0.begin() + 10),
            (Bytes{0xFC, 0xB1, 0xDA, 0xA7, 0x09, 0x0F, 0x00, 0x00, 0x02, 0x01}));
  EXPECT_EQ(block0[218], 0x04);
  EXPECT_EQ(block0[219], 0x03);
  EXPECT_EQ(block0[220], CheckOf(block0));

  h.Advance(899);
  EXPECT_EQ(h.link.State(), LinkState::NotReady);
  h.Advance(1);
  EXPECT_EQ(h.link.State(), LinkState::Ready);
  // Byte 6 of each block is its module number. Module 8 element 52 lies at 8 + 2 × 52 = 112.
  const std::size_t sizes[] = {221, 167, 167, 65, 25, 119, 95, 115, 115};
  ASSERT_EQ(h.port.Writes().size(), 9u);
  for (std::size_t m = 0; m < 9; ++m) {
    EXPECT_EQ(h.port.Writes()[m].size(), sizes[m]) << m;
    EXPECT_EQ(h.port.Writes()[m][6], m);
  }
  EXPECT_EQ(h.port.Writes()[8][112], 0x07);
  EXPECT_EQ(h.view.refreshes.size(), 2u);
}

TEST(Transfer, AnUploadAdvancesOnlyOnAcknowledgements) {
  LinkHarness h;
  h.ConnectQuietly();
  h.link.RunLinkAction(6);
  h.Advance(300);
  EXPECT_EQ(h.port.Writes().size(), 1u);
  // A data reply is no answer to a block: the block may never have reached the device.
  h.Feed({0xFC, 0xB1, 0x06, 0xA7, 0x04, 0x07, 0x34, 0x12, 0x45});
  h.Advance(100);
  EXPECT_EQ(h.port.Writes().size(), 1u);
  EXPECT_EQ(h.model.DeviceValue(4, 7), 0x1234);
  h.Ack();
  h.Advance(100);
  ASSERT_EQ(h.port.Writes().size(), 2u);
  // The acknowledgement sends block 1.
  EXPECT_EQ(h.port.Writes()[1][6], 1);
}

// The device takes 1.2 s for its first reply, so step 0 is asked again and answered twice;
// then it works out each reply in 150 ms. The second copy arrives while step 1 waits.
TEST(Transfer, ASlowFirstReplyAnsweredTwiceLeavesEveryNameInItsPlace) {
  LinkHarness h;
  h.link.SetPortList({"COM1"});
  long lastReply = 0;
  int reads = 0;
  // Writes that are not reads are answered at once. The first read reply takes 1200 ms and later
  // ones 150 ms, and each reply is kept at least 150 ms after the last, so replies never overlap.
  LateDevice device(h, [&](const Bytes& w) {
    if (!IsRead(w)) return std::vector<LateDevice::Answer>{{0, AnswerOf(h.answers, w)}};
    const long now = h.timers.Now();
    const long due = std::max(now + (++reads == 1 ? 1200 : 150), lastReply + 150);
    lastReply = due;
    return std::vector<LateDevice::Answer>{{static_cast<int>(due - now), AnswerOf(h.answers, w)}};
  });
  h.link.LinkBtnClick(LinkButton::LinkBtn);
  ASSERT_TRUE(device.AdvanceUntil([&] { return h.link.State() == LinkState::Ready; }, 30000))
      << h.link.LinkStatusText();
  std::vector<Request> requests = RequestsOf(h.port.Writes());
  // The 44 writes are the search, step 0, its repeat and the 41 later steps.
  ASSERT_EQ(requests.size(), 44u);
  EXPECT_EQ(requests[1], requests[2]);  // step 0 and its repeat
  requests.erase(requests.begin(), requests.begin() + 2);
  EXPECT_EQ(requests, FullReadRequests());
  for (int k = 0; k < 15; ++k)
    EXPECT_EQ(h.link.ModeNames()[static_cast<std::size_t>(k)], "MODE" + std::to_string(k));
  EXPECT_EQ(h.link.SystemPassword(), "123456");
  EXPECT_EQ(h.view.deviceIdCaption, "12AB00FF");
  EXPECT_TRUE(h.dialogs.ShownBoxes().empty());
}

// Before each answer a copy of the previous reply arrives, a tick ahead of the right one: it is
// applied like any reply, but only the answer to the request outstanding moves the read on.
// (Names carry no number, so the device here repeats no name.)
TEST(Transfer, OnlyTheReplyToTheRequestOutstandingMovesTheReadOn) {
  LinkHarness h;
  h.link.SetPortList({"COM1"});
  Bytes previous;
  // Before each read answer the previous reply is sent at once, and the right answer follows 150
  // ms later. Name replies at 0x0900 are never copied.
  LateDevice device(h, [&](const Bytes& w) {
    std::vector<LateDevice::Answer> answers;
    const Bytes answer = AnswerOf(h.answers, w);
    if (!IsRead(w)) return std::vector<LateDevice::Answer>{{0, answer}};
    if (!previous.empty() && !(previous[4] == 0x09 && previous[5] == 0x00)) {
      answers.push_back({0, previous});
    }
    answers.push_back({150, answer});
    previous = answer;
    return answers;
  });
  h.link.LinkBtnClick(LinkButton::LinkBtn);
  ASSERT_TRUE(device.AdvanceUntil([&] { return h.link.State() == LinkState::Ready; }, 30000));
  const std::vector<Request> requests = RequestsOf(h.port.Writes());
  EXPECT_EQ(std::vector<Request>(requests.begin() + 1, requests.end()), FullReadRequests());
  for (int k = 0; k < 15; ++k)
    EXPECT_EQ(h.link.ModeNames()[static_cast<std::size_t>(k)], "MODE" + std::to_string(k));
  EXPECT_EQ(h.link.SystemPassword(), "123456");
  EXPECT_EQ(h.link.KeypadPassword(), "9876");
  EXPECT_EQ(h.view.deviceIdCaption, "12AB00FF");
  EXPECT_EQ(h.model.DeviceValue(8, 52), 852);
  EXPECT_EQ(h.model.DeviceValue(9, 33), 933);
}

TEST(Transfer, AnAcknowledgementBetweenAReplyAndTheTickLeavesTheReplyCounted) {
  LinkHarness h;
  ASSERT_TRUE(h.port.Open("COM1"));
  h.link.RunLinkAction(2);
  // The reply arrives, then an acknowledgement, both before the next tick.
  h.Feed(AnswerOf(h.answers, h.port.Writes().at(0)));
  h.Ack();
  h.Advance(100);
  ASSERT_EQ(h.port.Writes().size(), 2u);
  // The tick sends module 1. Its checksum is 0xFC + 0xA0 + 0x09 + 0x10 + 0x01 = 0x1B6, and 0xB6 ^
  // 0xB1 = 0x07.
  EXPECT_EQ(h.port.Writes()[1], (Bytes{0xFC, 0xB1, 0x06, 0xA0, 0x09, 0x10, 0x01, 0x00, 0x07}));
}

// The reply to module 0 streams in one byte every 4 ms (876 ms in all): it is taken as long as
// bytes keep coming; a pause of 250 ms in the middle gives it up, and step 0 is asked again.
TEST(Transfer, AReplyIsTakenWhileItsBytesKeepComingAndGivenUpAfterASilence) {
  for (const int pauseMs : {0, 250}) {
    SCOPED_TRACE(pauseMs);
    LinkHarness h;
    ASSERT_TRUE(h.port.Open("COM1"));
    h.link.RunLinkAction(2);
    const Bytes reply = AnswerOf(h.answers, h.port.Writes().at(0));
    // 219 bytes at 4 ms apiece take 876 ms.
    ASSERT_EQ(reply.size(), 219u);
    for (std::size_t i = 0; i < reply.size(); ++i) {
      // The pause falls before byte 109. A 250 ms silence gives the reply up, and an empty pause
      // keeps it whole.
      if (i == reply.size() / 2) h.Advance(pauseMs);
      h.Feed({reply[i]});
      h.Advance(4);
    }
    h.Advance(100);
    const Bytes readModule0 = {0xFC, 0xB1, 0x06, 0xA0, 0x09, 0x10, 0x00, 0x00, 0x04};
    const Bytes readModule1 = {0xFC, 0xB1, 0x06, 0xA0, 0x09, 0x10, 0x01, 0x00, 0x07};
    if (pauseMs == 0) {
      EXPECT_EQ(h.port.Writes(), (std::vector<Bytes>{readModule0, readModule1}));
      EXPECT_EQ(h.model.DeviceValue(0, 105), 105);
    } else {
      h.Advance(200);
      EXPECT_EQ(h.port.Writes(), (std::vector<Bytes>{readModule0, readModule0}));
      // After the given-up reply, module 0 keeps its zero value and step 0 goes again.
      EXPECT_EQ(h.model.DeviceValue(0, 105), 0);
    }
  }
}

TEST(Transfer, ALostAcknowledgementOfAnUploadBlockIsMadeGoodOrTheUploadSaysItIsIncomplete) {
  for (const bool deviceComesBack : {true, false}) {
    SCOPED_TRACE(deviceComesBack);
    LinkHarness h;
    h.ConnectQuietly();
    int block3 = 0;
    h.port.SetResponder([&](const std::string&, const Bytes& w) {
      const bool isBlock3 = w.at(5) == 0x0F && w.at(6) == 3;
      if (isBlock3) ++block3;
      // The acknowledgement of block 3 is lost; after that the device answers again, or never.
      if (isBlock3 && block3 == 1) return Bytes{};
      if (!deviceComesBack && block3 > 0) return Bytes{};
      return AnswerOf(h.answers, w);
    });
    h.link.RunLinkAction(6);
    h.Advance(15000);
    std::vector<int> blocks;
    for (const Bytes& w : h.port.Writes()) {
      if (w.at(4) == 0x09 && w.at(5) == 0x0F) blocks.push_back(w.at(6));
    }
    if (deviceComesBack) {
      EXPECT_EQ(blocks, (std::vector<int>{0, 1, 2, 3, 3, 4, 5, 6, 7, 8}));
      EXPECT_TRUE(h.dialogs.ShownBoxes().empty());
      EXPECT_EQ(h.link.State(), LinkState::Ready);
      EXPECT_EQ(h.link.LinkStatusText(), "设备已连接");
    } else {
      EXPECT_EQ(blocks, (std::vector<int>{0, 1, 2, 3, 3}));
      // With no further answer, the failure box warns that the upload is incomplete, and Timer2
      // stops.
      EXPECT_EQ(h.dialogs.Texts(),
                (std::vector<std::string>{"连接失败!\n\n备份未能完整写入设备，设备中可能同时存有旧"
                                          "设置和新设置。请重新联机后再次载入该备份。"}));
      EXPECT_EQ(h.link.LinkStatusText(), "设备未连接");
      EXPECT_FALSE(h.timers.IsRunning(LinkTimer::Timer2));
    }
  }
}

TEST(Transfer, ChangesMadeDuringAnUploadFollowIt) {
  LinkHarness h;
  h.ConnectQuietly();
  h.UseAnsweringDevice();
  h.link.RunLinkAction(6);
  h.Advance(450);                    // blocks 0..4 are through
  // At 450 ms blocks 0 to 4 are through. 77 goes as 0x4D, and the change waits until the upload
  // ends. Checksum: 0xFC + 0xA7 + 0x01 + 0x4D = 0x1F1, and 0xF1 ^ 0xB1 = 0x40.
  h.link.SendParameter(0x0100, 77);  // module 1: its block has left already
  h.Advance(1000);
  ASSERT_EQ(h.link.State(), LinkState::Ready);
  EXPECT_EQ(h.port.Writes().back(), (Bytes{0xFC, 0xB1, 0x06, 0xA7, 0x01, 0x00, 0x4D, 0x00, 0x40}));
}

TEST(Transfer, ANewReadAsksForEveryNameAfterOneWasAbandonedMidway) {
  LinkHarness h;
  StartSearch(h, [&](const std::string&, const Bytes& w) { return AnswerOf(h.answers, w); });
  // Time advances one millisecond at a time until the name index reaches 4, then the link drops
  // mid-read.
  while (h.link.ModeNameIndex() < 4)
    h.Advance(1);
  h.link.LinkBtnClick(LinkButton::UnLinkBtn);
  h.port.ClearWrites();
  h.link.LinkBtnClick(LinkButton::LinkBtn);
  for (int ms = 0; ms < 20000 && h.link.State() != LinkState::Ready; ++ms)
    h.Advance(1);
  std::vector<int> names;
  for (const Request& r : RequestsOf(h.port.Writes())) {
    if (r.address == 0x0900) names.push_back(r.payload.at(0));
  }
  // The new read asks for all 15 names from 0 again, not from where the dropped read stopped.
  EXPECT_EQ(names, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

}  // namespace
}  // namespace fenwave
