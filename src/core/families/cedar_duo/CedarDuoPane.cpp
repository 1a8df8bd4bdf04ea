/*
 * Shows the settings of a two-channel logger as pane items and writes edits back to LoggerState.
 * Build, Refresh and Store share kBasic, which describes the basic items to the common helpers,
 * and kStartModes, whose order ties the displayed words to the stored number. ChooseWrite supplies
 * the checks and the frame builder for sending the result.
 */
#include "core/families/cedar_duo/CedarDuoPane.h"

#include <array>

#include "core/config/BasicItems.h"
#include "core/config/ChannelItems.h"
#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/config/ItemText.h"
#include "core/families/cedar_duo/CedarDuoConfigBlock.h"
#include "core/families/cedar_duo/CedarDuoRules.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr BasicItems kBasic{"2 channel temp.", 8, true, item::LogInterval};
// The index is the value held in StartMode, and Store names entries 1 and 2 directly, so
// reordering this list changes what is sent to the logger.
constexpr std::array<std::string_view, 3> kStartModes = {"Start Now", "Delay Start", "Timing Start"};

}  // namespace

CedarDuoPane::CedarDuoPane()
    : ConfigPane(PaneInfo{CedarDuoSetupPane, "Setup (Cedar-Duo)", true, tip::GetSetup, tip::SyncSetupAndTime,
                          tip::SyncTime}) {}

WriteOperation CedarDuoPane::ChooseWrite(const LoggerState&) const {
  // The lambda only adapts the signature: this frame builder takes no time, so the LocalTime is
  // dropped.
  return WriteOperation{&CedarDuoRules, SendMode::T2,
                        [](LoggerState& s, const LocalTime&) { return CedarDuoConfigWrite(s); }};
}

void CedarDuoPane::Build(PaneModel& model, const LoggerState& state) {
  model.AddCategory("Basic");
  AddBasicItems(model, kBasic, PasswordMatches(state));
  model.AddCategory("Log Mode");
  model.AddItem(item::StartMode, ItemKind::Choice, false,
                std::vector<std::string>(kStartModes.begin(), kStartModes.end()));
  model.AddItem(item::DelayTime, ItemKind::Text);
  model.AddCategory("Offset");
  AddOffsetItems(model, 2);
  model.AddCategory("Channel Name");
  model.AddItem(item::ChannelName(0), ItemKind::Text);
  model.AddItem(item::ChannelName(1), ItemKind::Text);
}

void CedarDuoPane::Refresh(PaneModel& model, const LoggerState& state) {
  RefreshBasicItems(model, kBasic, state);
  RefreshOffsets(model, state, 2, 3, 1);
  // A mode of 3 or more has no text; the guard prevents a read past the array and sets no new
  // value.
  if (state.StartMode < kStartModes.size()) model.SetValue(item::StartMode, std::string(kStartModes[state.StartMode]));
  model.SetValue(item::DelayTime, FormatWhole(state.StartParameter));
  model.SetValue(item::ChannelName(0), state.ChannelNames[0]);
  model.SetValue(item::ChannelName(1), state.ChannelNames[1]);
}

EditResult CedarDuoPane::Store(int itemId, std::string_view text, LoggerState& state) {
  if (auto result = StoreBasicItem(kBasic, itemId, text, state)) return *result;
  switch (itemId) {
    case item::StartMode:
      // Text that matches neither entry 1 nor entry 2 becomes mode 0, so unknown or empty text
      // means Start Now.
      state.StartMode = text == kStartModes[1] ? 1 : text == kStartModes[2] ? 2 : 0;
      return EditResult::Stored();
    case item::DelayTime: return StoreWhole(itemId, text, state.StartParameter);
    default: break;
  }
  // Only channels 0 and 1 are taken here; any other result falls through to the offsets.
  if (const int c = item::ChannelNameChannel(itemId); c == 0 || c == 1) {
    state.ChannelNames[static_cast<std::size_t>(c)] = std::string(text);
    return EditResult::Stored();
  }
  if (auto result = StoreOffset(itemId, text, state)) return *result;
  return EditResult::Ignored();
}

}  // namespace tarvin
