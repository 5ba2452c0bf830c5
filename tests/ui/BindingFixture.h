// A main window bound to a real device link on the fake port and timers, started as the
// application starts it (binding table, EQ reset of every module, the music page), with a
// curve drawing that only records what it is asked to draw, or (for a fixture that asks for it)
// the real EQ graph on a timer that ticks when the test says, wired as in the application.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakeTickTimer.h"
#include "support/LinkHarness.h"
#include "ui/widgets/BitmapButton.h"
#include "ui/binding/ControlBinding.h"
#include "ui/binding/ControlKinds.h"
#include "ui/graph/EqGraph.h"
#include "ui/graph/GraphBridge.h"
#include "ui/windows/MainFrm.h"
#include "ui/windows/WindowHooks.h"

namespace fenwave {

class RecordingCurve final : public CurveDrawing {
 public:
  void DrawCurve(int sel, int module) override { draws.emplace_back(sel, module); }
  std::vector<std::pair<int, int>> draws;  // (sel, module)
};

class BoundWindowTest : public ::testing::Test {
 protected:
  // True: the real EQ graph draws (on `timer`) and the window has every hook of the application.
  [[nodiscard]] virtual bool WithGraph() const { return false; }

  void SetUp() override {
    window = std::make_unique<TForm1>();
    binding = std::make_unique<ControlBinding>(*window, link.model, link.link, [] {});
    // The link's full refresh after a read is the binding's refresh, as in the application.
    link.view.onRefresh = [this](int which) { binding->RefreshControls(which); };
    if (WithGraph()) {
      graph = std::make_unique<EqGraph>(*window, link.model, *binding, timer);
      binding->SetCurveDrawing(graph.get());
      window->SetHooks(EditingHooks(link.model, *binding, *graph, link.dialogs));
    } else {
      binding->SetCurveDrawing(&curve);
      // The page switch's hooks as the application sets them (the graph only records).
      MainWindowHooks hooks;
      hooks.micGroupB = [this] { return link.model.MicGroupB() != 0; };
      hooks.pointBandEditor = [this](int pageCode) { binding->PointBandEditorAtPage(pageCode); };
      window->SetHooks(std::move(hooks));
    }
    window->show();
    // The focus moves only in the active window, as on a desktop.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    binding->BuildBindingTable();
    binding->EqReset(kResetAll);
    window->FormTabBtn1Click(window->PageButtons()[0]);
    if (graph) {
      graph->Start();
      window->SetStartupComplete(true);
    }
  }
  void TearDown() override { window->SetHooks({}); }

  // Connects to the answering fake device, whose block entries are `value(module, entry)`;
  // afterwards the device stays silent and the link holds one acknowledgement, so the next
  // change is written at once.
  void Connect(std::function<std::uint16_t(int, int)> value = [](int, int) { return 0; }) {
    link.answers.blockValue = std::move(value);
    link.ConnectQuietly();
  }
  // Every frame written since the last call, as upper-case hex bytes.
  std::vector<std::string> Written() {
    std::vector<std::string> frames;
    for (const Bytes& frame : link.port.Writes()) {
      std::string text;
      for (std::uint8_t b : frame) {
        static const char kHex[] = "0123456789ABCDEF";
        if (!text.empty()) text += ' ';
        text += kHex[b >> 4];
        text += kHex[b & 0xF];
      }
      frames.push_back(text);
    }
    link.port.ClearWrites();
    return frames;
  }

  template <class T = QWidget> T* Find(const char* name) const {
    T* w = window->Control<T>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // The text an edit box, a label or pane, or a list shows.
  QString Text(const char* name) const {
    QWidget* w = Find(name);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    return {};
  }
  [[nodiscard]] int Value(ParamAddress a) const { return link.model.Value(a); }

  fakes::LinkHarness link;
  RecordingCurve curve;
  FakeTickTimer timer;
  std::unique_ptr<TForm1> window;
  std::unique_ptr<ControlBinding> binding;
  std::unique_ptr<EqGraph> graph;
};

}  // namespace fenwave
