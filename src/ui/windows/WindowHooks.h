// The main window's hooks into the control binding, the EQ graph and the dialogs: what the page
// switch, a resize and F1 ask of them. The application and the widget tests wire the window
// the same way through this one function.
#pragma once

#include "ui/windows/MainFrm.h"

namespace fenwave {

class ControlBinding;
class Dialogs;
class EqGraph;
class ParameterModel;

// Every hook but the application's own (start-up and closing).
[[nodiscard]] MainWindowHooks EditingHooks(const ParameterModel& model, ControlBinding& binding,
                                           EqGraph& graph, Dialogs& dialogs);

}  // namespace fenwave
