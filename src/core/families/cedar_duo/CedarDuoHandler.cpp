#include "core/families/cedar_duo/CedarDuoHandler.h"

#include "core/families/StreamGroupHandler.h"

namespace tarvin {

const FamilyHandler& CedarDuoHandler() {
  static const StreamGroupHandler handler({
      .logsDeleted = {"Success!", "COMM error!", Shown::Box},
      .timeSet = {"Success to setup time!", "COMM error!", Shown::Box},
  });
  return handler;
}

}  // namespace tarvin
