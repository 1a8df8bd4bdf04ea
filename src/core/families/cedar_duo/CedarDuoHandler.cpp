/*
 * Keeps one StreamGroupHandler with the Cedar-Duo wording for deleting logs and setting the time,
 * created on first use.
 */
#include "core/families/cedar_duo/CedarDuoHandler.h"

#include "core/families/StreamGroupHandler.h"

namespace tarvin {

const FamilyHandler& CedarDuoHandler() {
  static const StreamGroupHandler handler({
      .logsDeleted = {"Success!", "COMM error!", MessageStyle::Box},
      .timeSet = {"Success to setup time!", "COMM error!", MessageStyle::Box},
  });
  return handler;
}

}  // namespace tarvin
