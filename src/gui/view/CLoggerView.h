#pragma once
#include <QImage>
#include <QPoint>
#include <QWidget>

#include "render/GraphArea.h"
#include "render/GraphFrameCache.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::gui {

// The graph of the readings in view. It redraws the graph into an image only
// when the readings or the size changed, and the header, grid and texts only
// when they can have changed; the readout line and the zoom rectangle are
// drawn over that image. Every plot (every band) answers the mouse.
class CLoggerView : public QWidget {
  Q_OBJECT
 public:
  explicit CLoggerView(LoggerState& state, QWidget* parent = nullptr);
  // The readings, the statistics, the channels or the options changed: draw
  // the graph anew.
  void Invalidate();
  // Only the curves changed: the header, grid and texts are kept.
  void InvalidateCurves();
  const render::GraphOptions& Options() const { return options_; }
  void SetOptions(const render::GraphOptions& options);
  // The last plot drawn (the bottom band when there are several).
  render::PlotRect PlotRect() const;
  const render::PlotHits& Hits() const { return hits_; }
  // The reading under x: by its place in the readings, or by its time where
  // the plot has a time scale; limited to the last one.
  int ReadingAt(int x) const;
  // Updates the status bar panes for the reading under x.
  void ShowReadout(int x);
  // Keeps readings from x1 to x2 of the plot; true when the view zoomed.
  bool ZoomBetween(int x1, int x2);

 signals:
  void StatusText(int pane, const QString& text);
  // The first drawing after a File Open: the view leaves the connected state.
  void DocumentOpened();
  // Right click in a zoomed plot: reload the whole file, keeping hidden channels.
  void UnzoomRequested();
  void ShowChannelsRequested();
  void Zoomed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void RenderIfNeeded();
  bool CanZoom() const;
  // The first reading at or after x: where a zoom from x starts.
  int ReadingFrom(int x) const;
  LoggerState& state_;
  QImage graph_;
  render::GraphFrameCache layers_;
  render::GraphOptions options_;
  bool dirty_ = true;
  render::PlotHits hits_;
  render::PlotRect cursorPlot_;  // the band the readout line is drawn in
  bool dragging_ = false;
  QPoint dragStart_;
  QPoint dragCurrent_;
  int cursorX_ = 0;
};

}  // namespace tarvin::gui
