#pragma once
#include <QColor>
#include <QRectF>
#include <vector>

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

// FillOpaque of `rect`, leaving out on a writable image the pixels of
// `covers`, opaque fills the caller makes next, where they make up one box:
// a plot's ground lies mostly under its stripes, and is then filled once.
void FillOpaqueUnder(QPainter& painter, const QRectF& rect, const std::vector<QRectF>& covers, const QColor& color);

// Blends a colour over the pixels columns left..right-1, rows top..bottom-1
// of a writable image (premultiplied source over, as the raster engine blends).
void BlendPixels(QImage& image, int left, int top, int right, int bottom, const QColor& color);

// The rows one pixel column covers.
struct ColumnRows {
  int first = 1;  // top row; empty when first > last
  int last = 0;
};

// Blends a colour over rows[i] of column firstColumn + i for every i, as
// BlendPixels on each column would, a few neighbouring columns at a time.
void BlendColumns(QImage& image, int firstColumn, const std::vector<ColumnRows>& rows, const QColor& color);

// A line with the painter's pen. A horizontal or vertical line drawn left to
// right or top to bottom with a solid 1-pixel pen on a writable image is
// blended here into the pixels the raster engine would cover: the engine
// strokes such a line one pixel span at a time.
void DrawLine(QPainter& painter, const QPointF& from, const QPointF& to);

}  // namespace tarvin::render
