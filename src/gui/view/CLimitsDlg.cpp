/*
 * Edits one pair of limits per channel, each switched on by a check box, and reads the result back
 * from the widgets. OK runs the check in accept() and keeps the dialog open on an error, while
 * "File Limits" closes it without that check. Both end as accepted, so a caller has to ask
 * FileLimitsChosen() before using Limits().
 */
#include "gui/view/CLimitsDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/state/ChannelCaption.h"
#include "core/state/LoggerState.h"

namespace tarvin::gui {
namespace {

constexpr double LimitRange = 1.0e6;

// Range and decimals come before the value, because setValue() clamps and rounds to whatever is
// set at that moment. Decimals of 0 become 1, and 5 become 3.
QDoubleSpinBox* LimitBox(int decimals, double value, QWidget* parent) {
  auto* box = new QDoubleSpinBox(parent);
  box->setRange(-LimitRange, LimitRange);
  box->setDecimals(std::clamp(decimals, 1, 3));
  box->setValue(value);
  return box;
}

}  // namespace

CLimitsDlg::CLimitsDlg(const LoggerState& state, const ChannelLimitSet& shown, QWidget* parent)
    : QDialog(parent), channels_(std::min<std::size_t>(state.ChannelCount, MaxChannels)) {
  setWindowTitle(QStringLiteral("Alarm Limits"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Low"), this), 0, 1);
  layout->addWidget(new QLabel(QStringLiteral("High"), this), 0, 2);
  for (std::size_t c = 0; c < channels_; ++c) {
    const int row = static_cast<int>(c) + 1;
    use_[c] = new QCheckBox(QString::fromStdString(ChannelCaption(state, c)), this);
    // A channel without limits starts unticked with 0.0 in both boxes.
    use_[c]->setChecked(shown[c].has_value());
    low_[c] = LimitBox(state.Decimals[c], shown[c] ? shown[c]->low : 0.0, this);
    high_[c] = LimitBox(state.Decimals[c], shown[c] ? shown[c]->high : 0.0, this);
    layout->addWidget(use_[c], row, 0);
    layout->addWidget(low_[c], row, 1);
    layout->addWidget(high_[c], row, 2);
  }
  message_ = new QLabel(this);
  message_->setStyleSheet(QStringLiteral("color: #a00000"));
  // Row 0 holds the headings, so two channels fill rows 1 and 2, the message takes row 3 and the
  // buttons row 4.
  layout->addWidget(message_, static_cast<int>(channels_) + 1, 0, 1, 3);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* fileLimits = buttons->addButton(QStringLiteral("File Limits"), QDialogButtonBox::ResetRole);
  // accept() is virtual, so this reaches the override below and its check.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(fileLimits, &QPushButton::clicked, this, [this] {
    fileLimits_ = true;
    // Calls the base class directly, as the override would compare the entered limits and set
    // fileLimits_ back to false.
    QDialog::accept();
  });
  layout->addWidget(buttons, static_cast<int>(channels_) + 2, 0, 1, 3);
}

ChannelLimitSet CLimitsDlg::Limits() const {
  ChannelLimitSet limits{};
  for (std::size_t c = 0; c < channels_; ++c) {
    // Unticked channels stay without a value, whatever their boxes show.
    if (use_[c]->isChecked()) limits[c] = ChannelLimits{low_[c]->value(), high_[c]->value()};
  }
  return limits;
}

void CLimitsDlg::accept() {
  for (std::size_t c = 0; c < channels_; ++c) {
    // Equal limits pass, and unticked channels are not compared. The first channel that fails is
    // the one reported.
    if (use_[c]->isChecked() && low_[c]->value() > high_[c]->value()) {
      error_ = QStringLiteral("The low limit of %1 is above its high limit.").arg(use_[c]->text());
      message_->setText(error_);
      return;
    }
  }
  error_.clear();
  fileLimits_ = false;
  QDialog::accept();
}

}  // namespace tarvin::gui
