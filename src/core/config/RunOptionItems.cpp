/*
 * Carries the run options between LoggerState fields and the texts of pane items, in both
 * directions. The Add functions create the items with their choice texts, RefreshRunOptions fills
 * in the values, and StoreRunOption takes an edit back into the state. The choice texts are the
 * link between them: a text must be spelled alike in all three places, or an edit is stored as the
 * other setting.
 */
#include "core/config/RunOptionItems.h"

#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/config/ItemText.h"
#include "core/state/LoggerState.h"

namespace tarvin {

std::string_view RunModeText(std::uint8_t deviceState) {
  switch (deviceState) {
    case 1: return "Log";
    case 2: return "Standby";
    case 3: return "Stop";
    default: return "Unknown";
  }
}

void AddSamplingOptionItems(PaneModel& model) {
  model.AddItem(item::Mode, ItemKind::Text, true);
  // RefreshRunOptions sets Mode but not Battery, so Battery's value has to come from elsewhere.
  model.AddItem(item::Battery, ItemKind::Text, true);
  model.AddItem(item::SamplingInterval, ItemKind::Number);
  model.AddItem(item::LogInterval, ItemKind::Number);
  model.AddItem(item::Downmode, ItemKind::Choice, false, {"Save always", "Delete after downloading"});
}

void AddStartStopItems(PaneModel& model) {
  model.AddItem(item::StartMode, ItemKind::Choice, false, {"No delay", "Delay"});
  model.AddItem(item::StopMode, ItemKind::Choice, false, {"FIFO", "Stop when full"});
  model.AddItem(item::DelayTime, ItemKind::Number);
}

void AddSwitchItems(PaneModel& model) {
  model.AddItem(item::Alarm, ItemKind::Choice, false, {std::string(kOn), std::string(kOff)});
  model.AddItem(item::Lcd, ItemKind::Choice, false, {std::string(kOn), std::string(kOff)});
  model.AddItem(item::Power, ItemKind::Choice, false, {"Normal", "Save"});
}

void RefreshRunOptions(PaneModel& model, const LoggerState& state) {
  model.SetValue(item::Mode, std::string(RunModeText(state.DeviceState)));
  model.SetValue(item::SamplingInterval, FormatWhole(state.SamplingInterval));
  model.SetValue(item::LogInterval, FormatWhole(state.LogInterval));
  model.SetValue(item::Downmode, state.DeleteAfterDownload != 0 ? "Delete after downloading" : "Save always");
  model.SetValue(item::StartMode, state.DelayedStart != 0 ? "Delay" : "No delay");
  model.SetValue(item::StopMode, state.StopWhenFull != 0 ? "Stop when full" : "FIFO");
  model.SetValue(item::DelayTime, FormatWhole(state.StartDelay));
  // No Add function here creates Logs or Total. If the pane has not added them either, SetValue
  // skips them.
  model.SetValue(item::Logs, FormatWhole(state.LogCount));
  model.SetValue(item::Total, FormatWhole(state.LogCapacity));
  model.SetValue(item::Alarm, std::string(state.AlarmEnabled != 0 ? kOn : kOff));
  // The field holds the opposite of what is shown: DisplayOff 0 appears as On, and storing On
  // writes 0.
  model.SetValue(item::Lcd, std::string(state.DisplayOff == 0 ? kOn : kOff));
  model.SetValue(item::Power, state.PowerSaving != 0 ? "Save" : "Normal");
}

std::optional<EditResult> StoreRunOption(int itemId, std::string_view text, LoggerState& state) {
  switch (itemId) {
    // Number items return StoreWhole's own result, while the choices always end in Stored below.
    case item::SamplingInterval: return StoreWhole(itemId, text, state.SamplingInterval);
    case item::LogInterval: return StoreWhole(itemId, text, state.LogInterval);
    case item::Downmode: state.DeleteAfterDownload = text == "Delete after downloading" ? 1 : 0; break;
    case item::StartMode: state.DelayedStart = text == "Delay" ? 1 : 0; break;
    case item::StopMode: state.StopWhenFull = text == "Stop when full" ? 1 : 0; break;
    case item::DelayTime: return StoreWhole(itemId, text, state.StartDelay);
    // A text that matches neither choice falls to one side: here it turns the alarm on, for Lcd it
    // turns the display off, and for Power it selects saving.
    case item::Alarm: state.AlarmEnabled = text == kOff ? 0 : 1; break;
    case item::Lcd: state.DisplayOff = text == kOn ? 0 : 1; break;
    case item::Power: state.PowerSaving = text == "Normal" ? 0 : 1; break;
    // Means that the item is not one of these, so the caller can handle it itself.
    default: return std::nullopt;
  }
  return EditResult::Stored();
}

}  // namespace tarvin
