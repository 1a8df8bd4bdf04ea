/*
 * Builds a single StreamGroupHandler from AlderTexts on first use and returns it.
 */
#include "core/families/alder/AlderHandler.h"

namespace tarvin {

const FamilyHandler& AlderHandler() {
  static const StreamGroupHandler handler(AlderTexts);
  return handler;
}

}  // namespace tarvin
