#include "ui/binding/ControlKinds.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "ui/widgets/Theme.h"

namespace fenwave {

SpinHalf::SpinHalf(QWidget* parent) : QToolButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
}

void SpinHalf::keyPressEvent(QKeyEvent* event) {
  // Space presses a tool button already; Enter and Return do the same here.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
    click();
    return;
  }
  QToolButton::keyPressEvent(event);
}

SpinButtons::SpinButtons(QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent), m_UpRight(new SpinHalf(this)), m_DownLeft(new SpinHalf(this)) {
  const bool vertical = orientation == Qt::Vertical;
  m_UpRight->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
  m_DownLeft->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
  for (QToolButton* half : {m_UpRight, m_DownLeft}) {
    half->setAutoRepeat(true);
    half->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    half->setMinimumSize(1, 1);
  }
  auto* layout = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::RightToLeft, this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_UpRight);
  layout->addWidget(m_DownLeft);
  connect(m_UpRight, &QToolButton::clicked, this, &SpinButtons::UpRightClicked);
  connect(m_DownLeft, &QToolButton::clicked, this, &SpinButtons::DownLeftClicked);
}

// The look comes from the window's style sheet (fenwave--ValuePane).
ValuePane::ValuePane(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
}

ColorGroupBox::ColorGroupBox(QWidget* parent) : QFrame(parent) {
  SetColor(theme::kBandNormal);
}

void ColorGroupBox::SetColor(const QColor& color) {
  m_Color = color;
  update();
}

void ColorGroupBox::paintEvent(QPaintEvent*) {
  // Drawn by hand rather than by a style sheet: the band highlight changes often and a
  // per-widget style sheet would re-polish the box and its children every time.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(m_Color, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

EqEdit::EqEdit(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignCenter);
}

namespace {

constexpr int kWheelNotch = 120;

// The character a key press types, as the key handlers see it; a null character for keys that
// type nothing. Delete comes with the text "\x7f" on some window systems and shortcuts with a
// control character or their plain letter: neither is a typed character.
QChar TypedCharacter(const QKeyEvent* event) {
  switch (event->key()) {
  case Qt::Key_Backspace:
    return QLatin1Char('\b');
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return QLatin1Char('\r');
  default:
    break;
  }
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  const QString text = event->text();
  if (text.isEmpty() || !text.front().isPrint()) return {};
  return text.front();
}

}  // namespace

void EqEdit::mousePressEvent(QMouseEvent* event) {
  // The click handler may show the value again; the caret goes where the user pressed after.
  if (event->button() == Qt::LeftButton) emit Clicked();
  QLineEdit::mousePressEvent(event);
}

void EqEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
  case Qt::Key_Left:
  case Qt::Key_Right:
  case Qt::Key_Up:
  case Qt::Key_Down:
    emit KeyDown(event->key());
    return;
  default:
    break;
  }
  const QChar typed = TypedCharacter(event);
  if (!typed.isNull()) {
    bool accept = true;
    emit KeyPressed(typed, accept);
    if (!accept) return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QLineEdit::keyPressEvent(event);
}

void EqEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  emit Entered(event->reason());
}

void EqEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
    return;
  emit Exited();
}

BandStripBox::BandStripBox(QWidget* parent, int columnWidth, int visibleColumns)
    : QScrollArea(parent), m_ColumnWidth(columnWidth), m_VisibleColumns(visibleColumns) {
  setFocusPolicy(Qt::NoFocus);
  // Whatever scrolls the box (the focus, a child asking to be seen) is put back to the slider's
  // column at once.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &BandStripBox::FollowScrollBar);
}

void BandStripBox::SetScrollBar(QScrollBar* bar) {
  if (m_Bar) disconnect(m_Bar, nullptr, this, nullptr);
  m_Bar = bar;
  if (m_Bar) connect(m_Bar, &QScrollBar::valueChanged, this, &BandStripBox::FollowScrollBar);
  FollowScrollBar();
}

void BandStripBox::FollowScrollBar() {
  const int offset = m_Bar ? m_Bar->value() * m_ColumnWidth : 0;
  if (horizontalScrollBar()->value() != offset) horizontalScrollBar()->setValue(offset);
}

void BandStripBox::ShowColumnOf(const QWidget* child) {
  const QWidget* content = widget();
  if (!child || !content || !content->isAncestorOf(child)) return;
  ShowColumn(child->mapTo(content, QPoint(0, 0)).x() / m_ColumnWidth);
}

void BandStripBox::ShowColumn(int column) {
  if (!m_Bar) return;
  const int first = m_Bar->value();
  if (column > first + m_VisibleColumns - 1 || column < first) m_Bar->setValue(column);
}

void BandStripBox::wheelEvent(QWheelEvent* event) {
  // One column per notch (120 eighths of a degree), of a horizontal turn or else a vertical
  // one; turning away or to the left shows the columns before.
  const QPoint turn = event->angleDelta();
  m_WheelRest += std::abs(turn.x()) >= std::abs(turn.y()) ? turn.x() : turn.y();
  event->accept();
  while (m_Bar && std::abs(m_WheelRest) >= kWheelNotch) {
    const int direction = m_WheelRest > 0 ? 1 : -1;
    m_WheelRest -= direction * kWheelNotch;
    m_Bar->setValue(m_Bar->value() - direction);
  }
}

bool BandStripBox::focusNextPrevChild(bool next) {
  return QWidget::focusNextPrevChild(next);
}

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  setCursor(Qt::PointingHandCursor);
}

void ClickLabel::SetMarked(bool marked) {
  if (m_Marked == marked) return;
  m_Marked = marked;
  update();
}

void ClickLabel::paintEvent(QPaintEvent* event) {
  if (!m_Marked) {
    QLabel::paintEvent(event);
    return;
  }
  // Marked: opaque accent background with dark bold text, told apart from the transparent
  // labels at a glance. Drawn here so that no style sheet colour can override it.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme::kAccent);
  painter.drawRoundedRect(QRectF(rect()).adjusted(1, 0, -1, 0), 3, 3);
  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(QColor(11, 16, 20));
  painter.drawText(rect(), static_cast<int>(alignment()), text());
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  event->accept();
  emit Clicked();
}

Panel::Panel(QWidget* parent, QColor fill, QColor border, int radius)
    : QWidget(parent), m_Fill(fill), m_Border(border), m_Radius(radius) {}

void Panel::SetFill(const QColor& fill) {
  m_Fill = fill;
  update();
}

void Panel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!m_Border.isValid() && m_Radius <= 0) {
    painter.fillRect(rect(), m_Fill);  // thin lines and plain areas: exact pixels
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(m_Border.isValid() ? QPen(m_Border, 1) : QPen(Qt::NoPen));
  painter.setBrush(m_Fill);
  const QRectF box =
      m_Border.isValid() ? QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5) : QRectF(rect());
  if (m_Radius > 0)
    painter.drawRoundedRect(box, m_Radius, m_Radius);
  else
    painter.drawRect(box);
}

void Panel::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

}  // namespace fenwave
