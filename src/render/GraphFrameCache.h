#pragma once
#include <QImage>

#include "render/GraphRenderer.h"

namespace tarvin::render {

// The window's graph drawn in two layers: the frame layer (header, grid,
// axes and their texts) is kept and copied under the curves while only the
// curves change. Anything that changes the frame (size, readings, zoom,
// channel selection, units, options) must call Invalidate first.
class GraphFrameCache {
 public:
  // Draws the whole graph into `target` as DrawGraph would and returns what
  // it placed.
  DrawnGraph Draw(QImage& target, const LoggerState& state, const GraphOptions& options);
  void Invalidate() { valid_ = false; }

 private:
  QImage frame_;
  std::vector<DrawnText> frameTexts_;
  PlotHits frameHits_;
  bool valid_ = false;
};

}  // namespace tarvin::render
