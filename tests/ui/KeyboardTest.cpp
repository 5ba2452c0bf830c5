// The main window without a mouse: Tab reaches every button, spin button, slider, box and list
// of the page shown in reading order and shows where the focus is; Space, Enter and Return
// press buttons; Ctrl+1 … Ctrl+8 switch pages, F5 and F6 connect and disconnect, F1 lists the
// shortcuts.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <algorithm>

#include "BindingFixture.h"
#include "link/DeviceLink.h"
#include "model/ParameterModel.h"
#include "ui/binding/ControlProps.h"

namespace fenwave {
namespace {

// Builds on BoundWindowTest, which supplies the window, the device link, Connect, Written, Value
// and the Find, Text and HintValue lookups used here; this fixture adds keyboard helpers on top.
class KeyboardTest : public BoundWindowTest {
 protected:
  // Answers true to the base fixture's WithGraph query, so these tests run against the window
  // built that way.
  [[nodiscard]] bool WithGraph() const override { return true; }

  static QWidget* Focused() { return QApplication::focusWidget(); }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Sends the key to the focused widget, or to the window when nothing has focus, so shortcuts
    // can arrive before any click. The int parameter lets callers pass arithmetic such as
    // Qt::Key_1 + page.
    QTest::keyClick(Focused() ? Focused() : window.get(), static_cast<Qt::Key>(key), modifiers);
  }
  // Tab from the first page button all the way round: the names (a spin half by its pair's name
  // and "+" or "-") in the order visited.
  std::vector<std::string> TabRound() {
    // Clicking the current page's button gives it the focus and makes it the fixed start of the
    // round.
    QTest::mouseClick(window->PageButtons()[static_cast<std::size_t>(window->CurrentPage())],
                      Qt::LeftButton);
    QWidget* start = Focused();
    std::vector<std::string> visited;
    // The bound of 400 ends the loop if the focus chain never returns to the start, so a broken
    // chain fails the test instead of hanging it.
    for (int i = 0; i < 400; ++i) {
      Key(Qt::Key_Tab);
      // The start widget is never pushed, so the page button the round began on is absent from the
      // result.
      if (Focused() == start) break;
      visited.push_back(NameOf(Focused()));
    }
    return visited;
  }
  // A half of a SpinButtons is named after its parent plus "+" for UpRight and "-" for the other
  // half. For example, the upper half of MusFreUpDownBtn1 gives "MusFreUpDownBtn1+". A null widget
  // gives "(none)".
  static std::string NameOf(const QWidget* w) {
    if (!w) return "(none)";
    if (auto* spin = qobject_cast<const SpinButtons*>(w->parentWidget()))
      return spin->objectName().toStdString() + (w == spin->UpRight() ? "+" : "-");
    return w->objectName().toStdString();
  }
  // Every control of the page shown a user can operate: what Tab must reach.
  std::vector<std::string> Operable() const {
    std::vector<std::string> names;
    // Searches the whole window, not only the shown sheet; controls of hidden pages are dropped by
    // the isVisibleTo check below.
    for (QWidget* w : window->findChildren<QWidget*>()) {
      const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QSlider*>(w) ||
                           qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
      if (!control || !w->isVisibleTo(window.get()) || !w->isEnabled()) continue;
      if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;  // pictures over lists
      names.push_back(NameOf(w));
    }
    return names;
  }
  static std::ptrdiff_t IndexOf(const std::vector<std::string>& names, const char* name) {
    // Returns names.size() when the name is absent, so callers detect a missing name by comparing
    // with the size.
    return std::find(names.begin(), names.end(), name) - names.begin();
  }
};

// Pairs a page with a subsequence of its Tab order. Only relative order is checked, so other
// controls may be visited between the listed ones.
struct OrderCase {
  int page;
  std::vector<const char*> inOrder;  // a selection of names, in the order Tab must visit them
};

// Each case runs one full Tab round on its page and checks three things: no control is visited
// twice, every operable control is reached, and the listed names come in their order.
TEST_F(KeyboardTest, TabVisitsEveryControlOfThePageInReadingOrder) {
  const OrderCase cases[] = {
      {0, {"FormTabBtn2",       "FormTabBtn8",    "SysMusNormalVolBar", "SysEffNormalVolBar",
           "LinkBtn",           "UnLinkBtn",      "MusFreEdit1",        "MusFreUpDownBtn1+",
           "MusFreUpDownBtn1-", "MusGainEdit1",   "MusQEdit1",          "MusModeBox1",
           "MusFreEdit2",       "MusModeBox10",   "SysInput",           "SysInput2",
           "ComEQGainBar",      "ComEQQvalueBar", "ComEQGainEdit",      "ComEQFreUpDownBtn-",
           "ComEQFreBar",       "ManulModeBtn",   "AutoModeBtn",        "EQResetBtn",
           "MusEQAllpassBtn",   "AboutBtn",       "RzBmpButton2",       "RzBmpButton1",
           "RzBmpButton3",      "FormTabBtn1"}},
      {3, {"MainFreEdit1",    "MainModeBox5",    "MainMusHPFreBar", "MainHPFreUpDownBtn+",
           "MainMusHPslope",  "MainMusHPslope2", "ComEQGainBar",    "ComEQFreBar",
           "MainMusPhaseBtn", "MainMusLevelBar", "MainMicPhaseBtn", "MainMicLevelBar",
           "MainRvbLevelBar", "MainRmsLevelBar", "MainRmsRatioBar", "MainLdelayBar",
           "MainRdelayBar",   "MainLmuteBtn",    "MainRmuteBtn",    "ManulModeBtn",
           "DiscoModeBtn",    "RzBmpButton12",   "MainEQAllpassBtn"}},
      {7,
       {"SysMusNormalVolBar", "LinkBtn", "UnLinkBtn", "SysMusStartVolBar", "SysEffMaxVolBar",
        "SysPanelBtn1", "SysPanelBtn2", "PassPanelLabel1", "SysPassEdit", "RzBmpButton118",
        "RzBmpButton119", "FileEdit", "RzBmpButton120", "SysModeBox", "RzBmpButton121",
        "RzBmpButton2", "FormTabBtn1", "FormTabBtn7"}},
  };
  for (const OrderCase& c : cases) {
    QTest::mouseClick(window->PageButtons()[static_cast<std::size_t>(c.page)], Qt::LeftButton);
    // The output pages' settings are locked in automatic mode.
    if (c.page == 3) QTest::mouseClick(Find("ManulModeBtn"), Qt::LeftButton);
    const std::vector<std::string> visited = TabRound();
    // Each control once, and every control of the page.
    std::vector<std::string> sortedVisited = visited;
    // After sorting, any duplicate lies next to its twin, so adjacent_find finds a name visited
    // twice.
    std::sort(sortedVisited.begin(), sortedVisited.end());
    EXPECT_TRUE(std::adjacent_find(sortedVisited.begin(), sortedVisited.end()) ==
                sortedVisited.end())
        << "page " << c.page << ": a control visited twice";
    for (const std::string& name : Operable()) {
      // The page button is skipped here because TabRound starts on it and never records it.
      if (name == NameOf(window->PageButtons()[static_cast<std::size_t>(c.page)])) continue;
      EXPECT_NE(IndexOf(visited, name.c_str()), static_cast<std::ptrdiff_t>(visited.size()))
          << name << " is never reached on page " << c.page;
    }
    // Checks each neighbouring pair of the listed names, which orders the whole list.
    for (std::size_t i = 1; i < c.inOrder.size(); ++i)
      EXPECT_LT(IndexOf(visited, c.inOrder[i - 1]), IndexOf(visited, c.inOrder[i]))
          << c.inOrder[i - 1] << " before " << c.inOrder[i] << " on page " << c.page;
  }
}

TEST_F(KeyboardTest, TheFocusedControlShowsItsFocus) {
  for (const char* name : {"FormTabBtn3", "LinkBtn", "EQResetBtn", "MusFreUpDownBtn1",
                           "SysMusNormalVolBar", "MusModeBox1"}) {
    QWidget* w = Find(name);
    // A spin button found by name is replaced by its upper half, the part that takes the focus.
    if (auto* spin = qobject_cast<SpinButtons*>(w)) w = spin->UpRight();
    // Parks the focus on another control first, so the first picture is taken without focus on w.
    Find("MusFreEdit2")->setFocus(Qt::MouseFocusReason);
    const QImage without = w->grab().toImage();
    // Uses the reason a Tab press gives, so the focus is drawn as keyboard navigation shows it.
    w->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(w->hasFocus()) << name;
    const QImage with = w->grab().toImage();
    EXPECT_NE(with, without) << name << " looks the same with and without the focus";
  }
}

TEST_F(KeyboardTest, SpaceEnterAndReturnPressTheFocusedButton) {
  Connect();
  link.UseAnsweringDevice();
  struct Press {
    int key;
    int hint;  // of the EQ pass toggle afterwards
  };
  // The click also leaves the toggle focused, so the keys below go to it.
  QTest::mouseClick(Find("MusEQAllpassBtn"), Qt::LeftButton);  // on
  link.Advance(100);
  // Takes the frames written after the click, so they are not read together with those of the
  // first key.
  Written();
  // Each key flips the toggle from its previous state, so the expected values alternate: off, on,
  // off.
  for (const Press p :
       {Press{Qt::Key_Space, 0}, Press{Qt::Key_Return, 1}, Press{Qt::Key_Enter, 0}}) {
    Key(p.key);
    EXPECT_EQ(HintValue(Find("MusEQAllpassBtn")), p.hint) << p.key;
    EXPECT_EQ(Value(0x0003), p.hint) << p.key;
    link.Advance(100);
    // Builds the expected prefix: hint 0 gives "FC B1 06 A7 00 03 00 00" and hint 1 gives "… 00 03
    // 01 00". The rfind(sent, 0) == 0 test below is a prefix match, so any bytes after it are
    // ignored.
    const std::string sent = "FC B1 06 A7 00 03 0" + std::to_string(p.hint) + " 00";
    const std::vector<std::string> frames = Written();
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&sent](const std::string& f) {
      return f.rfind(sent, 0) == 0;
    })) << p.key;
  }
  // A spin half: Return steps the value it names.
  Find<SpinButtons>("MusGainUpDownBtn1")->UpRight()->setFocus(Qt::TabFocusReason);
  // Return on the upper half steps the gain just as a click would; -23.8 is the value expected
  // after one step.
  Key(Qt::Key_Return);
  EXPECT_EQ(Text("MusGainEdit1"), QStringLiteral("-23.8"));
}

TEST_F(KeyboardTest, CtrlAndANumberSwitchPagesAndF5F6ConnectAndDisconnect) {
  const char* sheets[] = {"AdvTabSheet1_mus",  "AdvTabSheet2_mic",    "AdvTabSheet3_Eff",
                          "AdvTabSheet4_Main", "AdvTabSheet5_Center", "AdvTabSheet6_Sub",
                          "AdvTabSheet7_sur",  "AdvTabSheet8_Sys"};
  // Starts with the focus inside an edit field, so the shortcuts must work from there and move the
  // focus to the page button.
  QTest::mouseClick(Find("MusGainEdit1"), Qt::LeftButton);
  // The mixed order makes each switch start from a different page.
  for (int page : {4, 7, 1, 0, 6, 2, 5, 3}) {
    // Qt::Key_1 to Qt::Key_8 are consecutive key codes, so page 0 maps to Ctrl+1 and page 7 to
    // Ctrl+8.
    Key(Qt::Key_1 + page, Qt::ControlModifier);
    EXPECT_EQ(window->CurrentPage(), page);
    EXPECT_EQ(window->FormPageItem()->currentWidget()->objectName(),
              QString::fromLatin1(sheets[page]));
    EXPECT_EQ(Focused(), window->PageButtons()[static_cast<std::size_t>(page)]);
  }

  Connect();
  // After Connect, F6 must write exactly this one frame and leave the link not ready.
  Key(Qt::Key_F6);
  EXPECT_EQ(Written(), std::vector<std::string>{"FC B1 06 A7 09 30 AA 00 37"});
  EXPECT_EQ(link.link.State(), LinkState::NotReady);
  Key(Qt::Key_F5);
  EXPECT_EQ(link.link.LinkStatusText(), "设备搜索...");
}

TEST_F(KeyboardTest, F1ListsTheShortcuts) {
  // The shortcut list must appear as one Ok box recorded by the fixture's dialog recorder. Each
  // entry is matched as a substring of its text.
  Key(Qt::Key_F1);
  ASSERT_EQ(link.dialogs.ShownBoxes().size(), 1u);
  const auto& box = link.dialogs.ShownBoxes()[0];
  EXPECT_EQ(box.caption, "快捷键");
  EXPECT_EQ(box.buttons, DialogButtons::Ok);
  for (const char* entry : {"Ctrl+1", "Ctrl+8", "F5：联机", "F6：断开", "Tab"})
    EXPECT_NE(box.text.find(entry), std::string::npos) << entry;
}

}  // namespace
}  // namespace fenwave
