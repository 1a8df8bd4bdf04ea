/*
 * Backs a 32-bit image of at least 1x1 pixels with one block of its own, rows packed without
 * padding.
 */
#include "render/LargeImage.h"

#include <cstdlib>

#include "core/base/LargeMemory.h"

namespace tarvin::render {

QImage LargeImage(QSize size, QImage::Format format) {
  const QSize pixels = size.expandedTo(QSize(1, 1));
  if (QImage::toPixelFormat(format).bitsPerPixel() != 32) return QImage(pixels, format);
  const qsizetype stride = static_cast<qsizetype>(pixels.width()) * 4;
  auto* bits = static_cast<uchar*>(AllocateLarge(static_cast<std::size_t>(stride) * static_cast<std::size_t>(pixels.height())));
  // QImage calls the lambda when its last copy goes, so the block must be one `std::free` accepts.
  return QImage(bits, pixels.width(), pixels.height(), stride, format, [](void* block) { std::free(block); }, bits);
}

}  // namespace tarvin::render
