#include "core/families/spruce/SprucePane.h"

#include "core/config/BasicItems.h"
#include "core/config/ChannelItems.h"
#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/config/ItemText.h"
#include "core/families/pdf_data/PdfDataRules.h"
#include "core/families/spruce/SpruceConfigBlock.h"
#include "core/families/spruce/SpruceRules.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr BasicItems kBasic{"Data Logger", 6, false, item::LogInterval};
constexpr std::string_view kButton = "Button to Start";
constexpr std::string_view kDelay = "Delay to Start";
constexpr std::string_view kTiming = "Timing to Start";

}  // namespace

WriteOperation SpruceWriteOperation(const LoggerState& state) {
  if (state.MassStorageMode) {
    return WriteOperation{&PdfDataRules, SendMode::T1, {}, [](Engine& engine, const LocalTime& now) {
                            return engine.MassStorage().WriteConfiguration(engine, now);
                          }};
  }
  return WriteOperation{&SpruceRules, SendMode::T2,
                        [](LoggerState& s, const LocalTime&) { return SpruceConfigWrite(s); }};
}

SprucePane::SprucePane()
    : ConfigPane(PaneInfo{SpruceSetupPane, "Setup (USB Normal)", false, tip::GetSetup, tip::SyncSetupAndTime, {}}) {}

WriteOperation SprucePane::ChooseWrite(const LoggerState& state) const { return SpruceWriteOperation(state); }

void SprucePane::Build(PaneModel& model, const LoggerState& state) {
  model.AddCategory("Basic");
  // The result of the password check is passed on here, when the items are built.
  AddBasicItems(model, kBasic, PasswordMatches(state));
  model.AddCategory("Log Mode");
  model.AddItem(item::StartMode, ItemKind::Choice, false,
                {std::string(kButton), std::string(kDelay), std::string(kTiming)});
  model.AddItem(item::DelayTime, ItemKind::Text);
  model.AddItem(item::SetStartTime, ItemKind::Text);
  model.AddCategory("Alarm Threashold");
  AddLimitItems(model, 2, ItemKind::Text);
  model.AddCategory("Offset");
  AddOffsetItems(model, 2);
}

void SprucePane::ShowStartItems(PaneModel& model, std::uint8_t startMode) {
  // At most one of the two items is visible: mode 1 shows the delay, mode 2 the start time, and
  // mode 0 neither.
  model.SetHidden(item::DelayTime, startMode != 1);
  model.SetHidden(item::SetStartTime, startMode != 2);
}

void SprucePane::Refresh(PaneModel& model, const LoggerState& state) {
  RefreshBasicItems(model, kBasic, state);
  RefreshTwoChannelItems(model, state);
  const std::string parameter = FormatWhole(state.StartParameter);
  switch (state.StartMode) {
    case 0: model.SetValue(item::StartMode, std::string(kButton)); break;
    case 1:
      model.SetValue(item::StartMode, std::string(kDelay));
      model.SetValue(item::DelayTime, parameter);
      // Remembers the delay for later mode changes. With 30 read here, choosing the timing start
      // and then the delay start again brings 30 back into StartParameter.
      keptDelay_ = state.StartParameter;
      break;
    case 2:
      model.SetValue(item::StartMode, std::string(kTiming));
      model.SetValue(item::SetStartTime, parameter);
      keptStartTime_ = state.StartParameter;
      break;
    // Returning here also skips ShowStartItems, so the visibility stays unchanged too.
    default: return;  // an unknown mode leaves the start items as they are
  }
  ShowStartItems(model, state.StartMode);
}

EditResult SprucePane::Store(int itemId, std::string_view text, LoggerState& state) {
  // Basic items are tried first; an empty result means the item is not one of them and the search
  // goes on below.
  if (auto result = StoreBasicItem(kBasic, itemId, text, state)) return *result;
  switch (itemId) {
    case item::StartMode: {
      PaneModel& model = MutableModel();
      // Text that is neither the delay nor the timing label selects mode 0, the button start.
      state.StartMode = text == kDelay ? 1 : text == kTiming ? 2 : 0;
      // StartParameter still holds the value of the mode being left, so it is replaced by the kept
      // one. Mode 0 has no value of its own and leaves the field alone.
      if (state.StartMode == 1) state.StartParameter = keptDelay_;
      if (state.StartMode == 2) state.StartParameter = keptStartTime_;
      // The restored value is also what the item shows.
      if (state.StartMode == 1) model.SetValue(item::DelayTime, FormatWhole(keptDelay_));
      if (state.StartMode == 2) model.SetValue(item::SetStartTime, FormatWhole(keptStartTime_));
      ShowStartItems(model, state.StartMode);
      return EditResult::Stored();
    }
    case item::DelayTime: return StoreWhole(itemId, text, state.StartParameter);
    case item::SetStartTime: {
      EditResult result = StoreWhole(itemId, text, state.StartParameter);
      // Kept only after a successful store, so refused text cannot replace the start time that a
      // later mode change restores.
      if (result.outcome == EditResult::Outcome::Stored) keptStartTime_ = state.StartParameter;
      return result;
    }
    default: break;
  }
  if (auto result = StoreWholeLimit(itemId, text, state)) return *result;
  if (auto result = StoreOffset(itemId, text, state)) return *result;
  return EditResult::Ignored();
}

}  // namespace tarvin
