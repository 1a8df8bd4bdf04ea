/*
 * Edits the administrator phone numbers and the alarm interval of the GSM module. Read starts an
 * exchange whose result arrives in OnAccessoryEvent and is copied from the logger state into the
 * fields. Sync goes the other way: it parses the interval, gathers all the fields into one
 * settings value and passes that to the session.
 */
#include "gui/accessory/CGsmSetupDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/accessory/GsmExchange.h"
#include "core/state/LoggerState.h"

namespace tarvin::gui {

CGsmSetupDlg::CGsmSetupDlg(Engine& engine, AccessorySession& accessories, Prompts& prompts, QWidget* parent)
    : CAccessoryDlg(engine, accessories, prompts, parent) {
  setWindowTitle(QStringLiteral("Dialog"));
  auto* phones = new QGroupBox(QStringLiteral("Administrator Phone"), this);
  auto* phoneLayout = new QGridLayout(phones);
  // Needs one caption for each entry of numbers_, because the loop below indexes both with the
  // same i.
  const char* captions[] = {"Phone Number One:", "Phone Number Two:", "Phone Number Three:"};
  for (std::size_t i = 0; i < numbers_.size(); ++i) {
    numbers_[i] = FieldEdit(phones, static_cast<int>(GsmNumberWidth));
    phoneLayout->addWidget(new QLabel(QString::fromLatin1(captions[i]), phones), static_cast<int>(i), 0);
    phoneLayout->addWidget(numbers_[i], static_cast<int>(i), 1);
  }
  auto* alarm = new QGroupBox(QStringLiteral("Alarm Interval"), this);
  auto* alarmLayout = new QGridLayout(alarm);
  interval_ = new QLineEdit(alarm);
  alarmLayout->addWidget(new QLabel(QStringLiteral("Interval(Minimum 60seconds):"), alarm), 0, 0);
  alarmLayout->addWidget(interval_, 0, 1);
  alarmLayout->addWidget(new QLabel(QStringLiteral("seconds"), alarm), 0, 2);
  read_ = Button(QStringLiteral("Read Configuration"));
  sync_ = Button(QStringLiteral("SYNC Configuration"));
  QPushButton* exit = Button(QStringLiteral("Exit"));

  auto* layout = new QGridLayout(this);
  layout->addWidget(phones, 0, 0, 1, 3);
  layout->addWidget(alarm, 1, 0, 1, 3);
  layout->addWidget(read_, 2, 0);
  layout->addWidget(sync_, 2, 1);
  layout->addWidget(exit, 2, 2);

  connect(read_, &QPushButton::clicked, this, [this] { accessories_.ReadGsm(engine_); });
  connect(sync_, &QPushButton::clicked, this, &CGsmSetupDlg::Sync);
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

// Nothing is sent unless the interval parses, so a blank interval also holds back the phone
// numbers.
void CGsmSetupDlg::Sync() {
  bool ok = false;
  const uint interval = interval_->text().trimmed().toUInt(&ok);
  // Text such as "abc" or "-5" clears ok, while "70000" parses but exceeds 16 bits; the cast below
  // would turn it into 4464.
  if (!ok || interval > 65535) {
    prompts_.Message(this, QStringLiteral("The interval must be a whole number of seconds from 60 to 65535."),
                     MessageIcon::Warning);
    return;
  }
  GsmSettings settings;
  // All numbers are sent with every sync, so an emptied field goes out as empty text and is not
  // skipped.
  for (std::size_t i = 0; i < numbers_.size(); ++i) settings.numbers[i] = StoredText(numbers_[i]->text());
  settings.intervalSeconds = static_cast<std::uint16_t>(interval);
  accessories_.WriteGsm(engine_, settings);
}

void CGsmSetupDlg::OnAccessoryEvent(AccessoryEvent event, bool succeeded) {
  // A failed read leaves the fields as they were, which keeps whatever the user has typed.
  if (event != AccessoryEvent::GsmRead || !succeeded) return;
  const GsmSettings& gsm = State().Gsm;
  for (std::size_t i = 0; i < numbers_.size(); ++i) numbers_[i]->setText(ShownText(gsm.numbers[i]));
  interval_->setText(QString::number(gsm.intervalSeconds));
}

}  // namespace tarvin::gui
