/*
 * Keeps one WillowGroupHandler, set to delete all logs and without manual logs.
 */
#include "core/families/cedar_octo/CedarOctoHandler.h"

#include "core/families/willow/WillowGroupHandler.h"

namespace tarvin {

const FamilyHandler& CedarOctoHandler() {
  static const WillowGroupHandler handler({.manualLogs = false, .deletesAll = true});
  return handler;
}

}  // namespace tarvin
