#pragma once
#include <cstdint>

#include "render/GraphArea.h"

namespace tarvin::render {

// The header above the plot: channel count decides its share of the height;
// it holds headerChannelCount + 3 rows.
struct HeaderGeometry {
  double height = 0.0;     // Hh
  double bottom = 0.0;     // hb = top + Hh
  double rowHeight = 0.0;  // rh
  int rows = 3;
};
HeaderGeometry ComputeHeader(const GraphArea& area, std::uint32_t channelCount, std::uint32_t headerChannelCount);

// One plot of a layout: its rectangle and the units its grid is built from.
struct PlotGeometry {
  double columnWidth = 0.0;  // X (common axis) or S (bands, combined): stripe width
  double rowUnit = 0.0;      // S (common axis) or B (bands, combined): value grid spacing
  double areaTop = 0.0;      // top of the space this plot owns (plot area or band)
  double areaBottom = 0.0;
  double left = 0.0;
  double right = 0.0;
  double top = 0.0;
  double bottom = 0.0;
  int divisions = 10;  // value grid steps between top and bottom
};

// Below each plot there is room for its time labels: at least what two rows
// of the smallest readable text take, which a small window takes from S or B.

// The single plot of CommonAxis: ten S rows between one S above and one below.
PlotGeometry CommonAxisPlot(const GraphArea& area, const HeaderGeometry& header);
// Band `index` of `bands` stacked SplitBands plots, each 7.5 B high.
PlotGeometry BandPlot(const GraphArea& area, const HeaderGeometry& header, int index, int bands);
// The two-axis plot of ThCombined: five B rows between one B above and one below.
PlotGeometry ThCombinedPlot(const GraphArea& area, const HeaderGeometry& header);

// The integer rectangle recorded for hit testing, truncated like the drawing.
PlotRect ToPlotRect(const PlotGeometry& plot);

}  // namespace tarvin::render
