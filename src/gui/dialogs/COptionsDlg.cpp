/*
 * Edits the option switches held in LoggerState. The constructor copies them into check boxes and
 * accept copies them back, so cancelling leaves them as they were. The data folder goes another
 * way: ChooseDataFolder writes it to the state at once and announces it by signal. The time label
 * and raw bytes boxes are not read from or written to the state here; the caller does both through
 * their accessors.
 */
#include "gui/dialogs/COptionsDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/state/LoggerState.h"
#include "core/state/SettingsLocation.h"

namespace tarvin::gui {
namespace {

// The state keeps most switches as integers: any value but 0 shows as checked, and accept stores 1
// or 0.
QCheckBox* Switch(const QString& text, std::int32_t value, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setChecked(value != 0);
  return box;
}

}  // namespace

COptionsDlg::COptionsDlg(LoggerState& state, bool connected, QWidget* parent) : QDialog(parent), state_(state) {
  setWindowTitle(QStringLiteral("System"));
  excelComma_ = Switch(QStringLiteral("Show Excel Comma"), state.ExcelComma, this);
  dewPoint_ = Switch(QStringLiteral("Show Dew Point"), state.ShowDewPoint, this);
  // Locked while a logger is connected; accept then writes back the value the box was opened with.
  dewPoint_->setEnabled(!connected);
  combined_ = Switch(QStringLiteral("Show TH in combined mode"), state.ShowTHCombined, this);
  combined_->setToolTip(QStringLiteral("One plot with a temperature and a humidity axis, for loggers of "
                                       "temperature, humidity and dew point while the dew point is shown."));
  // A single ampersand would mark a shortcut key, so it is doubled to show as one.
  highLow_ = Switch(QStringLiteral("Show high&&low lines"), state.ShowHighLowLines, this);
  // Kept for the settings record only: the limits are always drawn.
  highLow_->setToolTip(QStringLiteral("Kept in the settings only: the graph always draws the alarm limits in "
                                      "force, which Data > Alarm Limits chooses."));
  deleteAfterSync_ = Switch(QStringLiteral("Show Delete dialogue after SYNC"), state.ShowDeleteAfterSync, this);
  // The window sets and reads this one: it is kept with the window's profile.
  equalTimeLabels_ = Switch(QStringLiteral("Time labels at equal divisions"), 0, this);
  keepRawBytes_ = Switch(QStringLiteral("Keep the raw bytes of each download"), 0, this);
  requireReason_ = Switch(QStringLiteral("Require a reason for every change"), state.RequireChangeReason ? 1 : 0, this);
  path_ = new QLineEdit(this);
  path_->setReadOnly(true);
  ShowPath();
  auto* catalog = new QPushButton(QStringLiteral("catalog"), this);
  password_ = new QLineEdit(this);
  password_->setEchoMode(QLineEdit::Password);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

  auto* layout = new QGridLayout(this);
  int row = 0;
  // The order here is the order on screen. The eight boxes take rows 0 to 7, which leaves row 8
  // for the path, 9 for the password and 10 for the buttons.
  for (QCheckBox* box : {excelComma_, dewPoint_, combined_, highLow_, deleteAfterSync_, equalTimeLabels_,
                         keepRawBytes_, requireReason_}) {
    layout->addWidget(box, row++, 0, 1, 3);
  }
  layout->addWidget(new QLabel(QStringLiteral("path:"), this), row, 0);
  layout->addWidget(path_, row, 1);
  layout->addWidget(catalog, row++, 2);
  layout->addWidget(new QLabel(QStringLiteral("Management Password:"), this), row, 0);
  layout->addWidget(password_, row++, 1, 1, 2);
  layout->addWidget(buttons, row, 0, 1, 3);
  // Comes after the layout is filled, since the height is taken from its size hint.
  resize(480, sizeHint().height());

  connect(catalog, &QPushButton::clicked, this, [this] {
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Select folder"));
    // An empty name means the folder dialog was cancelled, and the present folder stays.
    if (!folder.isEmpty()) ChooseDataFolder(folder);
  });
  // accept is virtual, so this connection runs the override below, which stores the switches
  // before closing.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void COptionsDlg::ShowPath() {
  // Shows the record folder worked out from the state, not the bare DataFolder; the field is blank
  // while no folder is set.
  path_->setText(state_.DataFolder.empty() ? QString() : QString::fromStdString(RecordFolder(state_).string()));
}

void COptionsDlg::ChooseDataFolder(const QString& folder) {
  std::string path = folder.toStdString();
  // DataFolder is kept with a closing slash: "D:/logs" becomes "D:/logs/", and "D:/logs/" stays.
  // The empty test comes first because back() needs at least one character.
  if (path.empty() || path.back() != '/') path += '/';
  state_.DataFolder = path;
  // The state must hold the new folder before this call and ShowPath, which both work from it. The
  // signal goes last, so its receivers find the state and the shown path already changed.
  EnsureRecordFolder(state_);
  ShowPath();
  emit DataFolderChanged();
}

void COptionsDlg::accept() {
  state_.ExcelComma = excelComma_->isChecked() ? 1 : 0;
  state_.ShowDewPoint = dewPoint_->isChecked() ? 1 : 0;
  state_.ShowTHCombined = combined_->isChecked() ? 1 : 0;
  state_.ShowHighLowLines = highLow_->isChecked() ? 1 : 0;
  state_.ShowDeleteAfterSync = deleteAfterSync_->isChecked() ? 1 : 0;
  state_.RequireChangeReason = requireReason_->isChecked();
  state_.ManagementPassword = password_->text().toStdString();
  // Closes the dialog last, so whoever waits on exec finds the state already updated.
  QDialog::accept();
}

}  // namespace tarvin::gui
