#include "core/families/spruce/SpruceHandler.h"

#include "core/families/StreamGroupHandler.h"

namespace tarvin {

const FamilyHandler& SpruceHandler() {
  static const StreamGroupHandler handler({
      .logsDeleted = {"Success!", "COMM error!", Shown::Box},
      .timeSet = {"Success to synchronize all the configuration (including time)!", "COMM error!", Shown::Box},
  });
  return handler;
}

const FamilyHandler& SpruceBHandler() {
  static const StreamGroupHandler handler({
      .logsDeleted = {"Successfully to delete all the logs from the logger.", "Communication errorr, code 03.",
                      Shown::Box},
      .timeSet = {"Successfully set the logger time.", "Communication errorr, code 04.", Shown::Box},
  });
  return handler;
}

}  // namespace tarvin
