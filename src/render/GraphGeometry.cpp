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

// Under a plot, room for a tick and two rows of time labels in the smallest
// readable text; in a small window the plot gives up the difference.
constexpr double TimeLabelPixels = 38.0;
// Never more than this share of a plot's own height, so crowded bands keep a plot.
constexpr double LargestLabelShare = 0.3;

// A plot over the whole area below the header: `units` row units high, the
// plot itself one unit below its top and one unit (or the time labels' room)
// above its bottom.
PlotGeometry WholeAreaPlot(const GraphArea& area, const HeaderGeometry& header, double units, int divisions) {
  PlotGeometry plot;
  plot.columnWidth = area.Width() / 7.0;
  plot.areaTop = header.bottom + area.Py(1);
  plot.areaBottom = area.bottom;
  const double height = plot.areaBottom - plot.areaTop;
  const double labels = std::min(area.Py(TimeLabelPixels), LargestLabelShare * height);
  plot.rowUnit = height / units >= labels ? height / units : (height - labels) / (units - 1.0);
  plot.left = area.left + plot.columnWidth / 2.0;
  plot.right = area.right - plot.columnWidth / 2.0;
  plot.top = plot.areaTop + plot.rowUnit;
  plot.bottom = area.bottom - std::max(plot.rowUnit, labels);
  plot.divisions = divisions;
  return plot;
}

}  // namespace

PlotGeometry CommonAxisPlot(const GraphArea& area, const HeaderGeometry& header) {
  return WholeAreaPlot(area, header, 12.0, 10);
}

PlotGeometry BandPlot(const GraphArea& area, const HeaderGeometry& header, int index, int bands) {
  PlotGeometry plot;
  const double bandHeight = (area.bottom - header.bottom) / std::max(bands, 1);
  plot.columnWidth = area.Width() / 7.0;
  plot.areaTop = header.bottom + area.Py(1) + index * bandHeight;
  plot.areaBottom = plot.areaTop + bandHeight;
  const double labels = std::min(area.Py(TimeLabelPixels), LargestLabelShare * bandHeight);
  plot.rowUnit = 1.5 * bandHeight / 7.5 >= labels ? bandHeight / 7.5 : (bandHeight - labels) / 6.0;
  plot.left = area.left + plot.columnWidth / 2.0;
  plot.right = area.right - plot.columnWidth / 2.0;
  plot.top = plot.areaTop + plot.rowUnit;
  plot.bottom = plot.areaBottom - std::max(1.5 * plot.rowUnit, labels);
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
