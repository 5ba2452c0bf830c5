// Keeps every text of a window inside its box whatever font the machine has. The boxes are laid
// out for a CJK font; the platform's fallback (DejaVu Sans on a bare Linux desktop) is wider,
// and a text that does not fit would be clipped or scrolled out of its edit box.
#pragma once

class QWidget;

namespace fenwave {

// The room a widget's text has, in pixels across: the contents of a label or pane, the text
// area of an edit box (inside its frame, padding and Qt's own 2-pixel margins), a button less
// 2 pixels each side.
[[nodiscard]] int TextRoom(const QWidget& widget);

// Gives every label, button and edit box under `root` whose text (every line of it) does not fit
// its box the largest smaller font size at which it fits, down to a floor; widgets that fit keep
// their look. Run once the window is built, and again after texts change.
void FitCaptionsToBoxes(QWidget& root);

}  // namespace fenwave
