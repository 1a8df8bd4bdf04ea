/*
 * Hands out one shared stream handler, built on first use with Alder's texts.
 */
#include "core/families/rowan/RowanHandler.h"

#include "core/families/alder/AlderHandler.h"

namespace tarvin {

const FamilyHandler& RowanHandler() {
  static const StreamGroupHandler handler(AlderTexts);
  return handler;
}

}  // namespace tarvin
