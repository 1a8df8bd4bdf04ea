/*
 * Offers eight check boxes for the channels and writes the choice into the shared logger state on
 * OK. Until then only the boxes change, so Cancel needs no undo. The owner is expected to ask
 * MayOpen first.
 */
#include "gui/view/CShowChannelDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

#include "core/state/LoggerState.h"
#include "core/view/RecomputeGraphStatistics.h"

namespace tarvin::gui {
namespace {
constexpr const char* BoxTexts[] = {"Channel 1st", "Channel 2nd", "Channel 3rd", "Channel 4th",
                                    "Channel 5th", "Channel 6th", "Channel 7th", "Channel 8th"};
}

CShowChannelDlg::CShowChannelDlg(LoggerState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setWindowTitle(QStringLiteral("Show Channels"));
  auto* layout = new QGridLayout(this);
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    QCheckBox* box = new QCheckBox(QString::fromLatin1(BoxTexts[i]), this);
    const bool present = i < state.ChannelCount;
    // A channel the logger does not have is both unchecked and disabled, so it can never add to
    // the count in accept.
    box->setChecked(present && state.ChannelShown[i] != 0);
    box->setEnabled(present);
    boxes_[i] = box;
    // Four boxes to a column: channel index 5 lands in row 1 of column 1. Row 4 is left for the
    // buttons.
    layout->addWidget(box, static_cast<int>(i % 4), static_cast<int>(i / 4));
  }
  auto* ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
  auto* cancel =
      new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancel"), this);
  ok->setIconSize(QSize(24, 24));
  cancel->setIconSize(QSize(24, 24));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(ok, 4, 0);
  layout->addWidget(cancel, 4, 1);
}

// Closed to running realtime logging, to an empty view and to loggers with fewer than four
// channels.
bool CShowChannelDlg::MayOpen(const LoggerState& state) {
  return state.ReadingCount > 0 && !state.RealtimeRunning && state.ChannelCount >= 4;
}

void CShowChannelDlg::accept() {
  int checked = 0;
  for (QCheckBox* box : boxes_) checked += box->isChecked() ? 1 : 0;
  // The flags are written only when a box is checked; an empty choice leaves the earlier flags and
  // count in place.
  if (checked >= 1) {
    for (std::size_t i = 0; i < boxes_.size(); ++i) state_.ChannelShown[i] = boxes_[i]->isChecked() ? 1 : 0;
    // Kept equal to the number of flags just set.
    state_.Statistics.headerChannelCount = static_cast<std::uint32_t>(checked);
  } else {
    QMessageBox::warning(this, QStringLiteral("Tarvin"), QStringLiteral("The channels cannot be null."));
  }
  // Runs after the flags are stored, so that the statistics are made from the new choice.
  RecomputeGraphStatistics(state_);
  QDialog::accept();
}

}  // namespace tarvin::gui
