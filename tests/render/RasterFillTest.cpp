// Blending a curve's columns a few at a time must give the pixels blending
// each column on its own gives.
#include "render/RasterFill.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <random>
#include <vector>

namespace tarvin::render {
namespace {

TEST(RasterFill, BlendingColumnsTogetherEqualsBlendingEachColumn) {
  std::mt19937 random(7);
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    for (const QColor color : {QColor::fromRgba(0xC0F5D84B), QColor::fromRgba(0xFF0000FF), QColor::fromRgba(0x01FFFFFF)}) {
      QImage ground(37, 29, format);
      for (int y = 0; y < ground.height(); ++y) {
        for (int x = 0; x < ground.width(); ++x) ground.setPixel(x, y, random() | (format == QImage::Format_RGB32 ? 0xFF000000u : 0u));
      }
      if (format == QImage::Format_ARGB32_Premultiplied) ground = ground.convertToFormat(format);
      // Spans that are empty, reach past the top and bottom, and columns
      // starting left of the image and ending right of it.
      for (const int firstColumn : {-3, 0, 2, 30}) {
        std::vector<ColumnRows> rows(11);
        for (ColumnRows& column : rows) {
          column.first = static_cast<int>(random() % 40) - 5;
          column.last = column.first + static_cast<int>(random() % 12) - 2;
        }
        QImage together = ground.copy();
        QImage each = ground.copy();
        BlendColumns(together, firstColumn, rows, color);
        for (std::size_t i = 0; i < rows.size(); ++i) {
          const int x = firstColumn + static_cast<int>(i);
          BlendPixels(each, x, rows[i].first, x + 1, rows[i].last + 1, color);
        }
        EXPECT_TRUE(together == each) << "format " << format << " colour " << std::hex << color.rgba() << std::dec
                                      << " from column " << firstColumn;
      }
    }
  }
}

// Premultiplied source over, each component rounded as the raster engine rounds.
QRgb Over(QRgb target, const QColor& color, bool opaqueTarget) {
  const QRgb source = qPremultiply(color.rgba());
  const int inverse = 255 - color.alpha();
  const auto scaled = [&](int value) {
    const int t = value * inverse + 128;
    return (t + (t >> 8)) >> 8;
  };
  return qRgba(qRed(source) + scaled(qRed(target)), qGreen(source) + scaled(qGreen(target)),
               qBlue(source) + scaled(qBlue(target)), opaqueTarget ? 255 : qAlpha(source) + scaled(qAlpha(target)));
}

TEST(RasterFill, BlendingARectangleBlendsEachPixelOnce) {
  std::mt19937 random(11);
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    const bool opaque = format == QImage::Format_RGB32;
    for (const QColor color : {QColor::fromRgba(0xC0F5D84B), QColor::fromRgba(0xFF0000FF), QColor::fromRgba(0x01FFFFFF)}) {
      QImage ground(23, 9, QImage::Format_ARGB32_Premultiplied);
      for (int y = 0; y < ground.height(); ++y) {
        for (int x = 0; x < ground.width(); ++x) ground.setPixel(x, y, qPremultiply(random() | (opaque ? 0xFF000000u : 0u)));
      }
      ground = ground.convertToFormat(format);
      // Wide and narrow, inside and reaching past every edge.
      const QRect rects[] = {QRect(0, 0, 23, 9), QRect(2, 3, 17, 1), QRect(5, -2, 1, 20), QRect(-3, 4, 9, 2),
                             QRect(19, 1, 10, 3), QRect(4, 4, 0, 3)};
      for (const QRect& rect : rects) {
        QImage blended = ground.copy();
        BlendPixels(blended, rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height(), color);
        QImage expected = ground.copy();
        for (int y = std::max(rect.top(), 0); y < std::min(rect.top() + rect.height(), ground.height()); ++y) {
          for (int x = std::max(rect.left(), 0); x < std::min(rect.left() + rect.width(), ground.width()); ++x) {
            expected.setPixel(x, y, Over(ground.pixel(x, y), color, opaque));
          }
        }
        EXPECT_TRUE(blended == expected) << "format " << format << " colour " << std::hex << color.rgba() << std::dec
                                         << " rect " << rect.x() << "," << rect.y() << " " << rect.width() << "x"
                                         << rect.height();
      }
    }
  }
}

// Filling a ground around the opaque covers laid next must leave the pixels
// filling it whole and laying them gives: covers at fractional places, with
// gaps, overlapping, past the image's edges, or none.
TEST(RasterFill, FillingUnderCoversEqualsFillingWholeThenTheCovers) {
  const QRectF ground(0.3, 2.6, 60.4, 40.2);
  const std::vector<std::vector<QRectF>> coverSets = {
      {},
      {{5.5, 10.5, 8.25, 20.0}, {13.75, 10.5, 8.25, 20.0}, {22.0, 10.5, 8.25, 20.0}},  // side by side
      {{5.5, 10.5, 8.0, 20.0}, {14.6, 10.5, 8.0, 20.0}},                              // a gap
      {{5.5, 10.5, 8.0, 20.0}, {9.0, 10.5, 8.0, 20.0}},                               // overlapping
      {{5.5, 10.5, 8.0, 20.0}, {13.5, 11.5, 8.0, 20.0}},                              // rows differ
      {{-4.0, -3.0, 30.0, 60.0}, {26.0, -3.0, 50.0, 60.0}},                           // past the edges
  };
  for (std::size_t k = 0; k < coverSets.size(); ++k) {
    QImage under(64, 48, QImage::Format_RGB32);
    under.fill(Qt::black);
    QImage whole = under.copy();
    {
      QPainter painter(&under);
      FillOpaqueUnder(painter, ground, coverSets[k], Qt::white);
      for (const QRectF& cover : coverSets[k]) FillOpaque(painter, cover, QColor(0x20, 0x40, 0x60));
    }
    {
      QPainter painter(&whole);
      FillOpaque(painter, ground, Qt::white);
      for (const QRectF& cover : coverSets[k]) FillOpaque(painter, cover, QColor(0x20, 0x40, 0x60));
    }
    EXPECT_TRUE(under == whole) << "cover set " << k;
  }
}

}  // namespace
}  // namespace tarvin::render
