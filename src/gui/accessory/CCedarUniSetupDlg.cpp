/*
 * Edits the settings of four universal inputs and exchanges them with the logger through the
 * accessory session. The constructor builds one group of controls per input, fills them from the
 * logger state and starts a read; when the session reports that read, the controls are filled
 * again and Sync becomes available. Sync checks all the numbers first, then builds a complete set
 * from the stored one and the controls and hands it to the session. Requests and answers are
 * separate: results arrive in OnAccessoryEvent.
 */
#include "gui/accessory/CCedarUniSetupDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>
#include <utility>
#include <vector>

#include "core/state/LoggerState.h"

namespace tarvin::gui {
namespace {

constexpr std::array<const char*, 4> GroupNames{"1st", "2nd", "3rd", "4th"};

// Entries are added in array order, so an entry's index is the type code that ShowInputs selects
// by and ChosenType gives back. Reordering a name table would change what is written.
template <std::size_t N>
QComboBox* NamesCombo(QWidget* parent, const std::array<std::string_view, N>& names) {
  auto* combo = new QComboBox(parent);
  for (std::string_view name : names) combo->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  return combo;
}

// A type the lists do not hold selects nothing and is written back as read.
std::uint8_t ChosenType(const QComboBox* combo, std::uint8_t stored) {
  return combo->currentIndex() < 0 ? stored : static_cast<std::uint8_t>(combo->currentIndex());
}

}  // namespace

CCedarUniSetupDlg::CCedarUniSetupDlg(Engine& engine, AccessorySession& accessories, Prompts& prompts, QWidget* parent)
    : CAccessoryDlg(engine, accessories, prompts, parent) {
  setWindowTitle(QStringLiteral("Cedar Universal Setup"));
  read_ = Button(QStringLiteral("Read"));
  sync_ = Button(QStringLiteral("Sync"));
  QPushButton* cancel = Button(QStringLiteral("Cancel"));
  auto* layout = new QGridLayout(this);
  // One group for each channel of the logger the exchange covers; the
  // others keep what the logger holds.
  const std::size_t shown = UniversalInputChannels(State());
  // All four groups are built even when fewer are shown, because ShowInputs and Sync go through
  // every element of inputs_ and use its controls without a null check.
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    QWidget* group = BuildGroup(i);
    group->setVisible(i < shown);
    // Two groups to a row, each two columns wide: input 0 goes to row 0, column 0, and input 3 to
    // row 1, column 2.
    layout->addWidget(group, static_cast<int>(i / 2), static_cast<int>(i % 2) * 2, 1, 2);
  }
  note_ = new QLabel(this);
  note_->setWordWrap(true);
  if (State().ChannelCount > inputs_.size()) {
    note_->setText(QStringLiteral("This logger has %1 channels; the universal-input setup covers channels 1 to %2.")
                       .arg(State().ChannelCount)
                       .arg(inputs_.size()));
  }
  // An empty note is hidden so that it takes no room in the layout.
  note_->setVisible(!note_->text().isEmpty());
  layout->addWidget(note_, 2, 0, 1, 4);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(read_);
  buttons->addWidget(sync_);
  buttons->addWidget(cancel);
  // Room to spare goes below the groups, not into them.
  layout->setRowStretch(3, 1);
  layout->addLayout(buttons, 4, 0, 1, 4);
  ShowInputs(State().UniversalInputs);

  connect(read_, &QPushButton::clicked, this, [this] {
    // Set before the request goes out, so the flag is in place whenever the report arrives. The
    // read that the constructor starts leaves it false.
    readAsked_ = true;
    accessories_.ReadUniversalInputs(engine_);
  });
  connect(sync_, &QPushButton::clicked, this, &CCedarUniSetupDlg::Sync);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Sync sends every field of the four inputs: never the zeros the dialog
  // opens with, only what a read brought in and the user changed since.
  sync_->setEnabled(false);
  accessories_.ReadUniversalInputs(engine_);
}

QWidget* CCedarUniSetupDlg::BuildGroup(std::size_t i) {
  auto* group = new QGroupBox(QString::fromLatin1(GroupNames[i]), this);
  // A reference into inputs_, so the controls created here are the ones the other methods later
  // use. The group owns them as their Qt parent.
  InputControls& c = inputs_[i];
  c.inputType = NamesCombo(group, UniversalInputTypeNames);
  c.thermocouple = NamesCombo(group, ThermocoupleTypeNames);
  c.measureLow = new QLineEdit(group);
  c.measureHigh = new QLineEdit(group);
  c.displayLow = new QLineEdit(group);
  c.displayHigh = new QLineEdit(group);
  c.unit = FieldEdit(group, static_cast<int>(UnitSymbolWidth));
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Input Type:"), c.inputType);
  form->addRow(QStringLiteral("Thermocouple Type:"), c.thermocouple);
  form->addRow(QStringLiteral("Measure Low:"), c.measureLow);
  form->addRow(QStringLiteral("Measure High:"), c.measureHigh);
  form->addRow(QStringLiteral("Display Low:"), c.displayLow);
  form->addRow(QStringLiteral("Display High:"), c.displayHigh);
  form->addRow(QStringLiteral("Unit Symbol(max 3 chars):"), c.unit);
  return group;
}

// Fills all four inputs, hidden ones included, so that Sync later sends back what was read for
// channels the user cannot see.
void CCedarUniSetupDlg::ShowInputs(const UniversalInputs& inputs) {
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    const InputControls& c = inputs_[i];
    const UniversalInput& input = inputs[i];
    // Valid indexes end at count() - 1, so a code equal to count() is already unknown. Index -1
    // clears the selection, which ChosenType takes as the sign to keep the stored code.
    c.inputType->setCurrentIndex(input.inputType < c.inputType->count() ? input.inputType : -1);
    c.thermocouple->setCurrentIndex(input.thermocoupleType < c.thermocouple->count() ? input.thermocoupleType : -1);
    c.measureLow->setText(QString::number(input.measureLow));
    c.measureHigh->setText(QString::number(input.measureHigh));
    c.displayLow->setText(QString::number(input.displayLow));
    c.displayHigh->setText(QString::number(input.displayHigh));
    c.unit->setText(ShownText(input.unit));
  }
}

void CCedarUniSetupDlg::Sync() {
  // The logger keeps the display high end in 32 bits and the rest in 16; a
  // value outside would arrive changed.
  constexpr qint64 low16 = std::numeric_limits<std::int16_t>::min();
  constexpr qint64 high16 = std::numeric_limits<std::int16_t>::max();
  constexpr qint64 low32 = std::numeric_limits<std::int32_t>::min();
  constexpr qint64 high32 = std::numeric_limits<std::int32_t>::max();
  // The unit is not listed here because it is text; FieldEdit limits its length. Hidden inputs are
  // checked like the shown ones, since they are sent too.
  std::vector<WholeNumberField> fields;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    const InputControls& c = inputs_[i];
    const QString group = QString::fromLatin1(GroupNames[i]) + QLatin1Char(' ');
    fields.push_back({c.measureLow, group + QStringLiteral("measure low"), low16, high16});
    fields.push_back({c.measureHigh, group + QStringLiteral("measure high"), low16, high16});
    fields.push_back({c.displayLow, group + QStringLiteral("display low"), low16, high16});
    fields.push_back({c.displayHigh, group + QStringLiteral("display high"), low32, high32});
  }
  // One bad number stops the whole Sync before anything is sent. For example, 40000 is refused as
  // a measure high, whose limit is 32767, but accepted as a display high.
  if (const QString problem = WholeNumberProblem(fields); !problem.isEmpty()) {
    prompts_.Message(this, problem, MessageIcon::Warning);
    return;
  }
  // Works on a copy that starts from the stored inputs, which gives ChosenType the codes to fall
  // back on and leaves the state untouched by this method.
  UniversalInputs inputs = State().UniversalInputs;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    const InputControls& c = inputs_[i];
    UniversalInput& input = inputs[i];
    input.inputType = ChosenType(c.inputType, input.inputType);
    input.thermocoupleType = ChosenType(c.thermocouple, input.thermocoupleType);
    // The range check above makes these casts lossless: every number already fits in 32 bits.
    input.measureLow = static_cast<std::int32_t>(WholeNumber(c.measureLow));
    input.measureHigh = static_cast<std::int32_t>(WholeNumber(c.measureHigh));
    input.displayLow = static_cast<std::int32_t>(WholeNumber(c.displayLow));
    input.displayHigh = static_cast<std::int32_t>(WholeNumber(c.displayHigh));
    input.unit = StoredText(c.unit->text());
  }
  accessories_.WriteUniversalInputs(engine_, inputs);
}

// A failed exchange leaves the controls and the Sync button as they were, so the user's edits
// survive it. A successful read, by contrast, replaces whatever has been typed with the values
// from the state.
void CCedarUniSetupDlg::OnAccessoryEvent(AccessoryEvent event, bool succeeded) {
  if (!succeeded) return;
  if (event == AccessoryEvent::UniversalInputsRead) {
    ShowInputs(State().UniversalInputs);
    sync_->setEnabled(true);
    // The read on opening goes without a word; one the user asked for is answered.
    if (std::exchange(readAsked_, false)) Inform(QStringLiteral("Read OK."));
  } else if (event == AccessoryEvent::UniversalInputsWritten) {
    Inform(QStringLiteral("Sync OK."));
  }
}

}  // namespace tarvin::gui
