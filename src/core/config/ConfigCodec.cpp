/*
 * Finds a family's codec through its profile; an unknown family and a profile without a codec both
 * give nullptr.
 */
#include "core/config/ConfigCodec.h"

#include "core/session/FamilyProfile.h"

namespace tarvin {

const ConfigCodec* FindConfigCodec(const FamilyTable& families, Family family) {
  const FamilyProfile* profile = families.Find(family);
  return profile != nullptr ? profile->config : nullptr;
}

}  // namespace tarvin
