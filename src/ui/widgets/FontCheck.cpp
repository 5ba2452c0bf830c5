/*
 * Asks Qt's font database whether any family covers simplified Chinese, and prints a two-language
 * install hint to a stream when none does.
 */
#include "ui/widgets/FontCheck.h"

#include <QFontDatabase>
#include <QStringList>

namespace fenwave {
namespace {

constexpr const char* kNoCjkFont =
    "fenwave: no Chinese font is installed, so the texts of the window show as boxes. "
    "Install one, for example: sudo apt install fonts-noto-cjk\n"
    "fenwave：未安装中文字体，窗口中的文字将显示为方框。请安装中文字体，例如："
    "sudo apt install fonts-noto-cjk\n";

}  // namespace

bool HasCjkFont() {
  return !QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty();
}

void WarnWithoutCjkFont(std::ostream& err) {
  // Flushed so the hint shows at once.
  if (!HasCjkFont()) err << kNoCjkFont << std::flush;
}

}  // namespace fenwave
