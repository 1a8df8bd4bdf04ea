/*
 * Draws the graph straight onto a printer page, using the same renderer with a scale for each
 * axis.
 */
#include "gui/export/GraphPrinting.h"

#include <QPainter>
#include <QPrinter>

#include "render/GraphRenderer.h"

namespace tarvin::gui {

bool PrintGraph(QPrinter& printer, const LoggerState& state, QSize clientSize, const render::GraphOptions& options) {
  // Set before painting begins, so that the page size read below is the landscape one.
  printer.setPageOrientation(QPageLayout::Landscape);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // Keeps the divisors below at 1 or more for an empty window. A page 3000 wide and a client 1000
  // wide give sx = 3.
  const QSize client = clientSize.expandedTo(QSize(1, 1));
  render::GraphArea area;
  area.right = page.width();
  area.bottom = page.height();
  area.sx = static_cast<double>(page.width()) / client.width();
  area.sy = static_cast<double>(page.height()) / client.height();
  render::DrawGraph(painter, state, area, nullptr, options);
  return painter.end();
}

}  // namespace tarvin::gui
