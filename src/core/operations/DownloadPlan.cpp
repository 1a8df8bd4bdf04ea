/*
 * Finds a logger's download plan: LoggerFamily selects the profile, and the profile's function
 * chooses by DeviceTypeCode, so both must be set first.
 */
#include "core/operations/DownloadPlan.h"

#include "core/session/FamilyProfile.h"
#include "core/state/LoggerState.h"

namespace tarvin {

const DownloadPlan* DownloadPlanFor(const FamilyTable& families, const LoggerState& state) {
  const FamilyProfile* profile = families.Find(state.LoggerFamily);
  if (profile == nullptr || profile->download == nullptr) return nullptr;
  return profile->download(state.DeviceTypeCode);
}

}  // namespace tarvin
