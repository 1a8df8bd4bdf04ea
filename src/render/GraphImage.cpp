/*
 * Renders the graph into a new image of its own, filling the ground colour first when DrawGraph
 * would draw nothing.
 */
#include "render/GraphImage.h"

#include <QPainter>

#include "render/GraphStyle.h"

namespace tarvin::render {

QImage RenderGraphImage(const LoggerState& state, QSize size, DrawnGraph* drawn, const GraphOptions& options) {
  // At least 1 x 1, so the painter has an image to work on; the area keeps the requested size, so
  // an empty request still gets the ground.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  QPainter painter(&image);
  const GraphArea area{0.0, 0.0, static_cast<double>(size.width()), static_cast<double>(size.height())};
  if (!CoversArea(state, area)) image.fill(WindowBackground);
  DrawGraph(painter, state, area, drawn, options);
  return image;
}

}  // namespace tarvin::render
