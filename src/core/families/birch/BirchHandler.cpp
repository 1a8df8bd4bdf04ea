/*
 * Keeps one GasGroupHandler whose predicate accepts every value, created on first use.
 */
#include "core/families/birch/BirchHandler.h"

#include "core/families/GasGroupHandler.h"

namespace tarvin {

const FamilyHandler& BirchHandler() {
  static const GasGroupHandler handler([](std::uint16_t) { return true; });
  return handler;
}

}  // namespace tarvin
