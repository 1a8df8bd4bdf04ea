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

// The x of every reading of a drawing, shared by its channels.
struct ReadingXs {
  std::vector<double> x;
  // Never decreasing: a run of readings then lies between the x of its ends.
  bool ascending = true;
};

// x of every reading, spread evenly from plotLeft + 1 px over `width`.
ReadingXs EvenReadingX(const GraphArea& area, int readings, double plotLeft, double width);
// x of every reading by its time stamp, `span` seconds over `width`.
ReadingXs TimedReadingX(const LoggerState& state, const GraphArea& area, double plotLeft, double width, double span);

// Draws one channel as a 2-pixel curve through its readings at xs. Returns
// the last point, none for a single reading. Where the state's envelope
// covers the readings and the xs ascend, readings that share a half pixel
// column are taken a block at a time: the same pixels for a fraction of the
// work.
std::optional<CurvePoint> DrawChannelCurve(QPainter& painter, const GraphArea& area, const LoggerState& state,
                                           int channel, const ReadingXs& xs, const ValueScale& scale);

}  // namespace tarvin::render
