/*
 * Builds the row of labels at the right of the status bar and routes text to them by pane number.
 * The constructor creates the labels once. Time, channel and mode texts then go through
 * SetPaneText and its range check in Label, while the seal and logger labels have no number and
 * are set directly.
 */
#include "gui/frame/ChannelStatusBar.h"

#include <QLabel>
#include <QStyle>

#include "render/GraphStyle.h"

namespace tarvin::gui {
namespace {
constexpr int TimePane = 2;
constexpr int FirstChannelPane = 3;
constexpr int LastChannelPane = 10;
constexpr int ModePane = 4;
}  // namespace

ChannelStatusBar::ChannelStatusBar(QWidget* parent) : QStatusBar(parent) {
  seal_ = new QLabel(this);
  addPermanentWidget(seal_);
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(16, 16));
  icon->setFixedWidth(20);
  addPermanentWidget(icon);
  panes_[1] = icon;
  auto* time = new QLabel(QStringLiteral(" Time"), this);
  time->setMinimumWidth(130);
  addPermanentWidget(time);
  panes_[TimePane] = time;
  for (int pane = FirstChannelPane; pane <= LastChannelPane; ++pane) {
    // Pane 3 holds channel 0 and pane 10 channel 7, the same offset ShowChannelValue adds back.
    const int channel = pane - FirstChannelPane;
    auto* label = new QLabel(channel < 3 ? QStringLiteral(" ---") : QStringLiteral("---"), this);
    label->setMinimumWidth(70);
    QPalette palette = label->palette();
    QColor color = render::ChannelColor(channel);
    // Force full opacity, so the text stays solid whatever alpha the channel colour carries.
    color.setAlpha(255);
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    addPermanentWidget(label);
    panes_[static_cast<std::size_t>(pane)] = label;
  }
  logger_ = new QLabel(this);
  logger_->setObjectName(QStringLiteral("LoggerStatus"));
  addPermanentWidget(logger_);
  showMessage(QStringLiteral("Ready"));
}

QLabel* ChannelStatusBar::Label(int pane) const {
  // Starts at the time pane, so the icon in slot 1 can't be overwritten with text.
  if (pane < TimePane || pane > LastChannelPane) return nullptr;
  return panes_[static_cast<std::size_t>(pane)];
}

void ChannelStatusBar::SetPaneText(int pane, const QString& text) {
  if (QLabel* label = Label(pane)) label->setText(text);
}

QString ChannelStatusBar::PaneText(int pane) const {
  const QLabel* label = Label(pane);
  return label == nullptr ? QString() : label->text();
}

void ChannelStatusBar::ShowSealState(const QString& text) { seal_->setText(text); }

QString ChannelStatusBar::SealState() const { return seal_->text(); }

void ChannelStatusBar::ShowSampleTime(const QString& text) { SetPaneText(TimePane, text); }

void ChannelStatusBar::ShowChannelValue(std::size_t channel, const QString& text) {
  // Compared as size_t before the cast to int, so a huge index can't wrap into a valid pane;
  // channel 7 goes to pane 10, channel 8 is dropped.
  if (channel <= static_cast<std::size_t>(LastChannelPane - FirstChannelPane)) {
    SetPaneText(FirstChannelPane + static_cast<int>(channel), text);
  }
}

void ChannelStatusBar::ShowLoggerMode(const QString& text) { SetPaneText(ModePane, text); }

void ChannelStatusBar::ShowLoggerStatus(const QString& text) {
  if (logger_->text() != text) logger_->setText(text);
}

QString ChannelStatusBar::LoggerStatus() const { return logger_->text(); }

}  // namespace tarvin::gui
