// Blending a curve's columns a few at a time must give the pixels blending
// each column on its own gives.
#include "render/RasterFill.h"

#include <gtest/gtest.h>

#include <QImage>
#include <random>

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

}  // namespace
}  // namespace tarvin::render
