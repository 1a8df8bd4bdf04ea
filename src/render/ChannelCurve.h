#pragma once
#include <optional>
#include <vector>

#include "render/GraphArea.h"

class QPainter;

namespace tarvin {
struct LoggerState;
}

namespace tarvin::render {

struct CurvePoint {
  double x = 0.0;
  double y = 0.0;
};

// Maps values of one axis onto a plot: `bottom` at y = plotBottom, `top`
// at plotBottom - height.
struct ValueScale {
  double plotBottom = 0.0;
  double height = 0.0;
  double bottom = 0.0;
  double top = 1.0;
  double Y(float value) const {
    const double range = top - bottom;
    return plotBottom - (static_cast<double>(value) - bottom) * (height / (range == 0.0 ? 1.0 : range));
  }
};

// x of every reading, spread evenly from plotLeft + 1 px over `width`.
std::vector<double> EvenReadingX(const GraphArea& area, int readings, double plotLeft, double width);
// x of every reading by its time stamp, `span` seconds over `width`.
std::vector<double> TimedReadingX(const LoggerState& state, const GraphArea& area, double plotLeft, double width,
                                  double span);

// Draws one channel as a 2-pixel curve through its readings at xs. Returns
// the last point, none for a single reading.
std::optional<CurvePoint> DrawChannelCurve(QPainter& painter, const GraphArea& area, const LoggerState& state,
                                           int channel, const std::vector<double>& xs, const ValueScale& scale);

}  // namespace tarvin::render
