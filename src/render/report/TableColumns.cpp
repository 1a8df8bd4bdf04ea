/*
 * Picks the table's column proportions by channel count and turns them into border positions.
 */
#include "render/report/TableColumns.h"

namespace tarvin::render {

// The default shares fit two channels: 20 + 30 + 2 * 25 = 100.
ColumnShares ColumnSharesFor(int channelCount) {
  switch (channelCount) {
    case 1:
      return {30, 40, 30};
    case 3:
      return {15, 25, 20};
    case 4:
      return {15, 25, 15};
    case 5:
      return {15, 25, 12};
    case 6:
      return {15, 25, 10};
    case 7:
      return {10, 20, 10};
    case 8:
      return {8, 28, 8};
    default:
      return {20, 30, 25};
  }
}

std::vector<double> ColumnEdges(int channelCount, double left, double right) {
  const ColumnShares shares = ColumnSharesFor(channelCount);
  const double width = right - left;
  std::vector<double> edges{left, left + width * shares.sequence / 100.0};
  edges.push_back(edges.back() + width * shares.time / 100.0);
  for (int c = 0; c < channelCount; ++c) edges.push_back(edges.back() + width * shares.channel / 100.0);
  // The last border is set outright, so rounding in the sums cannot leave it beside the table's
  // edge. Two channels from 50 to 545 give 50, 149, 297.5, 421.25 and 545.
  edges.back() = right;
  return edges;
}

}  // namespace tarvin::render
