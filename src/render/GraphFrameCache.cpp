/*
 * Draws the graph into an image in two layers. The frame is rendered into a kept image along with
 * its texts and plot hits; later calls copy it under freshly drawn curves until it is invalidated.
 * A call with nothing to plot fills the ground colour and drops the kept frame.
 */
#include "render/GraphFrameCache.h"

#include <QPainter>
#include <cstring>

#include "render/GraphStyle.h"
#include "render/LargeImage.h"

namespace tarvin::render {

DrawnGraph GraphFrameCache::Draw(QImage& target, const LoggerState& state, const GraphOptions& options) {
  const GraphArea area{0.0, 0.0, static_cast<double>(target.width()), static_cast<double>(target.height())};
  const QRectF bounds(0.0, 0.0, area.Width(), area.Height());
  if (!CoversArea(state, area)) {
    target.fill(WindowBackground);
    valid_ = false;
    return DrawnGraph{};
  }
  // The byte copy below needs both images to agree in size and format, so a change in either
  // redraws the frame.
  if (!valid_ || frame_.size() != target.size() || frame_.format() != target.format()) {
    frame_ = LargeImage(target.size(), target.format());
    QPainter painter(&frame_);
    TextBoxes texts(bounds);
    frameHits_ = PlotHits{};
    DrawGraphFrame(painter, state, area, texts, frameHits_, options);
    frameTexts_ = texts.Texts();
    valid_ = true;
  }
  std::memcpy(target.bits(), frame_.constBits(), static_cast<std::size_t>(frame_.sizeInBytes()));
  TextBoxes texts(bounds);
  // The curve layer starts from copies of the frame's texts and hits, so what it adds never builds
  // up in the kept ones.
  for (const DrawnText& text : frameTexts_) texts.Add(text);
  DrawnGraph drawn;
  drawn.hits = frameHits_;
  QPainter painter(&target);
  DrawGraphCurves(painter, state, area, texts, drawn.hits, options);
  drawn.texts = texts.Texts();
  return drawn;
}

}  // namespace tarvin::render
