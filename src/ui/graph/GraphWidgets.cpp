/*
 * Implements the graph's three widgets, which hold no EQ state of their own. GraphSurface only
 * shows an image handed in through SetPicture and repaints when it changes. EqMarker paints itself
 * as a numbered ring or an "HP"/"LP" rounded square, and turns each mouse press, move and release
 * into a signal that carries the marker and the position in its own coordinates. TitleBar paints a
 * vertical gradient with a darker accent line along its bottom two rows.
 */
#include "ui/graph/GraphWidgets.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "ui/widgets/Theme.h"

namespace fenwave {

GraphSurface::GraphSurface(QWidget* parent) : QWidget(parent) {
  // The picture covers the whole widget; nothing below it needs painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphSurface::SetPicture(QImage picture) {
  m_Picture = std::move(picture);
  // update() schedules a repaint instead of painting at once, so several SetPicture calls before
  // the next event-loop pass show only the last picture.
  update();
}

QSize GraphSurface::LogicalSize() const {
  return m_Picture.deviceIndependentSize().toSize();
}

void GraphSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // While the picture lags a resize, its logical size differs from the widget's and it no longer
  // covers the widget; with WA_OpaquePaintEvent set, the uncovered part would be left undefined,
  // so the whole widget is filled first.
  if (LogicalSize() != size()) painter.fillRect(rect(), theme::kGraphInner);
  painter.drawImage(0, 0, m_Picture);
}

EqMarker::EqMarker(QWidget* parent, Shape shape, int number)
    : QWidget(parent), m_Shape(shape), m_Number(number) {}

void EqMarker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Insetting the box by one pixel on each side keeps the 1.2-px outline inside the widget, so no
  // edge of it is clipped.
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  if (m_Shape == Shape::kBand) {
    // A filled ring with the band number: readable on the dark grid and the cyan curve.
    painter.setPen(QPen(QColor(255, 255, 255), 1.2));
    painter.setBrush(QColor(24, 110, 150, 230));
    painter.drawEllipse(box);
    painter.setPen(QColor(255, 255, 255));
    QFont f = font();
    // Two-digit band numbers drop from 9 px to 7 px so that they still fit inside the small ring.
    f.setPixelSize(m_Number >= 10 ? 7 : 9);
    f.setBold(true);
    painter.setFont(f);
    painter.drawText(rect(), Qt::AlignCenter, QString::number(m_Number));
    return;
  }
  // Filter points: a rounded square, amber for high-pass and violet for low-pass.
  const QColor fill =
      m_Shape == Shape::kHighPass ? QColor(190, 120, 20, 235) : QColor(120, 80, 190, 235);
  painter.setPen(QPen(QColor(255, 255, 255), 1.2));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, 5, 5);
  QFont f = font();
  f.setPixelSize(10);
  f.setBold(true);
  painter.setFont(f);
  painter.setPen(QColor(255, 255, 255));
  painter.drawText(rect(), Qt::AlignCenter,
                   m_Shape == Shape::kHighPass ? QStringLiteral("HP") : QStringLiteral("LP"));
}

void EqMarker::mousePressEvent(QMouseEvent* event) {
  // Accepting the press keeps it from reaching the graph below, and makes the marker the widget
  // that receives the following moves and the release.
  event->accept();
  emit MouseDown(this, event->button(), event->position().toPoint());
}

void EqMarker::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  emit MouseMoved(this, event->position().toPoint());
}

void EqMarker::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  emit MouseUp(this, event->button(), event->position().toPoint());
}

TitleBar::TitleBar(QWidget* parent) : QWidget(parent) {}

void TitleBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, theme::kTitleTop);
  gradient.setColorAt(1, theme::kTitleBottom);
  painter.fillRect(rect(), gradient);
  // The accent strip covers the bottom two rows of the gradient, from height-2 to height-1.
  painter.fillRect(QRect(0, height() - 2, width(), 2), theme::kAccent.darker(160));
}

}  // namespace fenwave
