/*
 * Shows and edits the channel setup held in the engine's state. Refresh fills the controls from
 * that state on construction, each time the widget is shown and after a successful read. Get only
 * asks the session to read, and the outcome arrives through OnAccessoryEvent. Sys goes the other
 * way: it checks the numbers, builds a setup from the controls and hands it to the session for
 * writing.
 */
#include "gui/accessory/CBirchChannelsDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <vector>

#include "core/session/Engine.h"
#include "core/state/LoggerState.h"
#include "gui/accessory/CAccessoryDlg.h"

namespace tarvin::gui {
namespace {

constexpr std::array<const char*, 2> CurrentGroupNames{"Channels One", "Channels Two"};
const QString UnitLabel = QStringLiteral("Uint  Symbol:");
// The logger keeps the multiplier in ten-thousandths in 32 signed bits.
constexpr double MultiplierLimit = 214748.3647;

}  // namespace

CBirchChannelsDlg::CBirchChannelsDlg(Engine& engine, AccessorySession& accessories, QWidget* parent)
    : QWidget(parent), engine_(engine), accessories_(accessories) {
  get_ = new QPushButton(QStringLiteral("Get"), this);
  sys_ = new QPushButton(QStringLiteral("Sys"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(get_);
  buttons->addWidget(sys_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  for (std::size_t i = 0; i < currents_.size(); ++i) layout->addWidget(BuildCurrentGroup(i));
  layout->addWidget(BuildCountGroup());
  layout->addLayout(buttons);
  layout->addStretch();
  Refresh();

  connect(get_, &QPushButton::clicked, this, [this] { accessories_.ReadBirchChannels(engine_); });
  connect(sys_, &QPushButton::clicked, this, &CBirchChannelsDlg::Sys);
  // Registered last, when the controls that an event refreshes exist. The destructor takes the
  // listener off again.
  accessories_.AddListener(this);
}

CBirchChannelsDlg::~CBirchChannelsDlg() { accessories_.RemoveListener(this); }

QWidget* CBirchChannelsDlg::BuildCurrentGroup(std::size_t i) {
  auto* group = new QGroupBox(QString::fromLatin1(CurrentGroupNames[i]), this);
  // A reference, so that the new edits are stored in currents_, where Refresh and Sys find them.
  // The group box owns them as their Qt parent.
  CurrentControls& c = currents_[i];
  c.currentLow = new QLineEdit(group);
  c.currentHigh = new QLineEdit(group);
  c.displayLow = new QLineEdit(group);
  c.displayHigh = new QLineEdit(group);
  // Not cut to three characters: a longer unit is answered with a message.
  units_[i] = new QLineEdit(group);
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Current(mA):Low"), c.currentLow);
  form->addRow(QStringLiteral("Current(mA):High"), c.currentHigh);
  form->addRow(QStringLiteral("Display value:Low"), c.displayLow);
  form->addRow(QStringLiteral("Display value:High"), c.displayHigh);
  form->addRow(UnitLabel, units_[i]);
  return group;
}

QWidget* CBirchChannelsDlg::BuildCountGroup() {
  auto* group = new QGroupBox(QStringLiteral("Channels Three"), this);
  workMode_ = new QComboBox(group);
  // The position of an item is the work mode that Sys stores, so the order of the names matters.
  for (const char* name : BirchWorkModeNames) workMode_->addItem(QString::fromLatin1(name));
  units_[2] = new QLineEdit(group);
  multiplier_ = new QLineEdit(group);
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Work Mode:"), workMode_);
  form->addRow(UnitLabel, units_[2]);
  form->addRow(QStringLiteral("Multiplier Factor:"), multiplier_);
  return group;
}

void CBirchChannelsDlg::Refresh() {
  const LoggerState& state = engine_.State();
  const BirchChannelSetup& setup = state.BirchChannels;
  for (std::size_t i = 0; i < currents_.size(); ++i) {
    const BirchCurrentInput& input = setup.currents[i];
    const CurrentControls& c = currents_[i];
    c.currentLow->setText(QString::number(input.currentLow));
    c.currentHigh->setText(QString::number(input.currentHigh));
    c.displayLow->setText(QString::number(input.displayLow));
    c.displayHigh->setText(QString::number(input.displayHigh));
  }
  for (std::size_t u = 0; u < units_.size(); ++u) units_[u]->setText(ShownText(state.UserUnitTexts[u]));
  // An index of -1 clears the selection for a mode the list does not hold, and Sys then keeps the
  // stored mode.
  workMode_->setCurrentIndex(setup.workMode < workMode_->count() ? setup.workMode : -1);
  // Four decimals show the ten-thousandths the logger keeps, so 1.5 appears as 1.5000.
  multiplier_->setText(QString::asprintf("%4.4f", static_cast<double>(setup.multiplier)));
}

void CBirchChannelsDlg::showEvent(QShowEvent* event) {
  // Picks up a setup that changed while the widget was hidden. Text typed but not sent with Sys is
  // replaced by the stored values.
  Refresh();
  QWidget::showEvent(event);
}

void CBirchChannelsDlg::Sys() {
  // The logger keeps the currents in a byte and the display values in 16
  // bits; a value outside would arrive changed.
  constexpr qint64 low16 = std::numeric_limits<std::int16_t>::min();
  constexpr qint64 high16 = std::numeric_limits<std::int16_t>::max();
  std::vector<WholeNumberField> fields;
  for (std::size_t i = 0; i < currents_.size(); ++i) {
    const CurrentControls& c = currents_[i];
    const QString group = QString::fromLatin1(CurrentGroupNames[i]) + QLatin1Char(' ');
    fields.push_back({c.currentLow, group + QStringLiteral("current low"), 0, 255});
    fields.push_back({c.currentHigh, group + QStringLiteral("current high"), 0, 255});
    fields.push_back({c.displayLow, group + QStringLiteral("display low"), low16, high16});
    fields.push_back({c.displayHigh, group + QStringLiteral("display high"), low16, high16});
  }
  QString problem = WholeNumberProblem(fields);
  bool ok = false;
  const double multiplier = multiplier_->text().trimmed().toDouble(&ok);
  if (problem.isEmpty() && (!ok || !std::isfinite(multiplier) || std::fabs(multiplier) > MultiplierLimit)) {
    problem = QStringLiteral("The multiplier factor must be a number from -%1 to %1.").arg(MultiplierLimit, 0, 'f', 4);
  }
  if (!problem.isEmpty()) {
    engine_.GetHost().MessageBox(problem.toStdString(), MessageIcon::Warning);
    return;
  }
  // A copy, so the engine's state is not changed here, and whatever the controls do not set keeps
  // its stored value.
  BirchChannelSetup setup = engine_.State().BirchChannels;
  for (std::size_t i = 0; i < currents_.size(); ++i) {
    const CurrentControls& c = currents_[i];
    BirchCurrentInput& input = setup.currents[i];
    // The casts cannot change a value, because WholeNumberProblem has held the currents to 0 to
    // 255 and the display values to -32768 to 32767. Without that check 256 would become 0.
    input.currentLow = static_cast<std::uint8_t>(WholeNumber(c.currentLow));
    input.currentHigh = static_cast<std::uint8_t>(WholeNumber(c.currentHigh));
    input.displayLow = static_cast<std::int16_t>(WholeNumber(c.displayLow));
    input.displayHigh = static_cast<std::int16_t>(WholeNumber(c.displayHigh));
  }
  if (workMode_->currentIndex() >= 0) setup.workMode = static_cast<std::uint8_t>(workMode_->currentIndex());
  setup.multiplier = static_cast<float>(multiplier);
  BirchUnits units;
  // The units go from the shown text to the stored code page. Their length is not checked in this
  // method.
  for (std::size_t u = 0; u < units.size(); ++u) units[u] = StoredText(units_[u]->text());
  accessories_.WriteBirchChannels(engine_, setup, units);
}

void CBirchChannelsDlg::OnAccessoryEvent(AccessoryEvent event, bool succeeded) {
  // After a failed read, or on another event, the controls keep what they show, typed text
  // included.
  if (event == AccessoryEvent::BirchChannelsRead && succeeded) Refresh();
}

}  // namespace tarvin::gui
