/*
 * Writes fills, blends and straight lines directly into the pixels of a 32-bit QImage, and falls
 * back to QPainter where that cannot be done. WritableImage makes this choice for the functions
 * that take a painter; BlendPixels and BlendColumns take the image itself, so their caller must
 * have checked it. Areas are half-open pixel boxes, and clipping to the image comes before the
 * writes. Blending has a four-pixel form, TileBlend, and a one-pixel form on Scale255; both must
 * round alike, or a seam would show where one takes over from the other.
 */
#include "render/RasterFill.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <limits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tarvin::render {
namespace {

// value x factor / 255, rounded, without a division.
inline int Scale255(int value, int factor) {
  // Adding t >> 8 turns the division by 256 into one by 255. For 200 x 127, t is 25528, t >> 8 is
  // 99, and 25627 >> 8 gives 100, the rounded value of 99.6.
  const int t = value * factor + 128;
  return (t + (t >> 8)) >> 8;
}

// Four neighbouring pixels of a row, a byte per colour component, and the
// same widened to 16 bits for the products.
using PixelBytes = std::uint8_t __attribute__((vector_size(16)));
using PixelWords = std::uint16_t __attribute__((vector_size(32)));
using Lanes = std::int32_t __attribute__((vector_size(16)));
// Four pixels of four bytes fill the 16 bytes of PixelBytes; the tile width and the vector sizes
// must change together.
constexpr int TileColumns = 4;

// One colour blended over four pixels at once, byte for byte as Scale255
// blends each component.
class TileBlend {
 public:
  TileBlend(const QColor& color, bool opaqueTarget)
      : inverseAlpha_(static_cast<std::uint16_t>(255 - color.alpha())) {
    // Premultiplied once here, so that blending a tile needs just one product per byte, that of
    // the target with the inverse alpha.
    const QRgb source = qPremultiply(color.rgba());
    // Format_RGB32 expects 0xFF in the top byte of each pixel, so the blend forces it there; for a
    // premultiplied target the mask is zero and the blended alpha stays.
    const QRgb alpha = opaqueTarget ? 0xFF000000u : 0u;
    for (int k = 0; k < TileColumns; ++k) {
      std::memcpy(reinterpret_cast<char*>(&source_) + 4 * k, &source, 4);
      std::memcpy(reinterpret_cast<char*>(&alphaBits_) + 4 * k, &alpha, 4);
    }
  }
  PixelBytes operator()(PixelBytes target) const {
    // value x (255 - alpha) / 255 rounded, as Scale255, in every byte.
    PixelWords t = __builtin_convertvector(target, PixelWords) * inverseAlpha_ + 128;
    // The 16-bit lanes suffice: the largest product, 255 x 255 + 128 = 65153, plus its own high
    // byte 254 is 65407, still below 65536.
    t = (t + (t >> 8)) >> 8;
    // The byte sum cannot wrap: a premultiplied source component is at most alpha, and the scaled
    // target is at most 255 - alpha.
    return (source_ + __builtin_convertvector(t, PixelBytes)) | alphaBits_;
  }

 private:
  PixelBytes source_{};
  PixelBytes alphaBits_{};
  std::uint16_t inverseAlpha_;
};

}  // namespace

QImage* WritableImage(const QPainter& painter) {
  QPaintDevice* device = painter.device();
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return nullptr;
  // Even a plain translation is refused, because the callers use the painter's coordinates as
  // pixel indexes unchanged.
  return painter.deviceTransform().type() == QTransform::TxNone ? image : nullptr;
}

namespace {

// The pixels FillOpaque covers for `rect`: columns left..right-1, rows
// top..bottom-1, within the image.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Empty() const { return left >= right || top >= bottom; }
};

// Both edges are rounded the same way, so rectangles that share an edge neither overlap nor leave
// a gap: 10.4 to 20.6 gives columns 10 to 20, and a neighbour starting at 20.6 begins at column
// 21. Clipping may leave the box empty, with left at or beyond right.
PixelBox PixelsOf(const QImage& image, const QRectF& rect) {
  const QRectF r = rect.normalized();
  return PixelBox{std::max(0, static_cast<int>(std::lround(r.left()))),
                  std::max(0, static_cast<int>(std::lround(r.top()))),
                  std::min(image.width(), static_cast<int>(std::lround(r.right()))),
                  std::min(image.height(), static_cast<int>(std::lround(r.bottom())))};
}

void FillPixels(QImage& image, const PixelBox& box, QRgb pixel) {
  if (box.Empty()) return;
  for (int y = box.top; y < box.bottom; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(line + box.left, line + box.right, pixel);
  }
}

// The one box the pixels of `rects` make up, or an empty one when they
// leave gaps or differ in rows.
PixelBox OneBox(const QImage& image, std::vector<QRectF> rects) {
  if (rects.empty()) return {};
  // Sorted by left edge, so one pass finds a gap: the next box must start at or before the right
  // edge reached so far. Columns 0..10 and 10..20 join to 0..20, while 0..10 and 12..20 give the
  // empty box.
  std::sort(rects.begin(), rects.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
  PixelBox whole = PixelsOf(image, rects.front());
  for (const QRectF& rect : rects) {
    const PixelBox box = PixelsOf(image, rect);
    // One cover that is empty after clipping also gives up the whole union; the caller then fills
    // everything, which costs time but leaves no pixel unfilled.
    if (box.Empty() || box.top != whole.top || box.bottom != whole.bottom || box.left > whole.right) return {};
    whole.right = std::max(whole.right, box.right);
  }
  return whole;
}

}  // namespace

void FillOpaque(QPainter& painter, const QRectF& rect, const QColor& color) {
  FillOpaqueUnder(painter, rect, {}, color);
}

// The covers are skipped just on the direct path; the painter fallback fills all of `rect`. The
// caller must really draw the covers opaquely afterwards, since their pixels keep the old content
// until then.
void FillOpaqueUnder(QPainter& painter, const QRectF& rect, const std::vector<QRectF>& covers, const QColor& color) {
  QImage* image = WritableImage(painter);
  if (image == nullptr || color.alpha() != 255) {
    painter.fillRect(rect, color);
    return;
  }
  const PixelBox box = PixelsOf(*image, rect);
  const QRgb pixel = color.rgba();
  PixelBox hole = OneBox(*image, covers);
  // Cut to the filled box, so the four strips below stay inside it; covers lying wholly outside
  // leave an empty hole and the box is filled whole.
  hole = {std::max(hole.left, box.left), std::max(hole.top, box.top), std::min(hole.right, box.right),
          std::min(hole.bottom, box.bottom)};
  if (hole.Empty()) {
    FillPixels(*image, box, pixel);
    return;
  }
  // The strips above and below take the full width, those at the sides just the hole's rows, so no
  // pixel is filled twice. For a box of 100 x 50 with a hole at columns 10..100, rows 5..45, the
  // right strip is empty and FillPixels skips it.
  FillPixels(*image, {box.left, box.top, box.right, hole.top}, pixel);
  FillPixels(*image, {box.left, hole.top, hole.left, hole.bottom}, pixel);
  FillPixels(*image, {hole.right, hole.top, box.right, hole.bottom}, pixel);
  FillPixels(*image, {box.left, hole.bottom, box.right, box.bottom}, pixel);
}

void BlendPixels(QImage& image, int left, int top, int right, int bottom, const QColor& color) {
  // Clipped before the row pointer is formed from left and top, so callers may pass boxes that
  // reach over the image's edges.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, image.width());
  bottom = std::min(bottom, image.height());
  if (left >= right || top >= bottom) return;
  const QRgb source = qPremultiply(color.rgba());
  const int inverseAlpha = 255 - color.alpha();
  const bool opaqueTarget = image.format() == QImage::Format_RGB32;
  const TileBlend tile(color, opaqueTarget);
  const qsizetype stride = image.bytesPerLine();
  uchar* row = image.bits() + top * stride + static_cast<qsizetype>(left) * 4;
  // Row by row, four pixels at a time: grid lines and grounds are wide.
  for (int y = top; y < bottom; ++y, row += stride) {
    int x = left;
    uchar* pixels = row;
    // Whole tiles while four columns remain, then single pixels: for columns 5 to 14 the tiles
    // start at 5 and 9, and 13 and 14 go through the loop below.
    for (; x + TileColumns <= right; x += TileColumns, pixels += 4 * TileColumns) {
      PixelBytes target;
      // Copied through memcpy because a row may start at any column, so the address need not have
      // the vector's 16-byte alignment.
      std::memcpy(&target, pixels, sizeof target);
      const PixelBytes blended = tile(target);
      std::memcpy(pixels, &blended, sizeof blended);
    }
    for (; x < right; ++x, pixels += 4) {
      QRgb& pixel = *reinterpret_cast<QRgb*>(pixels);
      const QRgb d = pixel;
      const int r = qRed(source) + Scale255(qRed(d), inverseAlpha);
      const int g = qGreen(source) + Scale255(qGreen(d), inverseAlpha);
      const int b = qBlue(source) + Scale255(qBlue(d), inverseAlpha);
      const int a = opaqueTarget ? 255 : qAlpha(source) + Scale255(qAlpha(d), inverseAlpha);
      pixel = qRgba(r, g, b, a);
    }
  }
}

void BlendColumns(QImage& image, int firstColumn, const std::vector<ColumnRows>& rows, const QColor& color) {
  const TileBlend tile(color, image.format() == QImage::Format_RGB32);
  const qsizetype stride = image.bytesPerLine();
  uchar* const bits = image.bits();
  const std::size_t count = rows.size();
  for (std::size_t i = 0; i < count; i += TileColumns) {
    const int left = firstColumn + static_cast<int>(i);
    const std::size_t width = std::min<std::size_t>(TileColumns, count - i);
    // Tiles at the image's edges, or short ones, go a column at a time.
    if (width < TileColumns || left < 0 || left + TileColumns > image.width()) {
      for (std::size_t k = 0; k < width; ++k) {
        // ColumnRows includes its last row while BlendPixels leaves out its bottom, hence last +
        // 1; an empty column, first > last, gives an empty box there.
        BlendPixels(image, left + static_cast<int>(k), rows[i + k].first, left + static_cast<int>(k) + 1,
                    rows[i + k].last + 1, color);
      }
      continue;
    }
    Lanes firsts;
    Lanes lasts;
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
    for (int k = 0; k < TileColumns; ++k) {
      const ColumnRows& column = rows[i + static_cast<std::size_t>(k)];
      firsts[k] = column.first;
      lasts[k] = column.last;
      // An empty column does not widen the tile's row range; its lanes are set all the same, and
      // with first > last the mask below is zero for it in every row.
      if (column.first > column.last) continue;
      top = std::min(top, column.first);
      bottom = std::max(bottom, column.last);
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, image.height() - 1);
    uchar* line = bits + static_cast<qsizetype>(top) * stride + static_cast<qsizetype>(left) * 4;
    for (int y = top; y <= bottom; ++y, line += stride) {
      const Lanes row = Lanes{y, y, y, y};
      // A vector comparison gives all ones or all zeros per 32-bit lane, so each lane masks the
      // four bytes of one pixel. A column with rows 3 to 7 is covered at row 5 and left alone at
      // row 8.
      const PixelBytes covered = reinterpret_cast<PixelBytes>((firsts <= row) & (row <= lasts));
      PixelBytes target;
      std::memcpy(&target, line, sizeof target);
      const PixelBytes blended = tile(target);
      // All four pixels are written back, so the uncovered ones must carry their old bytes.
      const PixelBytes result = (blended & covered) | (target & ~covered);
      std::memcpy(line, &result, sizeof result);
    }
  }
}

void DrawLine(QPainter& painter, const QPointF& from, const QPointF& to) {
  const QPen& pen = painter.pen();
  QImage* image = WritableImage(painter);
  const bool horizontal = from.y() == to.y() && from.x() < to.x();
  const bool vertical = from.x() == to.x() && from.y() < to.y();
  // BlendPixels knows nothing of dashes, brushes, clipping, opacity, composition modes or
  // antialiasing, so a painter using one of them goes to the engine. So do slanted, reversed and
  // zero-length lines.
  if (image == nullptr || (!horizontal && !vertical) || pen.style() != Qt::SolidLine || pen.widthF() != 1.0 ||
      pen.brush().style() != Qt::SolidPattern || painter.hasClipping() || painter.opacity() != 1.0 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
      painter.testRenderHint(QPainter::Antialiasing)) {
    painter.drawLine(from, to);
    return;
  }
  // The engine covers row (column) floor(y) (floor(x)) from the rounded start
  // up to the rounded end, which it leaves out.
  if (horizontal) {
    // The row is floored but the ends are rounded: a line from (10.4, 5.7) to (20.6, 5.7) covers
    // row 5, columns 10 to 20.
    const int y = static_cast<int>(std::floor(from.y()));
    BlendPixels(*image, static_cast<int>(std::lround(from.x())), y, static_cast<int>(std::lround(to.x())), y + 1,
                pen.color());
  } else {
    const int x = static_cast<int>(std::floor(from.x()));
    BlendPixels(*image, x, static_cast<int>(std::lround(from.y())), x + 1, static_cast<int>(std::lround(to.y())),
                pen.color());
  }
}

}  // namespace tarvin::render
