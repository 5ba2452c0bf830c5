// Whether the machine can show the window's Chinese texts: without a font that has the
// simplified Chinese glyphs every caption is drawn as boxes, and the user should be told why.
#pragma once

#include <ostream>

namespace fenwave {

// True when an installed font family covers simplified Chinese. Needs the application object.
[[nodiscard]] bool HasCjkFont();

// Writes to `err`, in English and Chinese, that no Chinese font is installed and which package
// brings one; writes nothing when one is installed. The application calls it once at start.
void WarnWithoutCjkFont(std::ostream& err);

}  // namespace fenwave
