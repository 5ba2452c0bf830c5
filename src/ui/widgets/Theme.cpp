/*
 * Builds the application's look from one chosen font family. UiFamily takes the first installed
 * Chinese-capable family, else the application's font; UiFont and LookFont build fonts from it,
 * and Palette gives the dark colours. StyleSheet emits rules keyed on two dynamic properties:
 * "look", set by SetLook, and "fitPixels", set by SetFitPixels for caption fitting. Rule order and
 * selector specificity decide which size wins.
 */
#include "ui/widgets/Theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <array>

namespace fenwave::theme {
namespace {

// Families that carry the simplified Chinese glyphs, most suitable first. The layout is measured
// for the first two (one design under two names).
constexpr std::array<const char*, 4> kCjkFamilies = {"Noto Sans CJK SC", "Source Han Sans SC",
                                                     "WenQuanYi Micro Hei", "Noto Sans CJK TC"};
// Only the first two families count as the design font in UsesDesignFont.
constexpr std::size_t kDesignFamilies = 2;

QString UiFamily() {
  const QStringList installed = QFontDatabase::families();
  for (const char* family : kCjkFamilies) {
    // Checked in the listed order, so when several are installed the earliest wins.
    if (installed.contains(QString::fromLatin1(family))) return QString::fromLatin1(family);
  }
  return QApplication::font().family();
}

}  // namespace

struct LookStyle {
  Look look;
  const char* name;  // value of the "look" property
  int pixels;
  bool bold;
};
// These pixel sizes and weights feed both LookFont and the style sheet rules, so a look drawn in
// code matches one styled by property.
constexpr std::array<LookStyle, 9> kLooks = {{
    {Look::kNormal, "", kFontPixels, false},
    {Look::kSmall, "small", kSmallFontPixels, false},
    {Look::kBold, "bold", kFontPixels, true},
    {Look::kSmallBold, "smallBold", kSmallFontPixels, true},
    {Look::kPageButton, "page", kPageButtonFontPixels, true},
    {Look::kTitle, "title", kTitleFontPixels, true},
    {Look::kAxis, "axis", kAxisFontPixels, true},
    {Look::kEqPass, "eqPass", kEqPassFontPixels, true},
    {Look::kCaptionBox, "captionBox", kFontPixels, true},
}};

// A look missing from the table falls back to the first entry, the normal look.
const LookStyle& StyleOf(Look look) {
  for (const LookStyle& style : kLooks) {
    if (style.look == look) return style;
  }
  return kLooks[0];
}

// True only when the chosen family is one of the first two listed, the ones the layout was
// measured for.
bool UsesDesignFont() {
  const QString family = UiFamily();
  return std::any_of(kCjkFamilies.begin(), kCjkFamilies.begin() + kDesignFamilies,
                     [&family](const char* design) { return family == QLatin1String(design); });
}

QFont UiFont() {
  return UiFont(kFontPixels);
}

// Sizes are set in pixels, which FitCaptionsToBoxes needs: it leaves alone any font whose
// pixelSize() is not positive.
QFont UiFont(int pixels, bool bold) {
  QFont font(UiFamily());
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The property alone changes nothing until the style sheet is matched again. Unlike SetFitPixels
// this does not re-polish, so a look set after the widget is polished shows only when it is next
// polished.
void SetLook(QWidget* widget, Look look) {
  widget->setProperty("look", QString::fromLatin1(StyleOf(look).name));
}

// The fitPixels rules cover only sizes from kMinFitFontPixels to kEqPassFontPixels, so a size
// outside that range matches no rule.
void SetFitPixels(QWidget* widget, int pixels) {
  widget->setProperty("fitPixels", pixels);
  // A property selector is matched when the widget is polished, so polish it again.
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
}

// Gives the same size and weight the style sheet gives this look, for text painted in code.
QFont LookFont(Look look) {
  const LookStyle& style = StyleOf(look);
  return UiFont(style.pixels, style.bold);
}

// In the Disabled group only the three text roles are changed; every other role keeps its active
// colour.
QPalette Palette() {
  QPalette palette;
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
    palette.setColor(role, kWindow);
  palette.setColor(QPalette::Base, QColor(20, 23, 27));
  palette.setColor(QPalette::AlternateBase, kPanel);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(role, kText);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, kTextDisabled);
  palette.setColor(QPalette::Highlight, kAccent);
  palette.setColor(QPalette::HighlightedText, QColor(11, 16, 20));
  palette.setColor(QPalette::Light, kPanelBorder);
  palette.setColor(QPalette::Dark, QColor(14, 16, 19));
  palette.setColor(QPalette::Mid, kPanelBorder);
  return palette;
}

// The base rule sets the family and the normal size on every widget; the per-look rules that
// follow override size and weight by property.
QString StyleSheet() {
  QString looks =
      QStringLiteral("QWidget { font-family: \"%1\"; font-size: %2px; color: #e2e8ee; }\n"
                     "QWidget:disabled { color: #78808a; }\n")
          .arg(UiFamily())
          .arg(kFontPixels);
  for (const LookStyle& style : kLooks) {
    // The normal look has no name and gets no rule; the base rule covers it.
    if (*style.name == '\0') continue;
    looks += QStringLiteral("*[look=\"%1\"] { font-size: %2px; font-weight: %3; }\n")
                 .arg(QLatin1String(style.name))
                 .arg(style.pixels)
                 .arg(style.bold ? QStringLiteral("bold") : QStringLiteral("normal"));
  }
  // The eqPass look also takes its own text colour, from kEqPassText.
  looks += QStringLiteral("*[look=\"eqPass\"] { color: %1; }\n").arg(kEqPassText.name());
  // After the looks, so that a fitted size wins over the size of the look.
  for (int pixels = kMinFitFontPixels; pixels <= kEqPassFontPixels; ++pixels) {
    // Each size gets two rules, so a widget with fitPixels 11 gets font-size 11px. An edit box
    // also loses its padding, because QLineEdit[fitPixels] is more specific than the plain
    // QLineEdit padding rule that comes later.
    looks += QStringLiteral("*[fitPixels=\"%1\"] { font-size: %1px; }\n"
                            "QLineEdit[fitPixels=\"%1\"] { padding: 0px; }\n")
                 .arg(pixels);
  }
  // Fixed rules for each widget class. fenwave--ValuePane is the selector for the namespaced class
  // fenwave::ValuePane, since Qt style sheets write :: as --.
  return looks + QStringLiteral(R"(
*[look="axis"] { color: #ffffff; }
*[look="captionBox"] { background-color: #0f4a5e; border-radius: 3px; }
QDialog, QMessageBox, QMainWindow { background-color: #1e2228; }
QLabel { background: transparent; }
QLineEdit { color: #e2e8ee; background-color: #14171b; border: 1px solid #3a424e; border-radius: 3px;
            padding: 0px 1px; selection-background-color: #22aad6; }
QLineEdit:focus { border-color: #22aad6; }
QLineEdit:read-only { background-color: #191c21; }
QLineEdit:disabled { background-color: #22262c; color: #5c646e; border-color: #2c323a; }
QComboBox { color: #e2e8ee; background-color: #14171b; border: 1px solid #3a424e; border-radius: 3px;
            padding: 0px 3px; }
QComboBox:disabled { color: #5c646e; border-color: #2c323a; }
QComboBox QAbstractItemView { background-color: #14171b; color: #e2e8ee;
                              selection-background-color: #22aad6; }
QSlider { background: transparent; }
QSlider::groove:horizontal { height: 4px; background: #3a424e; border-radius: 2px; }
QSlider::groove:vertical { width: 4px; background: #3a424e; border-radius: 2px; }
QSlider::sub-page:horizontal { background: #1b86a8; border-radius: 2px; }
QSlider::add-page:vertical { background: #1b86a8; border-radius: 2px; }
QSlider::handle:horizontal { width: 10px; margin: -6px 0; border-radius: 3px;
                             background: #cfd8e0; }
QSlider::handle:vertical { height: 10px; margin: 0 -6px; border-radius: 3px;
                           background: #cfd8e0; }
QSlider::handle:disabled { background: #4a525c; }
QSlider::sub-page:horizontal:disabled, QSlider::add-page:vertical:disabled { background: #2c323a; }
QScrollBar:horizontal { background: #14171b; height: 12px; border: 1px solid #2c323a;
                        border-radius: 3px; margin: 0; }
QScrollBar::handle:horizontal { background: #4a5666; border-radius: 2px; min-width: 20px;
                                margin: 1px; }
QScrollBar::handle:horizontal:disabled { background: #2c323a; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
QGroupBox { border: 1px solid #3a424e; border-radius: 6px; margin-top: 8px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }
QHeaderView::section { background-color: #262b33; border: 1px solid #3a424e; padding: 2px; }
QTableWidget { gridline-color: #3a424e; background-color: #14171b; }
QPlainTextEdit { background-color: #14171b; border: 1px solid #3a424e; }
QProgressBar { border: 1px solid #3a424e; border-radius: 3px; text-align: center; }
QProgressBar::chunk { background-color: #1b86a8; }
QToolButton { background: #2b323c; border: 1px solid #3a424e; padding: 0; }
QToolButton:pressed { background: #1b86a8; }
QToolButton:focus { border: 1px solid #ffd640; background: #3a4656; }
QToolButton:disabled { background: #22262c; border-color: #2c323a; }
QComboBox:focus { border-color: #ffd640; }
QSlider::handle:focus { background: #ffd640; }
QTableWidget:focus { border: 1px solid #ffd640; }
QPushButton { color: #e2e8ee; background-color: #2b323c; border: 1px solid #4a5666;
              border-radius: 3px; padding: 4px 14px; min-width: 64px; min-height: 20px; }
QPushButton:hover { background-color: #34404e; }
QPushButton:pressed { background-color: #146a86; color: #ffffff; }
QPushButton:default { border-color: #22aad6; }
QPushButton:focus { border: 2px solid #ffd640; }
QPushButton:disabled { color: #78808a; background-color: #22262c; border-color: #2c323a; }
fenwave--ValuePane { background-color: #14171b; border: 1px solid #3a424e; border-radius: 3px;
                     color: #7fdcff; padding: 0 2px; }
fenwave--ValuePane:disabled { color: #4a6a78; border-color: #2c323a; }
)");
}

}  // namespace fenwave::theme
