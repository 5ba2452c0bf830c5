/*
 * Shrinks the font of each label, button or edit box whose text overflows its box.
 * FitCaptionsToBoxes reads a widget's text through TextOf and measures it with Fits against the
 * width from TextRoom and the contents height. On overflow it writes a fitPixels property through
 * theme::SetFitPixels, whose style sheet rules apply the smaller size.
 */
#include "ui/widgets/CaptionFit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ui/widgets/Theme.h"

namespace fenwave {
namespace {

// Other kinds of widget give an empty text, so the walk skips them.
QString TextOf(const QWidget& w) {
  if (auto* label = qobject_cast<const QLabel*>(&w)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(&w)) return button->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(&w)) return edit->text();
  return {};
}

bool Fits(const QFont& font, const QStringList& lines, int room, int height) {
  const QFontMetrics metrics(font);
  for (const QString& line : lines) {
    if (metrics.horizontalAdvance(line) > room) return false;
  }
  // A single line is judged by its ink height only. Several lines each take a full line height, so
  // three lines with a line height of 17 need 51 pixels.
  const int needed = lines.size() == 1 ? metrics.tightBoundingRect(lines.front()).height()
                                       : static_cast<int>(lines.size()) * metrics.height();
  return needed <= height;
}

}  // namespace

int TextRoom(const QWidget& widget) {
  if (auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    constexpr int kLineEditMargins = 4;  // QLineEdit keeps 2 pixels clear on each side
    return edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() -
           edit->textMargins().left() - edit->textMargins().right() - kLineEditMargins;
  }
  const int room = widget.contentsRect().width();
  return qobject_cast<const QAbstractButton*>(&widget) ? room - 4 : room;
}

void FitCaptionsToBoxes(QWidget& root) {
  for (QWidget* w : root.findChildren<QWidget*>()) {
    const QString text = TextOf(*w);
    if (text.isEmpty()) continue;
    // Polished first, so the font read below is the one the style sheet gives.
    w->ensurePolished();
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int height = w->contentsRect().height();
    QFont font = w->font();
    // A pixel to spare: glyph advances round differently under other hinting settings.
    if (font.pixelSize() <= 0 || Fits(font, lines, TextRoom(*w) - 1, height)) continue;
    // A fitted edit box gives up its padding first (see the style sheet), then the size shrinks.
    theme::SetFitPixels(w, font.pixelSize());
    // Starts at the current size because an edit box that drops its padding may already have room.
    // The loop stops at the first size that fits; if none fits, the last size tried is kept.
    for (int pixels = font.pixelSize(); pixels > theme::kMinFitFontPixels; --pixels) {
      font.setPixelSize(pixels);
      if (Fits(font, lines, TextRoom(*w) - 1, height)) break;
    }
    theme::SetFitPixels(w, font.pixelSize());
  }
}

}  // namespace fenwave
