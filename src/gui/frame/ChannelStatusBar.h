#pragma once
#include <QStatusBar>
#include <array>
#include <cstddef>

class QLabel;

namespace tarvin::gui {

// The status bar: the message line, an icon, the sample time, one pane per
// channel in the channel's colour and the logger in view.
class ChannelStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit ChannelStatusBar(QWidget* parent = nullptr);
  // Pane 2 the time, 3..10 the channels; others are ignored.
  void SetPaneText(int pane, const QString& text);
  QString PaneText(int pane) const;
  // The session's status texts by meaning; the logger's mode shares the
  // second channel's pane.
  void ShowSampleTime(const QString& text);
  void ShowChannelValue(std::size_t channel, const QString& text);
  void ShowLoggerMode(const QString& text);
  // Whether the record file in view is as it was sealed; empty for none.
  void ShowSealState(const QString& text);
  QString SealState() const;
  // Who the logger in view is and what it does, in the last pane.
  void ShowLoggerStatus(const QString& text);
  QString LoggerStatus() const;

 private:
  QLabel* Label(int pane) const;
  QLabel* seal_ = nullptr;
  std::array<QLabel*, 11> panes_{};  // index 1..10 used; 0 is the message line
  QLabel* logger_ = nullptr;
};

}  // namespace tarvin::gui
