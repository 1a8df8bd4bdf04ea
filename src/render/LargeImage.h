#pragma once
#include <QImage>
#include <QSize>

namespace tarvin::render {

// A 32-bit image whose pixels come from AllocateLarge: a full-screen graph
// is megabytes, drawn into the moment it is made. Its pixels are not
// cleared. Formats of other depths get an ordinary image.
QImage LargeImage(QSize size, QImage::Format format);

}  // namespace tarvin::render
