// Editing with a real pointer and a real keyboard: the whole application on an X display (CTest
// runs it under xvfb-run), fenwave-sim on a pseudo-terminal, and xdotool moving the X pointer,
// clicking and typing. A band is edited by typing, the page is switched, the shared band
// editor's spin button is clicked, and the simulator's store shows that exactly the two bands
// meant changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <chrono>
#include <map>
#include <string>
#include <utility>

#include "Application.h"
#include "link/DeviceLink.h"
#include "support/AppInTempFolder.h"
#include "support/FakeDialogs.h"
#include "support/RunEvents.h"
#include "support/SimProcess.h"
#include "ui/widgets/BitmapButton.h"
#include "ui/binding/ControlKinds.h"
#include "ui/windows/MainFrm.h"

namespace fenwave {
namespace {

using namespace std::chrono_literals;
using fakes::RunEventsUntil;

// Store entries (block, entry) of the device, in its own order: the sing bank's music band 2
// gain and microphone group A's band 1 gain.
constexpr std::pair<int, int> kMusicBand2Gain{0, 11};
constexpr std::pair<int, int> kMicBand1Gain{1, 6};

class EditingXE2e : public ::testing::Test {
 protected:
  EditingXE2e() { qputenv("FENWAVE_PORTS", QByteArray::fromStdString(m_Sim.PortPath())); }
  ~EditingXE2e() override { qunsetenv("FENWAVE_PORTS"); }

  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "needs an X display (run through CTest, under xvfb-run)";
    ASSERT_TRUE(m_Sim.Started()) << m_Sim.Error();
    ASSERT_TRUE(m_Run.FolderValid());
  }

  // xdotool with `arguments`; true when it ran and succeeded.
  static bool XDo(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
  }
  // The real pointer to the middle of `w`, and a left click there.
  static bool ClickOn(const QWidget* w) {
    const QPoint at = w->mapToGlobal(w->rect().center());
    return XDo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("1")});
  }
  static bool Keys(const QStringList& keys) {
    return XDo(QStringList{QStringLiteral("key")} + keys);
  }

  template <class T = QWidget> T* Find(const char* name) {
    T* control = m_App.MainWindow().Control<T>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  static bool Until(const std::function<bool()>& done) { return RunEventsUntil(done, 5s); }
  [[nodiscard]] std::map<std::pair<int, int>, int> Store() const {
    return e2e::ParseSimState(m_Sim.StateText()).store;
  }

  e2e::SimProcess m_Sim{FENWAVE_SIM_EXECUTABLE};
  fakes::FakeDialogs m_Dialogs;
  fakes::AppInTempFolder m_Run{&m_Dialogs};
  Application& m_App = m_Run.App();
};

TEST_F(EditingXE2e, TypingAPageSwitchAndTheEditorsSpinButtonChangeExactlyTheirOwnBands) {
  TForm1& window = m_App.MainWindow();
  m_App.Show();
  ASSERT_TRUE(RunEventsUntil([&] { return m_App.Link().State() == LinkState::Ready; }, 15s))
      << m_App.Link().LinkStatusText();
  ASSERT_TRUE(XDo({QStringLiteral("windowfocus"), QString::number(window.winId())}));
  const std::map<std::pair<int, int>, int> before = Store();
  ASSERT_NE(before.at(kMusicBand2Gain), 155) << "the typed value must be a change";

  // Music band 2's gain: a click, Ctrl+A, "17" typed, Home, Delete: "7", no Enter.
  auto* gain = Find<EqEdit>("MusGainEdit2");
  ASSERT_TRUE(ClickOn(gain));
  ASSERT_TRUE(Until([&] { return gain->hasFocus(); }));
  ASSERT_TRUE(Keys({QStringLiteral("ctrl+a")}));
  ASSERT_TRUE(XDo({QStringLiteral("type"), QStringLiteral("17")}));
  ASSERT_TRUE(Keys({QStringLiteral("Home"), QStringLiteral("Delete")}));
  ASSERT_TRUE(Until([&] { return gain->text() == QLatin1String("7"); }))
      << gain->text().toStdString();

  // The microphone page: the typing is committed to its own band on the way.
  ASSERT_TRUE(ClickOn(window.PageButtons()[1]));
  ASSERT_TRUE(Until([&] { return window.CurrentPage() == 1; }));
  ASSERT_TRUE(Until([&] { return Store().at(kMusicBand2Gain) == 155; }));

  // Three clicks on the shared editor's gain spin button: the microphone page's band 1.
  auto* spin = Find<SpinButtons>("ComEQGainUpDownBtn");
  const int micStart = before.at(kMicBand1Gain);
  ASSERT_LE(micStart, 177) << "three steps up must be three changes";
  for (int click = 1; click <= 3; ++click) {
    ASSERT_TRUE(ClickOn(spin->UpRight()));
    ASSERT_TRUE(Until([&] { return Store().at(kMicBand1Gain) == micStart + click; }))
        << "click " << click;
  }

  // Exactly those two entries differ from the store before.
  ASSERT_TRUE(Until([&] { return m_App.Link().State() == LinkState::Ready; }));
  const std::map<std::pair<int, int>, int> after = Store();
  std::map<std::pair<int, int>, int> changed;
  for (const auto& [entry, value] : after)
    if (before.at(entry) != value) changed[entry] = value;
  const std::map<std::pair<int, int>, int> expected = {{kMusicBand2Gain, 155},
                                                       {kMicBand1Gain, micStart + 3}};
  EXPECT_EQ(changed, expected);
  EXPECT_EQ(Find<QLineEdit>("MusGainEdit2")->text(), QStringLiteral("7.0"));
  EXPECT_TRUE(m_Dialogs.ShownBoxes().empty());
}

}  // namespace
}  // namespace fenwave
