#pragma once
#include <QColor>
#include <cstddef>
#include <optional>
#include <vector>

#include "render/GraphArea.h"

class QPainter;

namespace tarvin {
struct LoggerState;
class SharedEnvelopeRanges;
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

// The x of every reading of a drawing, shared by its channels: evenly spaced
// (worked out when asked, as readings spread by index are) or listed.
class ReadingXs {
 public:
  ReadingXs() = default;
  static ReadingXs Even(std::size_t count, double start, double step);
  static ReadingXs Listed(std::vector<double> xs);

  std::size_t Size() const { return count_; }
  double operator[](std::size_t i) const { return listed_.empty() ? start_ + static_cast<double>(i) * step_ : listed_[i]; }
  // Never decreasing: a run of readings then lies between the x of its ends.
  bool Ascending() const { return ascending_; }

 private:
  std::size_t count_ = 0;
  double start_ = 0.0;
  double step_ = 0.0;
  std::vector<double> listed_;
  bool ascending_ = true;
};

// x of every reading, spread evenly from plotLeft + 1 px over `width`.
ReadingXs EvenReadingX(const GraphArea& area, int readings, double plotLeft, double width);
// x of every reading by its time stamp, `span` seconds over `width`.
ReadingXs TimedReadingX(const LoggerState& state, const GraphArea& area, double plotLeft, double width, double span);

// Draws one channel as a 2-pixel curve through its readings at xs. Returns
// the last point, none for a single reading. Where the state's envelope
// covers the readings and the xs ascend, the readings that share a half
// pixel column are joined at once from their lowest and highest value: the
// same pixels for a fraction of the work. `ranges` are shared by the curves
// of one drawing over `state`'s readings.
std::optional<CurvePoint> DrawChannelCurve(QPainter& painter, const GraphArea& area, const LoggerState& state,
                                           int channel, const ReadingXs& xs, const ValueScale& scale,
                                           SharedEnvelopeRanges& ranges);

// How a curve is drawn when it is not a channel of the readings in view.
struct CurveStyle {
  QColor color;
  // Rows outside top..bottom are never drawn: the curve's values may leave
  // the scale, which was made for other readings.
  double top = 0.0;
  double bottom = 0.0;
};
std::optional<CurvePoint> DrawChannelCurve(QPainter& painter, const GraphArea& area, const LoggerState& state,
                                           int channel, const ReadingXs& xs, const ValueScale& scale,
                                           const CurveStyle& style);

}  // namespace tarvin::render
