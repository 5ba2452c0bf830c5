#include "ui/graph/GraphPainter.h"

#include <QPainter>

namespace fenwave {

namespace {

// The surface's size in the logical pixels its painters draw in.
SurfaceSize LogicalSize(const QImage& surface) {
  const QSize size = surface.deviceIndependentSize().toSize();
  return {size.width(), size.height()};
}

}  // namespace

void PaintFrame(QImage& surface, std::span<const FrameLine> lines, const QColor& background) {
  if (surface.isNull()) return;
  QPainter painter(&surface);
  // The grid is one-pixel lines on whole pixels; antialiasing would smear them over two rows.
  // On a denser picture each logical pixel is several whole picture pixels, still sharp.
  painter.setRenderHint(QPainter::Antialiasing, false);
  const SurfaceSize size = LogicalSize(surface);
  painter.fillRect(QRect(0, 0, size.width, size.height), background);
  for (const FrameLine& line : lines) {
    QPen pen(ToQColor(line.colour));
    pen.setWidth(1);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(line.x1, line.y1, line.x2, line.y2);
  }
}

void PaintFrame(QImage& surface, const QColor& background) {
  const auto lines = FrameLines(LogicalSize(surface));
  PaintFrame(surface, lines, background);
}

}  // namespace fenwave
