#pragma once
#include <cstdint>
#include <vector>

namespace tarvin::render {

// Where the graph is drawn: the client rectangle on screen and in bitmaps,
// the page when printing. sx and sy are the size of one screen pixel in the
// target (page size / client size when printing, 1 otherwise); every fixed
// pixel quantity of the layout is scaled by them.
struct GraphArea {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  double sx = 1.0;
  double sy = 1.0;

  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  double Px(double pixels) const { return pixels * sx; }
  double Py(double pixels) const { return pixels * sy; }
};

// The plot rectangle of the last drawing, for mouse hit testing; all zero
// when nothing was plotted.
struct PlotRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(int x, int y) const { return !IsEmpty() && x >= left && x <= right && y >= top && y <= bottom; }
};

// Every plot of the last drawing (one per band) and how x maps to readings,
// for the mouse.
struct PlotHits {
  std::vector<PlotRect> plots;
  // x follows the time stamps (bands) rather than the reading index.
  bool byTime = false;
  std::int64_t firstSecond = 0;  // the time at firstX
  double firstX = 0.0;
  double secondsPerPixel = 0.0;

  // The plot holding the point; null when none does.
  const PlotRect* At(int x, int y) const {
    for (const PlotRect& plot : plots) {
      if (plot.Contains(x, y)) return &plot;
    }
    return nullptr;
  }
};

}  // namespace tarvin::render
