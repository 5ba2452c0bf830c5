/*
 * Fills MainWindowHooks with lambdas that capture the model, binding, graph and dialogs by
 * reference, so each of them must outlive the returned hooks. Any hook not set here keeps its
 * default.
 */
#include "ui/windows/WindowHooks.h"

#include "link/Dialogs.h"
#include "model/ParameterModel.h"
#include "ui/binding/ControlBinding.h"
#include "ui/graph/EqGraph.h"

namespace fenwave {

MainWindowHooks EditingHooks(const ParameterModel& model, ControlBinding& binding, EqGraph& graph,
                             Dialogs& dialogs) {
  MainWindowHooks hooks;
  // Any nonzero MicGroupB value counts as group B.
  hooks.micGroupB = [&model] { return model.MicGroupB() != 0; };
  hooks.leavingPage = [&graph] { graph.ApplyDragTargets(); };
  hooks.redrawCurve = [&graph](int pageCode) { graph.RedrawPage(pageCode); };
  hooks.pointBandEditor = [&binding](int pageCode) { binding.PointBandEditorAtPage(pageCode); };
  hooks.showShortcuts = [&dialogs](const QString& caption, const QString& text) {
    (void)dialogs.Show(caption.toStdString(), text.toStdString(), DialogButtons::Ok,
                       DialogOwner::MainWindow);
  };
  return hooks;
}

}  // namespace fenwave
