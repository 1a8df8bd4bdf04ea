#include "render/RasterFill.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvin::render {

QImage* WritableImage(const QPainter& painter) {
  QPaintDevice* device = painter.device();
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return nullptr;
  return painter.deviceTransform().type() == QTransform::TxNone ? image : nullptr;
}

void FillOpaque(QPainter& painter, const QRectF& rect, const QColor& color) {
  QImage* image = WritableImage(painter);
  if (image == nullptr || color.alpha() != 255) {
    painter.fillRect(rect, color);
    return;
  }
  const QRectF r = rect.normalized();
  const int left = std::max(0, static_cast<int>(std::lround(r.left())));
  const int right = std::min(image->width(), static_cast<int>(std::lround(r.right())));
  const int top = std::max(0, static_cast<int>(std::lround(r.top())));
  const int bottom = std::min(image->height(), static_cast<int>(std::lround(r.bottom())));
  if (left >= right || top >= bottom) return;
  const QRgb pixel = color.rgba();
  for (int y = top; y < bottom; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image->scanLine(y));
    std::fill(line + left, line + right, pixel);
  }
}

}  // namespace tarvin::render
