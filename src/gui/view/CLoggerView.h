#pragma once
#include <QImage>
#include <QPoint>
#include <QWidget>

#include "render/GraphArea.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::gui {

// The graph of the readings in view. It redraws the graph into an image only
// when the readings or the size changed; the readout line and the zoom
// rectangle are drawn over that image.
class CLoggerView : public QWidget {
  Q_OBJECT
 public:
  explicit CLoggerView(LoggerState& state, QWidget* parent = nullptr);
  // The readings or the statistics changed: draw the graph anew.
  void Invalidate();
  render::PlotRect PlotRect() const { return plotRect_; }
  // The reading under x inside the plot, limited to the last one.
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
  LoggerState& state_;
  QImage graph_;
  bool dirty_ = true;
  render::PlotRect plotRect_;
  bool dragging_ = false;
  QPoint dragStart_;
  QPoint dragCurrent_;
  int cursorX_ = 0;
};

}  // namespace tarvin::gui
