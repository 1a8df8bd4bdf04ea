#pragma once

namespace tarvin::render {

struct GraphPass;
struct PlotGeometry;

// With overlays, a legend naming the file in view and each overlaid file,
// each beside one short stroke per channel drawn in that file's shade of the
// channel's colour. It sits on a light box in the free part of the strip
// above `plot` (where the unit label is), so it does not cover the curves;
// its rows are sized from that strip within readable bounds, and names that
// do not fit are shortened.
void DrawOverlayLegend(GraphPass& pass, const PlotGeometry& plot);

}  // namespace tarvin::render
