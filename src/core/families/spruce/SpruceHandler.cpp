/*
 * Provides one shared stream handler for Spruce and one for SpruceB, each built on first use. Both
 * run the same handler class and differ only in the messages shown after deleting logs and setting
 * the time.
 */
#include "core/families/spruce/SpruceHandler.h"

#include "core/families/StreamGroupHandler.h"

namespace tarvin {

const FamilyHandler& SpruceHandler() {
  static const StreamGroupHandler handler({
      .logsDeleted = {"Success!", "COMM error!", MessageStyle::Box},
      .timeSet = {"Success to synchronize all the configuration (including time)!", "COMM error!", MessageStyle::Box},
  });
  return handler;
}

const FamilyHandler& SpruceBHandler() {
  static const StreamGroupHandler handler({
      .logsDeleted = {"Successfully to delete all the logs from the logger.", "Communication errorr, code 03.",
                      MessageStyle::Box},
      .timeSet = {"Successfully set the logger time.", "Communication errorr, code 04.", MessageStyle::Box},
  });
  return handler;
}

}  // namespace tarvin
