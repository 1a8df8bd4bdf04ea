/*
 * Supplies the Juniper family's handler, a StreamGroupHandler set up with the message texts and
 * box style for deleting logs and setting the time.
 */
#include "core/families/juniper/JuniperHandler.h"

#include "core/families/StreamGroupHandler.h"

namespace tarvin {

const FamilyHandler& JuniperHandler() {
  static const StreamGroupHandler handler({
      .logsDeleted = {"Successfully to delete all the logs from the logger.",
                      "Failed to synchronize time to the logger.", MessageStyle::Box},
      .timeSet = {"Successfully set the logger time.", "Failed to synchronize time to the logger.", MessageStyle::Box},
  });
  return handler;
}

}  // namespace tarvin
