#pragma once
#include <vector>

namespace tarvin::render {

// Column widths in percent of the table's width, by channel count. Every
// count's widths add up to 100; the header row uses the body's widths.
struct ColumnShares {
  double sequence = 0.0;
  double time = 0.0;
  double channel = 0.0;
};
ColumnShares ColumnSharesFor(int channelCount);

// The x of every column border from the table's left to its right edge:
// channelCount + 3 values.
std::vector<double> ColumnEdges(int channelCount, double left, double right);

}  // namespace tarvin::render
