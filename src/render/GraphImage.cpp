#include "render/GraphImage.h"

#include <QPainter>

#include "render/GraphRenderer.h"
#include "render/GraphStyle.h"

namespace tarvin::render {

QImage RenderGraphImage(const LoggerState& state, QSize size, PlotRect* plot) {
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  QPainter painter(&image);
  const GraphArea area{0.0, 0.0, static_cast<double>(size.width()), static_cast<double>(size.height())};
  if (!CoversArea(state, area)) image.fill(WindowBackground);
  const PlotRect drawn = DrawGraph(painter, state, area);
  if (plot != nullptr) *plot = drawn;
  return image;
}

}  // namespace tarvin::render
