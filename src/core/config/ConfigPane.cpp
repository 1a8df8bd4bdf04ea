/*
 * Runs the steps common to all setup panes around the Build, Refresh and Store of each subclass.
 * Items are built once and then only refreshed, and edits reach LoggerState through Store before
 * the model shows them.
 */
#include "core/config/ConfigPane.h"

#include "core/state/LoggerState.h"
#include "core/state/SettingsPassword.h"

namespace tarvin {

void ConfigPane::FillGrid(bool refresh, const LoggerState& state) {
  if (!built_) {
    model_.Clear();
    Build(model_, state);
    built_ = true;
  }
  if (refresh) Refresh(model_, state);
}

EditResult ConfigPane::OnItemChanged(int itemId, std::string_view text, LoggerState& state) {
  PaneItem* item = model_.Find(itemId);
  if (item == nullptr || item->readOnly) return EditResult::Ignored();
  EditResult result = Store(itemId, text, state);
  // Ignored text is shown too, although Store kept nothing from it.
  if (result.outcome != EditResult::Outcome::Rejected) {
    // Store may have moved things; look the item up again.
    model_.SetValue(itemId, std::string(text));
  }
  return result;
}

bool ConfigPane::PasswordMatches(const LoggerState& state) const {
  const std::string& typed = state.ManagementPassword;
  const std::string& hash = state.ManagementPasswordHash;
  if (typed.empty() || hash.empty()) return false;
  // The slow check runs again only when either string changes. The initially empty cache cannot
  // match, as empty strings have already returned.
  if (typed != checkedTyped_ || hash != checkedHash_) {
    checkedTyped_ = typed;
    checkedHash_ = hash;
    checkedResult_ = PasswordMatchesHash(typed, hash);
  }
  return checkedResult_;
}

}  // namespace tarvin
