#include "core/families/pdf_data/PdfDataPane.h"

#include <array>

#include "core/config/BasicItems.h"
#include "core/config/ChannelItems.h"
#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/config/ItemText.h"
#include "core/families/pdf_data/PdfDataSettings.h"
#include "core/families/spruce/SprucePane.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr int kLogIntervalItem = 32912;
constexpr int kThresholdItem = 264;
constexpr int kRangeItem = 266;
constexpr BasicItems kBasic{"Data Logger", 6, false, kLogIntervalItem};

// The position in this array is the start mode's number in the state, so the order must not
// change. Store finds the mode by comparing the same texts.
constexpr std::array<std::string_view, 6> kStartModes = {"Start Now",     "Delay Start",    "Timing Start",
                                                         "Temp Up Start", "Temp Low Start", "Temp Between Start"};

std::string_view WorkModeText(std::uint8_t mode) {
  switch (mode) {
    case 0: return "Shut Down";
    case 1: return "Standby";
    // Any mode other than 0 and 1 is shown as recording.
    default: return "Recording";
  }
}

std::string RangeText(const LoggerState& state) {
  const PdfDataSettings& own = PdfDataSettings::Of(state);
  return FormatFixed(own.StartRangeFirst, 3, 1) + ";" + FormatFixed(own.StartRangeSecond, 3, 1);
}

// Which of the delay, threshold and range items a start mode uses.
void ShowStartItems(PaneModel& model, std::uint8_t startMode) {
  // Modes 1 and 2 share the delay item, 3 and 4 the threshold item, and 5 has the range item. Mode
  // 0 hides all three.
  model.SetHidden(item::DelayTime, startMode != 1 && startMode != 2);
  model.SetHidden(kThresholdItem, startMode != 3 && startMode != 4);
  model.SetHidden(kRangeItem, startMode != 5);
}

// "first;second": both parts must be numbers; a text without ";" is ignored.
EditResult StoreRange(std::string_view text, LoggerState& state) {
  const std::size_t split = text.find(';');
  if (text.empty() || split == std::string_view::npos) return EditResult::Ignored();
  float first = 0;
  float second = 0;
  EditResult result = StoreReal(kRangeItem, text.substr(0, split), first);
  if (result.outcome == EditResult::Outcome::Stored) result = StoreReal(kRangeItem, text.substr(split + 1), second);
  if (result.outcome != EditResult::Outcome::Stored) return result;
  PdfDataSettings::Of(state).StartRangeFirst = first;
  PdfDataSettings::Of(state).StartRangeSecond = second;
  return result;
}

}  // namespace

PdfDataPane::PdfDataPane()
    : ConfigPane(PaneInfo{PdfDataSetupPane, "Setup (USB Normal)", false, tip::GetSetup, tip::SyncSetupAndTime, {}}) {}

WriteOperation PdfDataPane::ChooseWrite(const LoggerState& state) const { return SpruceWriteOperation(state); }

void PdfDataPane::Build(PaneModel& model, const LoggerState& state) {
  model.AddCategory("Basic");
  AddBasicItems(model, kBasic, PasswordMatches(state));
  model.AddCategory("Log Mode");
  // These choices repeat the texts WorkModeText returns, so a change of wording has to be made in
  // both places.
  model.AddItem(item::WorkMode, ItemKind::Choice, true, {"Shut Down", "Standby", "Recording"});
  model.AddItem(item::LogMode, ItemKind::Choice, false, {"Start And Stop", "Repeat Start And Stop"});
  // The choices come from kStartModes, so the list offered, the text Refresh shows and the text
  // Store compares stay the same.
  model.AddItem(item::StartMode, ItemKind::Choice, false, std::vector<std::string>(kStartModes.begin(), kStartModes.end()));
  model.AddItem(item::DelayTime, ItemKind::Text);
  model.AddItem(kThresholdItem, ItemKind::Text);
  model.AddItem(kRangeItem, ItemKind::Text);
  model.AddCategory("Alarm Threashold");
  AddLimitItems(model, 2, ItemKind::Text);
  model.AddCategory("Offset");
  AddOffsetItems(model, 2);
}

void PdfDataPane::Refresh(PaneModel& model, const LoggerState& state) {
  RefreshBasicItems(model, kBasic, state);
  RefreshTwoChannelItems(model, state);
  const PdfDataSettings& own = PdfDataSettings::Of(state);
  model.SetValue(item::WorkMode, std::string(WorkModeText(own.WorkMode)));
  model.SetValue(item::LogMode, own.RepeatStartStop != 0 ? "Repeat Start And Stop" : "Start And Stop");
  const std::uint8_t mode = state.StartMode;
  if (mode >= kStartModes.size()) return;  // an unknown mode leaves the start items as they are
  model.SetValue(item::StartMode, std::string(kStartModes[mode]));
  if (mode == 1 || mode == 2) model.SetValue(item::DelayTime, FormatWhole(state.StartParameter));
  if (mode == 3 || mode == 4) model.SetValue(kThresholdItem, FormatFixed(own.StartThreshold, 3, 1));
  if (mode == 5) model.SetValue(kRangeItem, RangeText(state));
  ShowStartItems(model, mode);
}

EditResult PdfDataPane::Store(int itemId, std::string_view text, LoggerState& state) {
  if (auto result = StoreBasicItem(kBasic, itemId, text, state)) return *result;
  switch (itemId) {
    case item::LogMode:
      PdfDataSettings::Of(state).RepeatStartStop = text == "Start And Stop" ? 0 : 1;
      return EditResult::Stored();
    case item::StartMode: {
      std::uint8_t mode = 0;
      for (std::size_t i = 0; i < kStartModes.size(); ++i) {
        if (text == kStartModes[i]) mode = static_cast<std::uint8_t>(i);
      }
      state.StartMode = mode;
      ShowStartItems(MutableModel(), mode);
      return EditResult::Stored();
    }
    case item::DelayTime: return StoreWhole(itemId, text, state.StartParameter);
    case kThresholdItem: return StoreReal(itemId, text, PdfDataSettings::Of(state).StartThreshold);
    case kRangeItem: return StoreRange(text, state);
    default: break;
  }
  if (auto result = StoreWholeLimit(itemId, text, state)) return *result;
  if (auto result = StoreOffset(itemId, text, state)) return *result;
  return EditResult::Ignored();
}

}  // namespace tarvin
