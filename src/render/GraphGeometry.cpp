/*
 * Turns an area and channel counts into the rectangles and spacings the graph is drawn with. The
 * header is computed first, since each plot starts one scaled pixel below its bottom and shares
 * out the height that is left. Everything here is plain arithmetic in target coordinates and keeps
 * no state.
 */
#include "render/GraphGeometry.h"

#include <algorithm>

namespace tarvin::render {

// In an area 600 high, two channels give a header of 100, four give 150 and five give 200. Rows
// are counted from the other argument, capped at eight: two header channels make 5 rows of 20 in
// the header of 100.
HeaderGeometry ComputeHeader(const GraphArea& area, std::uint32_t channelCount, std::uint32_t headerChannelCount) {
  HeaderGeometry header;
  const double height = area.Height();
  if (channelCount < 3) {
    header.height = height / 6.0;
  } else if (channelCount <= 4) {
    header.height = height * 0.25;
  } else {
    header.height = height / 3.0;
  }
  header.bottom = area.top + header.height;
  header.rows = static_cast<int>(std::min<std::uint32_t>(headerChannelCount, 8)) + 3;
  header.rowHeight = header.height / header.rows;
  return header;
}

namespace {

// A plot over the whole area below the header: `units` row units high, the
// plot itself one unit below its top and one unit above its bottom.
PlotGeometry WholeAreaPlot(const GraphArea& area, const HeaderGeometry& header, double units, int divisions) {
  PlotGeometry plot;
  plot.columnWidth = area.Width() / 7.0;
  plot.areaTop = header.bottom + area.Py(1);
  plot.areaBottom = area.bottom;
  plot.rowUnit = (plot.areaBottom - plot.areaTop) / units;
  plot.left = area.left + plot.columnWidth / 2.0;
  plot.right = area.right - plot.columnWidth / 2.0;
  // One unit is taken off at each end, so 12 units leave 10 for the plot and 7 leave 5. Both match
  // the divisions passed in, which makes one division exactly one rowUnit.
  plot.top = plot.areaTop + plot.rowUnit;
  plot.bottom = area.bottom - plot.rowUnit;
  plot.divisions = divisions;
  return plot;
}

}  // namespace

PlotGeometry CommonAxisPlot(const GraphArea& area, const HeaderGeometry& header) {
  return WholeAreaPlot(area, header, 12.0, 10);
}

PlotGeometry BandPlot(const GraphArea& area, const HeaderGeometry& header, int index, int bands) {
  PlotGeometry plot;
  // A band count of zero or less is treated as one, which keeps the division defined.
  const double bandHeight = (area.bottom - header.bottom) / std::max(bands, 1);
  plot.columnWidth = area.Width() / 7.0;
  plot.areaTop = header.bottom + area.Py(1) + index * bandHeight;
  plot.areaBottom = plot.areaTop + bandHeight;
  plot.rowUnit = bandHeight / 7.5;
  plot.left = area.left + plot.columnWidth / 2.0;
  plot.right = area.right - plot.columnWidth / 2.0;
  plot.top = plot.areaTop + plot.rowUnit;
  // Of the 7.5 units, 1 goes above the plot and 1.5 below it, leaving 5 units for the 5 divisions.
  plot.bottom = plot.areaBottom - 1.5 * plot.rowUnit;
  plot.divisions = 5;
  return plot;
}

PlotGeometry ThCombinedPlot(const GraphArea& area, const HeaderGeometry& header) {
  return WholeAreaPlot(area, header, 7.0, 5);
}

PlotRect ToPlotRect(const PlotGeometry& plot) {
  return PlotRect{static_cast<int>(plot.left), static_cast<int>(plot.top), static_cast<int>(plot.right),
                  static_cast<int>(plot.bottom)};
}

}  // namespace tarvin::render
