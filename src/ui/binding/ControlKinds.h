// The small control kinds of the pages besides the picture buttons: spin buttons with two
// halves, value panes, colourable group boxes, EQ edit boxes that report click, key, entry and
// exit, clickable labels, the band strip that scrolls with its slider only, and the rounded
// panels that hold them.
#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>

namespace fenwave {

// One half of a pair of spin buttons. It takes the focus like any button, shows it, and is
// pressed with Space, Enter or Return.
class SpinHalf : public QToolButton {
  Q_OBJECT

 public:
  explicit SpinHalf(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// Two halves: up/right and down/left.
class SpinButtons : public QWidget {
  Q_OBJECT

 public:
  explicit SpinButtons(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Vertical);
  [[nodiscard]] QToolButton* UpRight() const { return m_UpRight; }
  [[nodiscard]] QToolButton* DownLeft() const { return m_DownLeft; }

 signals:
  void UpRightClicked();
  void DownLeftClicked();

 private:
  QToolButton* m_UpRight;
  QToolButton* m_DownLeft;
};

// Read-only text beside a slider; its hint holds its display format.
class ValuePane : public QLabel {
  Q_OBJECT

 public:
  explicit ValuePane(QWidget* parent = nullptr);
};

// A frame whose border colour marks the band field being edited.
class ColorGroupBox : public QFrame {
  Q_OBJECT

 public:
  explicit ColorGroupBox(QWidget* parent = nullptr);
  [[nodiscard]] QColor Color() const { return m_Color; }
  void SetColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_Color;
};

// One-line numeric edit box reporting the events the EQ edit handlers need.
class EqEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit EqEdit(QWidget* parent = nullptr);

 signals:
  // A left press, reported before the box places its caret where it was pressed.
  void Clicked();
  // A typed character (Backspace as '\b', Enter and Return as '\r'); it reaches the box only
  // when the handler accepts it; `accept` starts true. Editing keys that type nothing (Delete,
  // Home, End) and shortcuts (Ctrl+A, Ctrl+C, ...) are no characters and are not reported.
  void KeyPressed(QChar key, bool& accept);
  // An arrow key; the box itself does nothing with it.
  void KeyDown(int key);
  // The focus arrived, for the given reason.
  void Entered(Qt::FocusReason reason);
  // The focus left for another control. A window losing its activation (a message box
  // opening) or a popup opening is no exit: the box keeps the focus of its window.
  void Exited();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

// The band strip box: it shows `visibleColumns` band columns of `columnWidth` pixels and is
// scrolled only by its slider, so that its offset is always the slider's position × the column
// width. A wheel over it (a horizontal one too) moves the slider a column per notch; the focus
// reaching a hidden column moves the slider just far enough to show it.
class BandStripBox : public QScrollArea {
  Q_OBJECT

 public:
  BandStripBox(QWidget* parent, int columnWidth, int visibleColumns);
  void SetScrollBar(QScrollBar* bar);
  [[nodiscard]] QScrollBar* ScrollBar() const { return m_Bar; }
  // Moves the slider so that the column holding `child` is one of the visible ones.
  void ShowColumnOf(const QWidget* child);
  // Moves the slider so that band column `column` (0-based) is visible: a column right of the
  // visible ones becomes the leftmost one (the slider stops at its end), a column left of them
  // the leftmost one.
  void ShowColumn(int column);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  // Moving the focus on never scrolls the box by itself; the slider does.
  bool focusNextPrevChild(bool next) override;

 private:
  void FollowScrollBar();

  QPointer<QScrollBar> m_Bar;
  int m_ColumnWidth;
  int m_VisibleColumns;
  int m_WheelRest = 0;  // a wheel turn short of a whole notch, kept for the next
};

// A label that reports clicks; drawn opaque while marked.
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(QWidget* parent = nullptr);
  void SetMarked(bool marked);
  [[nodiscard]] bool Marked() const { return m_Marked; }

 signals:
  void Clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_Marked = false;
};

// A container with a filled, optionally rounded and bordered background. It takes the mouse
// presses that reach it, so that a press inside a region never drags the window.
class Panel : public QWidget {
  Q_OBJECT

 public:
  explicit Panel(QWidget* parent = nullptr, QColor fill = QColor(38, 43, 51),
                 QColor border = QColor(58, 66, 78), int radius = 6);
  [[nodiscard]] QColor Fill() const { return m_Fill; }
  void SetFill(const QColor& fill);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QColor m_Fill;
  QColor m_Border;  // invalid: no border
  int m_Radius;
};

}  // namespace fenwave
