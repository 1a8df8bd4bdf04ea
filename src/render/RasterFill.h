#pragma once
#include <QColor>
#include <QRectF>

class QImage;
class QPainter;

namespace tarvin::render {

// The image a painter draws on when its pixels may be written directly:
// 32-bit pixels and no transformation. Null for printers and other devices.
QImage* WritableImage(const QPainter& painter);

// Fills a rectangle with an opaque colour. On a writable image the rows are
// filled here; the raster engine would hand large fills to its thread pool,
// which costs more in hand-offs than the fill itself.
void FillOpaque(QPainter& painter, const QRectF& rect, const QColor& color);

}  // namespace tarvin::render
