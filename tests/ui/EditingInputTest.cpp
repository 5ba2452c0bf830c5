// Editing as a user does it, with mouse and key events on the real main window and the focus
// moving through Qt's own focus chain, on the fake port: a page switch hands the shared band
// editor and the graph to the page shown, a box left through a spin button commits its own
// typing, the editing keys of the EQ boxes, and the band strip that scrolls with its slider only.
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "BindingFixture.h"
#include "link/DeviceLink.h"
#include "model/ParameterModel.h"
#include "ui/binding/ControlProps.h"
#include "ui/graph/GraphWidgets.h"

namespace fenwave {
namespace {

// A band frame as the device reads it: module, band, gain step.
struct BandWrite {
  int module;
  int band;
  int gain;
  bool operator==(const BandWrite&) const = default;
};

void PrintTo(const BandWrite& w, std::ostream* os) {
  *os << "module " << w.module << " band " << w.band + 1 << " gain step " << w.gain;
}

class EditingInputTest : public BoundWindowTest {
 protected:
  [[nodiscard]] bool WithGraph() const override { return true; }

  void Click(const char* name) { QTest::mouseClick(Find(name), Qt::LeftButton); }
  // A click into the box, Ctrl+A, then `text` typed key by key; no Enter.
  void TypeOver(const char* name, const char* text) {
    Click(name);
    QTest::keyClick(Find(name), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Find(name), QString::fromUtf8(text));
  }
  void ClickSpin(const char* name, bool up) {
    auto* spin = Find<SpinButtons>(name);
    QTest::mouseClick(up ? spin->UpRight() : spin->DownLeft(), Qt::LeftButton);
  }
  // The band frames written since the last call; other frames go to `others`.
  std::vector<BandWrite> BandWrites(std::vector<std::string>* others = nullptr) {
    std::vector<BandWrite> writes;
    for (const Bytes& frame : link.port.Writes()) {
      if (frame.size() == 19 && frame[2] == 0x10 && frame[3] == 0xA7)
        writes.push_back({frame[4], frame[6] | frame[7] << 8, frame[12] | frame[13] << 8});
      else if (others)
        others->push_back(std::to_string(frame.size()) + " bytes");
    }
    link.port.ClearWrites();
    return writes;
  }
  QWidget* Focused() const { return QApplication::focusWidget(); }
};

// ----- A page switch -----------------------------------------------------------------------

struct SwitchCase {
  const char* what;
  int from;         // the page typed on
  const char* box;  // its band 2 gain box
  int module;       // the module of that page's bands
  bool byShortcut;  // Ctrl+2 instead of a click on the page button
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << c.what;
}

class PageSwitchInputTest : public EditingInputTest,
                            public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PageSwitchInputTest, HandsTheSharedEditorAndTheGraphToThePageShown) {
  const SwitchCase& c = GetParam();
  Connect();  // every setting 0: bands at -24.0 dB
  QTest::mouseClick(window->PageButtons()[static_cast<std::size_t>(c.from)], Qt::LeftButton);
  TypeOver(c.box, "7");
  if (c.byShortcut)
    QTest::keyClick(Focused(), Qt::Key_2, Qt::ControlModifier);
  else
    QTest::mouseClick(window->PageButtons()[1], Qt::LeftButton);
  ASSERT_EQ(window->PageCode(), 0x0101);

  // The typing went to its own band, before the microphone page was shown; nothing else.
  std::vector<std::string> others;
  EXPECT_EQ(BandWrites(&others), (std::vector<BandWrite>{{c.module, 1, 155}}));
  EXPECT_TRUE(others.empty());
  EXPECT_EQ(Text(c.box), QStringLiteral("7.0"));
  const ParamAddress typed =
      MakeAddress(c.module, FirstBandSlot[static_cast<std::size_t>(c.module)] + 7);
  EXPECT_EQ(Value(typed), 155);

  // The editor edits the microphone page's band 1, and the tick draws that page's graph.
  EXPECT_EQ(Text("COMEQlabel"), QStringLiteral("调节当前EQ段：1"));
  EXPECT_EQ(Text("ComEQGainEdit"), QStringLiteral("-24.0dB"));
  timer.Fire();
  const auto& markers = window->EqMarkerTable();
  for (int i = 0; i < 15; ++i)
    EXPECT_TRUE(markers[static_cast<std::size_t>(i)]->isVisibleTo(window.get())) << "EP" << i + 1;
  EXPECT_TRUE(markers[15]->isVisibleTo(window.get())) << "HPF";

  // Three clicks on the editor's gain spin button raise the microphone band only.
  for (int step = 1; step <= 3; ++step) {
    link.Ack();
    ClickSpin("ComEQGainUpDownBtn", true);
    EXPECT_EQ(BandWrites(), (std::vector<BandWrite>{{1, 0, step}})) << "click " << step;
  }
  EXPECT_EQ(Text("MicGainEdit1"), QStringLiteral("-23.4"));
  EXPECT_EQ(Value(MakeAddress(1, 6)), 3);
  EXPECT_EQ(Value(typed), 155) << "the band typed on keeps its value";
  timer.Fire();
  EXPECT_TRUE(markers[14]->isVisibleTo(window.get()));
  EXPECT_EQ(window->EQlabel()->text().section('\n', 0, 0), QStringLiteral("-23.4dB"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PageSwitchInputTest,
    ::testing::Values(SwitchCase{"MusicByPageButton", 0, "MusGainEdit2", 0, false},
                      SwitchCase{"MusicByCtrl2", 0, "MusGainEdit2", 0, true},
                      SwitchCase{"MainOutputByPageButton", 3, "MainGainEdit2", 5, false}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.what); });

TEST_F(EditingInputTest, AMarkerDraggedJustBeforeAPageSwitchChangesItsOwnPagesBand) {
  Connect();
  EqMarker* ep1 = window->EqMarkerTable()[0];  // music band 1, at -24 dB
  QTest::mousePress(ep1, Qt::LeftButton, {}, QPoint(7, 7));
  QTest::mouseMove(ep1, QPoint(7, -53));
  QTest::mouseRelease(ep1, Qt::LeftButton, {}, QPoint(7, -53));
  EXPECT_TRUE(BandWrites().empty()) << "the tick has not run yet";
  QTest::mouseClick(window->PageButtons()[1], Qt::LeftButton);  // before the next tick
  const std::vector<BandWrite> leaving = BandWrites();
  ASSERT_EQ(leaving.size(), 1u);
  EXPECT_EQ(leaving[0].module, 0);
  EXPECT_EQ(leaving[0].band, 0);
  EXPECT_GT(leaving[0].gain, 0);
  link.Ack();
  timer.Fire();
  EXPECT_TRUE(BandWrites().empty()) << "nothing of the drag reaches the microphone page";
  EXPECT_EQ(Value(MakeAddress(1, 6)), 0);
}

TEST_F(EditingInputTest, TheEditorsArrowKeysStepTheSameFieldOfThePageShown) {
  Click("MusQEdit3");
  QTest::mouseClick(window->PageButtons()[1], Qt::LeftButton);
  EXPECT_EQ(binding->CurrentEdit(), Find("MicQEdit1"));
  QTest::mouseClick(Find("ComEQQvalueEdit"), Qt::LeftButton);
  QTest::keyClick(Find("ComEQQvalueEdit"), Qt::Key_Up);
  EXPECT_EQ(Value(MakeAddress(1, 7)), 31);   // the microphone band's peaking Q, one step up
  EXPECT_EQ(Value(MakeAddress(0, 17)), 30);  // music band 3 as the reset left it
}

// ----- The box that loses the focus commits its own typing ---------------------------------

struct LeaveCase {
  const char* what;
  int page;
  const char* box;   // band 1's gain box (slot 6 of its module)
  const char* spin;  // clicked while the box holds the typed text
  std::vector<BandWrite> bands;
  std::vector<std::string> others;
  const char* shown;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.what;
}

class LeaveInputTest : public EditingInputTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveInputTest, TypingLeftThroughASpinButtonIsCommittedAndSentByItsOwnBox) {
  const LeaveCase& c = GetParam();
  Connect();
  link.UseAnsweringDevice();
  QTest::mouseClick(window->PageButtons()[static_cast<std::size_t>(c.page)], Qt::LeftButton);
  TypeOver(c.box, "7");
  ClickSpin(c.spin, true);
  link.Advance(200);  // the device acknowledges; queued frames go out
  std::vector<BandWrite> bands;
  std::vector<std::string> others;
  for (const std::string& frame : Written()) {
    const auto byte = [&frame](int i) { return std::stoi(frame.substr(3 * i, 2), nullptr, 16); };
    if (frame.rfind("FC B1 10 A7", 0) == 0)
      bands.push_back({byte(4), byte(6), byte(12)});
    else
      others.push_back(frame);
  }
  EXPECT_EQ(bands, c.bands);
  EXPECT_EQ(others, c.others);
  EXPECT_EQ(Text(c.box), QString::fromLatin1(c.shown));

  // A later click on the box shows what the images hold, and sends nothing.
  const int module = c.bands.front().module;
  const int stored = Value(MakeAddress(module, 6));
  Click(c.box);
  EXPECT_EQ(Text(c.box), QString::fromLatin1(c.shown));
  EXPECT_EQ(Value(MakeAddress(module, 6)), stored);
  EXPECT_EQ(link.model.DeviceValue(module, DeviceIndex(module, 6, 0)), stored);
  link.Advance(200);
  EXPECT_TRUE(BandWrites().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Spins, LeaveInputTest,
    ::testing::Values(LeaveCase{"SharedEditorsGainSpin",
                                0,
                                "MusGainEdit1",
                                "ComEQGainUpDownBtn",
                                {{0, 0, 155}, {0, 0, 156}},
                                {},
                                "7.2"},
                      // The link sends the last queued parameter of a burst twice.
                      LeaveCase{"SlidersSpin",
                                1,
                                "MicGainEdit1",
                                "MicHPFreUpDownBtn",
                                {{1, 0, 155}},
                                {"FC B1 06 A7 01 00 01 00 14", "FC B1 06 A7 01 00 01 00 14"},
                                "7.0"}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.what); });

TEST_F(EditingInputTest, ArrowKeysStepTheBoxTheyArePressedInAfterAWheelTurnedASlider) {
  QTest::mouseClick(window->PageButtons()[1], Qt::LeftButton);
  Click("MicGainEdit1");
  // The wheel moves the slider under the pointer; the box keeps the focus.
  auto* slider = Find<QSlider>("MicHPFreBar");
  const QPoint at = slider->rect().center();
  QWheelEvent wheel(QPointF(at), slider->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(slider, &wheel);
  ASSERT_EQ(Focused(), Find("MicGainEdit1"));
  QTest::keyClick(Focused(), Qt::Key_Up);
  EXPECT_EQ(Text("MicGainEdit1"), QStringLiteral("0.2"));
  EXPECT_EQ(Value(MakeAddress(1, 6)), 121);
}

TEST_F(EditingInputTest, AMessageBoxOpeningIsNoExitTheTypingStaysInItsBox) {
  Connect();
  TypeOver("MusGainEdit1", "7");
  QWidget box;  // another window takes the activation, as a message box does
  box.show();
  box.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  EXPECT_TRUE(BandWrites().empty());
  box.hide();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_EQ(Focused(), Find("MusGainEdit1"));
  QTest::keyClick(Find("MusGainEdit1"), Qt::Key_Return);
  EXPECT_EQ(BandWrites(), (std::vector<BandWrite>{{0, 0, 155}}));
}

// ----- Editing keys ------------------------------------------------------------------------

TEST_F(EditingInputTest, AClickPlacesTheCaretCtrlASelectsAllAndDeleteDeletes) {
  auto* gain = Find<EqEdit>("MusGainEdit1");
  ASSERT_EQ(gain->text(), QStringLiteral("0.0"));
  // A click left of the centred text puts the caret before it: typing inserts there.
  QTest::mouseClick(gain, Qt::LeftButton, {}, QPoint(3, gain->height() / 2));
  EXPECT_EQ(gain->cursorPosition(), 0);
  QTest::keyClicks(gain, QStringLiteral("1"));
  EXPECT_EQ(gain->text(), QStringLiteral("10.0"));
  QTest::keyClick(gain, Qt::Key_Return);
  EXPECT_EQ(Value(0x0006), 170);

  // Ctrl+A selects the whole text, so typing replaces it.
  QTest::keyClick(gain, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(gain, QStringLiteral("-6.4"));
  EXPECT_EQ(gain->text(), QStringLiteral("-6.4"));
  // A click into the box being typed in only places the caret: nothing is stored or shown anew.
  QTest::mouseClick(gain, Qt::LeftButton, {}, QPoint(3, gain->height() / 2));
  EXPECT_EQ(gain->cursorPosition(), 0);
  EXPECT_EQ(gain->text(), QStringLiteral("-6.4"));
  EXPECT_EQ(Value(0x0006), 170);
  // Delete as X11 delivers it, with the text "\x7f": it deletes the character after the caret.
  QTest::sendKeyEvent(QTest::Press, gain, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Release, gain, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
  EXPECT_EQ(gain->text(), QStringLiteral("6.4"));
  QTest::keyClick(gain, Qt::Key_Return);
  EXPECT_EQ(Value(0x0006), 152);
  // Letters still never reach the box.
  QTest::keyClicks(gain, QStringLiteral("x"));
  EXPECT_EQ(gain->text(), QStringLiteral("6.4"));
}

// ----- The band strip ----------------------------------------------------------------------

TEST_F(EditingInputTest, TheBandStripOffsetIsAlwaysItsSlidersPositionTimes71) {
  QScrollArea* strip = window->BandStrip(0);
  QScrollBar* bar = window->BandStripScrollBar(0);
  auto inStep = [&] { return strip->horizontalScrollBar()->value() == bar->value() * 71; };
  auto seen = [&](QWidget* w) {
    const QRect r(w->mapTo(strip->viewport(), QPoint(0, 0)), w->size());
    return strip->viewport()->rect().contains(r);
  };

  // Down band 3's column with Tab (the frequency box, its spin halves, ...), then on to band 4
  // in the hidden fourth column: the slider shows its column.
  Click("MusQEdit3");
  for (const char* next : {"", "", "MusModeBox3", "MusFreEdit4"}) {
    QTest::keyClick(Focused(), Qt::Key_Tab);
    if (*next) {
      EXPECT_EQ(Focused(), Find(next));
    }
  }
  EXPECT_EQ(bar->value(), 3);
  EXPECT_TRUE(inStep());
  EXPECT_TRUE(seen(Focused()));
  // Shift+Tab back to band 3's list: the slider goes back to show it.
  QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), Find("MusModeBox3"));
  EXPECT_EQ(bar->value(), 2);
  EXPECT_TRUE(inStep());
  EXPECT_TRUE(seen(Focused()));

  // A horizontal wheel over the strip moves the slider a column per notch, and the strip with it.
  for (const auto& [turn, position] : {std::pair{-120, 3}, std::pair{-120, 4}, std::pair{120, 3}}) {
    const QPoint at(100, 40);
    QWheelEvent wheel(QPointF(at), strip->viewport()->mapToGlobal(QPointF(at)), QPoint(),
                      QPoint(turn, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(strip->viewport(), &wheel);
    EXPECT_EQ(bar->value(), position) << turn;
    EXPECT_TRUE(inStep()) << turn;
  }
}

}  // namespace
}  // namespace fenwave
