/*
 * Makes the setup panes named in the family table and looks them up by pane or by family.
 */
#include "core/config/SetupPanes.h"

namespace tarvin {

SetupPanes::SetupPanes(const FamilyTable& families) : families_(families) {
  for (const FamilyProfile& profile : families.All()) {
    // Families can share a setup pane, so only the first one with a factory makes it.
    if (profile.makeSetupPane != nullptr && ById(profile.setupPane) == nullptr) {
      panes_.push_back(profile.makeSetupPane());
    }
  }
}

ConfigPane* SetupPanes::ById(Pane paneId) {
  for (const auto& pane : panes_) {
    if (pane->Info().paneId == paneId) return pane.get();
  }
  return nullptr;
}

ConfigPane* SetupPanes::ForFamily(Family family) {
  const FamilyProfile* profile = families_.Find(family);
  return ById(profile != nullptr ? profile->setupPane : Pane::Setup);
}

}  // namespace tarvin
