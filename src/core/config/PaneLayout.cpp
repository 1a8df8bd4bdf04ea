#include "core/config/PaneLayout.h"

#include <algorithm>

namespace tarvin {
namespace {

constexpr int kButtonSize = 29;
constexpr int kButtonTop = 5;
constexpr int kGridLeft = 2;
constexpr int kGridTop = 39;
constexpr int kSmallestHelp = 10;

PaneRect Button(int x) { return {x, kButtonTop, kButtonSize, kButtonSize}; }

}  // namespace

PaneLayout LayOutPane(int width, int height) {
  PaneLayout layout;
  const int help = static_cast<int>(height * 0.2);
  layout.helpHeight = help < kSmallestHelp ? kSmallestHelp : help;
  // The grid ends at the pane's bottom edge, so its help area shows whole.
  layout.grid = {kGridLeft, kGridTop, std::max(width - kGridLeft, 0), std::max(height - kGridTop, 0)};
  const int step = width / 9;
  layout.read = Button(step);
  layout.write = Button(step * 3);
  layout.syncTime = Button(step * 7);
  return layout;
}

}  // namespace tarvin
