// The legend's lead lines are blended column by column on images; they must
// cover the pixels the painter's own stroke of the same shape covers, each
// blended once.
#include "render/ElbowLine.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

namespace tarvin::render {
namespace {

struct Shape {
  QPointF from;
  double turnX;
  QPointF to;
  double width;
};

QImage Drawn(const Shape& shape, const QColor& color, bool byPainter) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  if (byPainter) {
    QPen pen(color, shape.width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawPolyline(QPolygonF({shape.from, QPointF(shape.turnX, shape.from.y()),
                                    QPointF(shape.turnX, shape.to.y()), shape.to}));
  } else {
    DrawElbowLine(painter, shape.from, shape.turnX, shape.to, shape.width, color);
  }
  return image;
}

TEST(ElbowLine, CoversThePixelsOfThePaintersStrokeBlendedOnce) {
  const Shape shapes[] = {
      {{3, 10}, 20, {50, 30}, 2},            // down, on whole pixels
      {{3.3, 30.6}, 20.5, {50.2, 10.4}, 2},  // up, between pixels
      {{0.5, 5.5}, 31.25, {63.5, 40.75}, 3},  // odd width
      {{10, 20}, 10, {40, 20}, 2},            // no turn: one level line
      {{19.5, 10}, 20, {50, 30}, 2},          // a first part shorter than the width
      {{5, 40}, 50, {50, 8}, 3},              // up, ending at the turn
      {{-20, 12}, 70, {90, 44}, 2},           // past both sides of the image
      {{5, -30}, 25, {60, 80}, 2},            // past the top and the bottom
      {{40, 10}, 20, {50, 30}, 2},            // doubles back: the painter draws it
  };
  for (const QColor color : {QColor::fromRgba(0xC00000FF), QColor(Qt::black)}) {
    for (const Shape& shape : shapes) {
      EXPECT_TRUE(Drawn(shape, color, false) == Drawn(shape, color, true))
          << "from (" << shape.from.x() << ", " << shape.from.y() << ") turning at " << shape.turnX << " to ("
          << shape.to.x() << ", " << shape.to.y() << "), colour " << std::hex << color.rgba();
    }
  }
}

TEST(ElbowLine, CoordinatesFarOffTheImageDrawNothingAndAreSafe) {
  const QColor color = QColor::fromRgba(0xC0FF0000);
  QImage blank(64, 48, QImage::Format_RGB32);
  blank.fill(Qt::white);
  for (const Shape& shape : {Shape{{-1e30, 1e30}, 1e31, {1e32, -1e30}, 2}, Shape{{1e12, 5}, 2e12, {3e12, 9}, 2}}) {
    EXPECT_TRUE(Drawn(shape, color, false) == blank);
  }
}

}  // namespace
}  // namespace tarvin::render
