/*
 * Creates the shared gas handler on first use and tells it which types use the log query.
 */
#include "core/families/gas/GasHandler.h"

#include "core/families/GasGroupHandler.h"

namespace tarvin {

bool GasUsesLogQuery(std::uint16_t deviceType) { return deviceType >= 70 && deviceType <= 72; }

const FamilyHandler& GasHandler() {
  static const GasGroupHandler handler(GasUsesLogQuery);
  return handler;
}

}  // namespace tarvin
