// The System page's device operations: mode selection, recall and save, and the passwords.
#include <gtest/gtest.h>

#include "support/LinkHarness.h"

namespace fenwave {
namespace {

using fakes::LinkHarness;

constexpr char32_t kEnter = U'\r';

// SysModeBoxChange returns the text after the hyphen of the entry, so "10-Jazz" at index 9 gives
// "Jazz". An entry with nothing after its hyphen gives an empty name, and an empty entry at index
// 3 gives one too.
TEST(SysModeBoxChange, TakesTheEntryWithoutItsNumber) {
  struct Case {
    int index;
    std::string entry;
    std::string preset;
  };
  // The cases mix one- and two-digit numbers ("9-Rock", "10-Jazz", "15-"), so the expected name
  // begins after the hyphen wherever it falls, not at a fixed offset.
  const Case cases[] = {
      {0, "1-Pop", "Pop"},     {2, "3-", ""},   {8, "9-Rock", "Rock"}, {9, "10-Jazz", "Jazz"},
      {11, "12-Live", "Live"}, {14, "15-", ""}, {3, "", ""},
  };
  // The entry is streamed into the failure message so that a failing case names itself.
  for (const Case& c : cases)
    EXPECT_EQ(SysModeBoxChange(c.index, c.entry), c.preset) << c.entry;
}

// Only the ASCII digits, backspace and carriage return pass. '/' and ':' sit just below '0' and
// just above '9', so they probe both edges of the digit range. A letter, a space, a non-ASCII
// character and line feed are also refused.
TEST(SysPassEditKeyPress, AcceptsDigitsBackspaceAndEnterOnly) {
  for (const char32_t key : {U'0', U'5', U'9', U'\b', U'\r'})
    EXPECT_TRUE(SysPassEditKeyPress(key));
  for (const char32_t key : {U'a', U' ', U'/', U':', U'中', U'\n'}) {
    EXPECT_FALSE(SysPassEditKeyPress(key));
  }
}

// A connected link whose device reported the passwords 123456 and 9876.
class SystemPage : public ::testing::Test {
 protected:
  // SetUp clears the dialog record after connecting, so each test counts only the boxes its own
  // steps cause. gtest builds a new fixture, and so a new harness, for every TEST_F.
  void SetUp() override {
    h.ConnectQuietly();
    h.dialogs.Clear();
  }
  LinkHarness h;
};

// RzBmpButton121Click takes the button, the selected index, the entry text and the preset name.
// For Recall it asks first and writes nothing unless the answer is Yes. The index 4 travels as the
// two bytes 0x04, 0x00 after the address bytes 0x09, 0x02.
TEST_F(SystemPage, ModeRecallAsksAndSendsTheSelectedIndex) {
  // The harness answers the next question No, so the first click must end at the box.
  h.dialogs.Answer(false);
  h.link.RzBmpButton121Click(ModeButton::Recall, 4, "5-Pop", "Pop");
  EXPECT_TRUE(h.port.Writes().empty());
  // The question quotes the whole entry "5-Pop", not the preset name, and offers Yes and No.
  ASSERT_EQ(h.dialogs.ShownBoxes().size(), 1u);
  EXPECT_EQ(h.dialogs.ShownBoxes()[0].caption, "提示");
  EXPECT_EQ(h.dialogs.ShownBoxes()[0].text, "模式切换为5-Pop?");
  EXPECT_EQ(h.dialogs.ShownBoxes()[0].buttons, DialogButtons::YesNo);

  h.dialogs.Answer(true);
  h.link.RzBmpButton121Click(ModeButton::Recall, 4, "5-Pop", "Pop");
  EXPECT_EQ(h.port.Writes(),
            (std::vector<Bytes>{{0xFC, 0xB1, 0x06, 0xA7, 0x09, 0x02, 0x04, 0x00, 0x03}}));
  // Action 2 is the number RunLinkAction takes in TransferTest to start the module read, the
  // reload that follows a recall.
  EXPECT_EQ(h.link.PendingLinkAction(), 2);

  h.dialogs.Answer(true);
  // With no selection no second question appears, so the count stays at the two boxes of the
  // earlier clicks.
  h.link.RzBmpButton121Click(ModeButton::Recall, -1, "", "");  // nothing selected
  EXPECT_EQ(h.dialogs.ShownBoxes().size(), 2u);
}

// Without the SendParameter(0x090C, 1) of the next test the link refuses Save with a single box.
// It writes nothing and does not leave Ready.
TEST_F(SystemPage, ModeSaveNeedsTheAdministratorLevel) {
  h.link.RzBmpButton121Click(ModeButton::Save, 3, "4-ABCD", "ABCD");
  EXPECT_EQ(h.dialogs.Texts(), (std::vector<std::string>{"用户模式无法执行保存操作!"}));
  EXPECT_TRUE(h.port.Writes().empty());
  EXPECT_EQ(h.link.State(), LinkState::Ready);
}

// The question quotes index + 1 and the preset, "4-ABCD", not the entry "4-Old". Each name
// character goes as its code minus 0x20, 'A' as 0x21. Checksum: 0xFC + 0xA7 + 0x09 + 0x01 + 0x03 +
// 0x00 + 0x21 + 0x22 + 0x23 + 0x24 = 0x23A, and 0x3A ^ 0xB1 = 0x8B.
TEST_F(SystemPage, ModeSaveWritesTheNameAndReportsOnTheDevicesAnswer) {
  h.link.SendParameter(0x090C, 1);  // administrator
  h.Ack();
  // The level frame and its acknowledgement are forgotten, so the save frame is the only write
  // compared.
  h.port.ClearWrites();
  h.dialogs.Answer(true);
  h.link.RzBmpButton121Click(ModeButton::Save, 3, "4-Old", "ABCD");
  EXPECT_EQ(h.dialogs.Texts(), (std::vector<std::string>{"保存当前模式为 4-ABCD?"}));
  EXPECT_EQ(h.port.Writes(), (std::vector<Bytes>{{0xFC, 0xB1, 0x0A, 0xA7, 0x09, 0x01, 0x03, 0x00,
                                                  0x21, 0x22, 0x23, 0x24, 0x8B}}));
  EXPECT_EQ(h.link.LinkStatusText(), "保存中...");
  // The link stays NotReady while it waits, which is what holds back other writes during a save.
  EXPECT_EQ(h.link.State(), LinkState::NotReady);

  // The acknowledgement the link had before the save does not count as the device's answer.
  h.Advance(500);
  // Half a second passes without a new acknowledgement, and only the question has been shown.
  EXPECT_EQ(h.dialogs.ShownBoxes().size(), 1u);
  h.Ack();
  h.Advance(20);
  // The success box comes only after the fresh acknowledgement and some elapsed time. Ready and
  // the connected status return with it.
  EXPECT_EQ(h.dialogs.Texts(), (std::vector<std::string>{"保存当前模式为 4-ABCD?", "保存成功!"}));
  EXPECT_EQ(h.link.State(), LinkState::Ready);
  EXPECT_EQ(h.link.LinkStatusText(), "设备已连接");
}

// A recall or a save whose acknowledgement never comes: the frame is written again at 3, 6 and
// 9 s like every paced frame, and the link is lost at 11 s; an answer to a repeat completes it.
TEST_F(SystemPage, ARecallOrASaveWithoutAnswerIsRepeatedAndLostAfterElevenSeconds) {
  // presetName decides the name bytes of a save frame. frame is the exact frame expected on every
  // write. answerTheFirstRepeat chooses between answering the 3 s repeat and never answering.
  struct Case {
    const char* name;
    ModeButton button;
    std::string presetName;
    Bytes frame;
    std::string status;
    bool answerTheFirstRepeat;
  };
  // The checksums follow CheckOf in TransferTest. For the recall, 0xFC + 0xA7 + 0x09 + 0x02 + 0x03
  // = 0x1B1, and 0xB1 ^ 0xB1 = 0x00. The save differs by one in the sum and gives 0x01. An empty
  // preset sends no name bytes at all.
  const Case cases[] = {
      {"recall",
       ModeButton::Recall,
       "",
       {0xFC, 0xB1, 0x06, 0xA7, 0x09, 0x02, 0x03, 0x00, 0x00},
       "加载中...",
       false},
      {"save",
       ModeButton::Save,
       "",
       {0xFC, 0xB1, 0x06, 0xA7, 0x09, 0x01, 0x03, 0x00, 0x01},
       "保存中...",
       false},
      {"recall answered late",
       ModeButton::Recall,
       "",
       {0xFC, 0xB1, 0x06, 0xA7, 0x09, 0x02, 0x03, 0x00, 0x00},
       "加载中...",
       true},
      {"save answered late",
       ModeButton::Save,
       "AB",
       {0xFC, 0xB1, 0x08, 0xA7, 0x09, 0x01, 0x03, 0x00, 0x21, 0x22, 0x42},
       "保存中...",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds its own harness, so writes, boxes and running timers cannot carry over from
    // one case to the next. The fixture's h stays unused here.
    LinkHarness fresh;
    fresh.ConnectQuietly();
    fresh.link.SendParameter(0x090C, 1);  // administrator
    fresh.Ack();
    fresh.Advance(20);
    // Clearing after the administrator frame is acknowledged makes the save frame the first write
    // and the question the first box.
    fresh.port.ClearWrites();
    fresh.dialogs.Clear();
    fresh.dialogs.Answer(true);
    fresh.link.RzBmpButton121Click(c.button, 3, "4-", c.presetName);
    ASSERT_EQ(fresh.port.Writes(), std::vector<Bytes>{c.frame});
    EXPECT_EQ(fresh.link.LinkStatusText(), c.status);

    if (c.answerTheFirstRepeat) {
      // At 3 s the frame has gone twice. UseAnsweringDevice then lets later requests be answered,
      // and the Ack answers the repeat.
      fresh.Advance(3000);
      ASSERT_EQ(fresh.port.Writes(), (std::vector<Bytes>{c.frame, c.frame}));
      fresh.UseAnsweringDevice();
      fresh.Ack();
      fresh.Advance(2000);
      if (c.button == ModeButton::Recall) {
        // The reload of modules 0..8 has run, and the pages show the device again.
        EXPECT_EQ(fresh.port.Writes()[2],
                  (Bytes{0xFC, 0xB1, 0x06, 0xA0, 0x09, 0x10, 0x00, 0x00, 0x04}));
        EXPECT_EQ(fresh.view.refreshes.size(), 2u);
      } else {
        EXPECT_EQ(fresh.dialogs.Texts().back(), "保存成功!");
      }
      EXPECT_EQ(fresh.link.State(), LinkState::Ready);
      EXPECT_EQ(fresh.link.LinkStatusText(), "设备已连接");
      continue;
    }
    // By 10.9 s the frame has gone at 0, 3, 6 and 9 s, four copies, and no failure box has been
    // shown yet.
    fresh.Advance(10900);
    EXPECT_EQ(fresh.port.Writes(), (std::vector<Bytes>{c.frame, c.frame, c.frame, c.frame}));
    EXPECT_EQ(fresh.dialogs.ShownBoxes().size(), 1u);  // only the question so far
    // The next 200 ms cross the 11 s limit: the disconnect box appears, the status falls back and
    // HoldTimer is stopped.
    fresh.Advance(200);
    EXPECT_EQ(fresh.dialogs.Texts().back(), "已断开连接!");
    EXPECT_EQ(fresh.link.State(), LinkState::NotReady);
    EXPECT_EQ(fresh.link.LinkStatusText(), "设备未连接");
    EXPECT_FALSE(fresh.timers.IsRunning(LinkTimer::HoldTimer));
  }
}

TEST_F(SystemPage, ChangesMadeWhileSavingFollowTheSave) {
  h.link.SendParameter(0x090C, 1);
  h.Ack();
  h.Advance(20);
  h.port.ClearWrites();
  h.dialogs.Answer(true);
  h.link.RzBmpButton121Click(ModeButton::Save, 3, "4-", "");
  // Both changes are made while the save is unanswered.
  h.link.SendParameter(0x0500, 9);
  h.link.SendBand(0x000B, 90);
  // Only the save has been written so far; the two changes wait for its acknowledgement.
  EXPECT_EQ(h.port.Writes().size(), 1u);
  h.Ack();
  h.Advance(20);
  EXPECT_EQ(h.dialogs.Texts().back(), "保存成功!");
  // The level change follows the success box: address 0x0500, then 9 low byte first. Its checksum
  // is 0xFC + 0xA7 + 0x05 + 0x09 = 0x1B1, and 0xB1 ^ 0xB1 = 0x00.
  EXPECT_EQ(h.port.Writes().back(), (Bytes{0xFC, 0xB1, 0x06, 0xA7, 0x05, 0x00, 0x09, 0x00, 0x00}));
  h.Ack();
  h.Advance(40);
  h.Ack();
  h.Advance(40);
  ASSERT_EQ(h.port.Writes().size(), 4u);  // the save, the level twice, the band
  // The band frame is the 19-byte one, and it goes last.
  EXPECT_EQ(h.port.Writes()[3].size(), 19u);
}

// The password frame is held until the earlier level frame is acknowledged. The digits 1 to 6 go
// one per byte. Checksum: 0xFC + 0xA7 + 0x09 + 0x04 + 21 = 0x1C5, and 0xC5 ^ 0xB1 = 0x74.
TEST_F(SystemPage, APasswordWaitsUntilTheDeviceHasTakenTheFrameBefore) {
  h.link.SendParameter(0x0500, 9);  // written, not answered yet
  h.port.ClearWrites();
  h.link.RzBmpButton118Click("123456");
  EXPECT_TRUE(h.port.Writes().empty());
  h.Ack();
  h.Advance(20);
  EXPECT_EQ(h.port.Writes(), (std::vector<Bytes>{{0xFC, 0xB1, 0x0A, 0xA7, 0x09, 0x04, 0x01, 0x02,
                                                  0x03, 0x04, 0x05, 0x06, 0x74}}));
}

// A right password on a Ready link enables the user-level group and sends the password frame. A
// right one on a link that is not Ready does nothing and shows no box. A wrong or empty one shows
// the error box and sends nothing.
TEST_F(SystemPage, SystemPasswordConfirm) {
  struct Case {
    const char* typed;
    bool ready;
    bool groupEnabled;
    bool wrong;
  };
  const Case cases[] = {
      {"123456", true, true, false},
      {"123456", false, false, false},
      {"123450", true, false, true},
      {"", true, false, true},
  };
  for (const Case& c : cases) {
    LinkHarness fresh;
    fresh.ConnectQuietly();
    // UnLinkBtn takes the link out of Ready before the click.
    if (!c.ready) fresh.link.LinkBtnClick(LinkButton::UnLinkBtn);
    fresh.port.ClearWrites();
    fresh.link.RzBmpButton118Click(c.typed);
    EXPECT_EQ(fresh.view.userLevelGroupEnabled, c.groupEnabled) << c.typed;
    EXPECT_EQ(fresh.dialogs.Texts(),
              c.wrong ? std::vector<std::string>{"密码错误!"} : std::vector<std::string>{});
    if (c.groupEnabled) {
      EXPECT_EQ(fresh.port.Writes(), (std::vector<Bytes>{{0xFC, 0xB1, 0x0A, 0xA7, 0x09, 0x04, 0x01,
                                                          0x02, 0x03, 0x04, 0x05, 0x06, 0x74}}));
    } else {
      EXPECT_TRUE(fresh.port.Writes().empty()) << c.typed;
    }
  }
}

// Types `text` into one field and presses Enter, as the page would: each key is judged first,
// then an accepted key lands in the field if the field is enabled.
using KeyHandler = bool (DeviceLink::*)(PasswordFields&, char32_t);
void Type(DeviceLink& link, KeyHandler handler, PasswordFields& fields,
          std::string PasswordFields::*field, const std::string& text) {
  // The old-password field always counts as enabled. The other two follow the flags that the
  // handler itself sets.
  const bool enabled =
      field == &PasswordFields::oldText ||
      (field == &PasswordFields::newText ? fields.newEnabled : fields.confirmEnabled);
  for (const char c : text) {
    // Every key is put to the handler, even for a disabled field; only appending the character
    // depends on the field being enabled.
    if ((link.*handler)(fields, static_cast<char32_t>(c)) && enabled) (fields.*field).push_back(c);
  }
  (void)(link.*handler)(fields, kEnter);
}

// One password-change flow. handler picks the system or the keypad password, boxes lists the
// expected box texts, and passwordAfter is the stored password expected at the end.
struct ChangeCase {
  const char* name;
  KeyHandler handler;
  std::string current;
  std::string newText;
  std::string confirmText;
  std::vector<std::string> boxes;
  Bytes frame;  // empty: nothing is written
  std::string passwordAfter;
};

// The fixture reuses SystemPage's connected harness and adds the ChangeCase parameter.
class PasswordChange : public SystemPage, public ::testing::WithParamInterface<ChangeCase> {};

// The right current password and Enter enable the new field. A new password and Enter enable the
// confirm field. Enter on the confirm field ends the change. Whatever the outcome, all three
// fields are emptied and both flags cleared.
TEST_P(PasswordChange, FieldsFlowAndWhatIsSent) {
  const ChangeCase& c = GetParam();
  PasswordFields fields;
  Type(h.link, c.handler, fields, &PasswordFields::oldText, c.current);
  EXPECT_TRUE(fields.newEnabled);
  EXPECT_FALSE(fields.confirmEnabled);
  Type(h.link, c.handler, fields, &PasswordFields::newText, c.newText);
  EXPECT_TRUE(fields.confirmEnabled);
  Type(h.link, c.handler, fields, &PasswordFields::confirmText, c.confirmText);

  EXPECT_EQ(fields.oldText, "");
  EXPECT_EQ(fields.newText, "");
  EXPECT_EQ(fields.confirmText, "");
  EXPECT_FALSE(fields.newEnabled);
  EXPECT_FALSE(fields.confirmEnabled);
  EXPECT_EQ(h.dialogs.Texts(), c.boxes);
  if (c.frame.empty()) {
    EXPECT_TRUE(h.port.Writes().empty());
  } else {
    EXPECT_EQ(h.port.Writes(), (std::vector<Bytes>{c.frame}));
  }
  // The handler alone decides which stored password is checked.
  const bool system = c.handler == &DeviceLink::SysPanelLabel1KeyPress;
  EXPECT_EQ(system ? h.link.SystemPassword() : h.link.KeypadPassword(), c.passwordAfter);
}

// 654321 sums like 123456, so its frame keeps the checksum 0x74. Keypad "1111" goes as four 0x01
// bytes after 0x09 0x05: 0xFC + 0xA7 + 0x09 + 0x05 + 4 = 0x1B5, and 0xB5 ^ 0xB1 = 0x04. An
// unchanged password writes nothing and shows no box.
INSTANTIATE_TEST_SUITE_P(Flows, PasswordChange,
                         ::testing::Values(ChangeCase{"system changed",
                                                      &DeviceLink::SysPanelLabel1KeyPress,
                                                      "123456",
                                                      "654321",
                                                      "654321",
                                                      {},
                                                      {0xFC, 0xB1, 0x0A, 0xA7, 0x09, 0x04, 0x06,
                                                       0x05, 0x04, 0x03, 0x02, 0x01, 0x74},
                                                      "654321"},
                                           ChangeCase{"system mismatch",
                                                      &DeviceLink::SysPanelLabel1KeyPress,
                                                      "123456",
                                                      "654321",
                                                      "654320",
                                                      {"密码不一致!"},
                                                      {},
                                                      "123456"},
                                           ChangeCase{"system unchanged",
                                                      &DeviceLink::SysPanelLabel1KeyPress,
                                                      "123456",
                                                      "123456",
                                                      "123456",
                                                      {},
                                                      {},
                                                      "123456"},
                                           ChangeCase{"keypad changed",
                                                      &DeviceLink::PassPanelLabel1KeyPress,
                                                      "9876",
                                                      "1111",
                                                      "1111",
                                                      {},
                                                      {0xFC, 0xB1, 0x08, 0xA7, 0x09, 0x05, 0x01,
                                                       0x01, 0x01, 0x01, 0x04},
                                                      "1111"},
                                           ChangeCase{"keypad mismatch",
                                                      &DeviceLink::PassPanelLabel1KeyPress,
                                                      "9876",
                                                      "1111",
                                                      "1112",
                                                      {"密码不一致!"},
                                                      {},
                                                      "9876"}),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) {
                           // Spaces become underscores because gtest parameter names may hold only
                           // letters, digits and underscores.
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == ' ') ch = '_';
                           }
                           return name;
                         });

// The fields are filled as if pasted, bypassing the key filter, with both change fields enabled. A
// non-digit new password gets the error box. Nothing is sent, the stored password stays, and the
// new field is emptied.
TEST_F(SystemPage, APastedNonDigitPasswordIsRefusedAndTheOldOneStays) {
  PasswordFields fields{"123456", "12a456", "12a456", true, true};
  (void)h.link.SysPanelLabel1KeyPress(fields, kEnter);
  EXPECT_EQ(h.dialogs.Texts(), (std::vector<std::string>{"密码错误!"}));
  EXPECT_TRUE(h.port.Writes().empty());
  EXPECT_EQ(h.link.SystemPassword(), "123456");
  EXPECT_EQ(fields.newText, "");
}

TEST_F(SystemPage, AWrongOldPasswordOrALinkNotReadyKeepsTheChangeFieldsDisabled) {
  PasswordFields wrong{"123450", "", "", false, false};
  // A wrong old password still has its Enter accepted, but the new field stays disabled.
  EXPECT_TRUE(h.link.SysPanelLabel1KeyPress(wrong, kEnter));
  EXPECT_FALSE(wrong.newEnabled);

  h.link.LinkBtnClick(LinkButton::UnLinkBtn);
  PasswordFields right{"123456", "", "", false, false};
  // Once the link is not Ready, a non-digit key is refused. Even the right old password then
  // enables nothing, and no box is shown.
  EXPECT_FALSE(h.link.SysPanelLabel1KeyPress(right, U'x'));
  EXPECT_FALSE(right.newEnabled);
  EXPECT_TRUE(h.dialogs.ShownBoxes().empty());
}

}  // namespace
}  // namespace fenwave
