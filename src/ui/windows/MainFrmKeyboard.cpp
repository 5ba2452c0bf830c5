// The main window's keyboard: Tab and Shift+Tab in the reading order of the page shown, the
// controls they reach brought into view, and the window's shortcuts (pages, link, the list).
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <algorithm>
#include <tuple>

#include "ui/widgets/BitmapButton.h"
#include "ui/binding/ControlKinds.h"
#include "ui/windows/MainFrm.h"
#include "ui/pages/PageLayout.h"

namespace fenwave {
namespace {

// The title bar's buttons from left to right: About, then the window buttons.
constexpr std::array<const char*, 4> kWindowButtonsLeftToRight = {"AboutBtn", "RzBmpButton2",
                                                                  "RzBmpButton1", "RzBmpButton3"};

constexpr std::string_view kShortcutCaption = "快捷键";
constexpr std::string_view kShortcutText = "Ctrl+1 … Ctrl+8：音乐 … 系统页面\n"
                                           "F5：联机\n"
                                           "F6：断开\n"
                                           "Tab / Shift+Tab：下一个 / 上一个控件\n"
                                           "空格、回车：按下按钮\n"
                                           "方向键：调整滑块或数值\n"
                                           "F1：本快捷键列表";

bool TakesTab(const QWidget* w, const QWidget* window) {
  return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window);
}

}  // namespace

QString TForm1::ShortcutList() {
  return ToQString(kShortcutText);
}

void TForm1::BuildShortcuts() {
  for (int page = 0; page < kPageCount; ++page) {
    auto* shortcut =
        new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + page)), this);
    connect(shortcut, &QShortcut::activated, this,
            [this, page] { FormTabBtn1Click(m_PageButtons[static_cast<std::size_t>(page)]); });
  }
  // Function keys: no edit box takes them for its own editing.
  const std::pair<Qt::Key, const char*> linkKeys[] = {{Qt::Key_F5, "LinkBtn"},
                                                      {Qt::Key_F6, "UnLinkBtn"}};
  for (const auto& [key, name] : linkKeys) {
    BitmapButton* button = Control<BitmapButton>(QString::fromLatin1(name));
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    connect(shortcut, &QShortcut::activated, this, [button] {
      if (button && button->isEnabled()) button->click();
    });
  }
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [this] {
    if (m_Hooks.showShortcuts) m_Hooks.showShortcuts(ToQString(kShortcutCaption), ShortcutList());
  });
}

std::vector<QWidget*> TForm1::FocusOrder() const {
  // Depth first in creation order: the tables build every region in its reading order.
  const QList<QWidget*> all = findChildren<QWidget*>();
  std::vector<QWidget*> order;
  auto take = [&](QWidget* w) {
    if (w && TakesTab(w, this) && std::find(order.begin(), order.end(), w) == order.end())
      order.push_back(w);
  };
  auto takeWithin = [&](const QWidget* region, auto&& keep) {
    for (QWidget* w : all)
      if (region && region->isAncestorOf(w) && keep(w)) take(w);
  };
  auto any = [](const QWidget*) { return true; };

  for (const char* name : kWindowButtonsLeftToRight)
    take(Control(QString::fromLatin1(name)));
  takeWithin(Control(QStringLiteral("RzGroupBox1")), any);

  const int page = CurrentPage();
  QWidget* sheet = Sheet(page);
  if (page >= kEqPageCount) {
    takeWithin(sheet, any);
    return order;
  }

  // The page area's coordinates: the sheets, the shared band editor and the sing/dance box lie
  // in it alike.
  const QWidget* area = m_FormPageItem->parentWidget();
  auto at = [area](const QWidget* w) { return w->mapTo(area, QPoint(0, 0)); };
  const BandStripEntry& entry = kBandStrips[static_cast<std::size_t>(page)];
  QWidget* reset = Control(ToQString(entry.resetButton));
  QWidget* pass = Control(ToQString(entry.passToggle));
  auto footer = [reset, pass](const QWidget* w) { return w == reset || w == pass; };
  const int editorLeft = m_EqEditor->x();

  // The band strip band by band, then the panels under it.
  takeWithin(BandStrip(page), any);
  takeWithin(sheet, [&](const QWidget* w) { return at(w).x() < editorLeft && !footer(w); });
  takeWithin(m_EqEditor, any);
  // The slider columns column by column, each from top to bottom and left to right in a row.
  std::vector<QWidget*> columns;
  for (QWidget* w : all)
    if (sheet->isAncestorOf(w) && at(w).x() >= editorLeft && !footer(w) && TakesTab(w, this))
      columns.push_back(w);
  std::stable_sort(columns.begin(), columns.end(), [&](const QWidget* a, const QWidget* b) {
    auto key = [&](const QWidget* w) {
      const QPoint p = at(w);
      return std::make_tuple((p.x() - layout::kColumnLeft) / layout::kColumnPitch, p.y(), p.x());
    };
    return key(a) < key(b);
  });
  for (QWidget* w : columns)
    take(w);
  takeWithin(m_SingDance, any);
  take(reset);
  take(pass);
  return order;
}

bool TForm1::focusNextPrevChild(bool next) {
  const std::vector<QWidget*> order = FocusOrder();
  if (order.empty()) return QWidget::focusNextPrevChild(next);
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  const auto found = std::find(order.begin(), order.end(), focusWidget());
  std::ptrdiff_t i = next ? 0 : n - 1;
  if (found != order.end()) i = ((found - order.begin()) + (next ? 1 : n - 1)) % n;
  QWidget* target = order[static_cast<std::size_t>(i)];
  target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  BringIntoView(target);
  return true;
}

void TForm1::BringIntoView(QWidget* control) {
  if (BandStripBox* strip = BandStrip(CurrentPage())) strip->ShowColumnOf(control);
  if (m_Client->isAncestorOf(control)) m_ClientArea->ensureWidgetVisible(control, 8, 8);
}

}  // namespace fenwave
