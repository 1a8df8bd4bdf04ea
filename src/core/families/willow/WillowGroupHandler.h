#pragma once
#include "core/families/CatalogueHandler.h"

namespace tarvin {

// Willow, WillowB, WillowD and CedarOcto share one catalogue: packet
// downloads 'X', delete acknowledgements 'Z' and 's', realtime 'h'; only
// Willow itself keeps manual logs ('\' packets, '^' delete).
class WillowGroupHandler : public CatalogueHandler {
 public:
  explicit WillowGroupHandler(bool manualLogs) : CatalogueHandler(0), manualLogs_(manualLogs) {}

 protected:
  void OnFrame(Engine& engine, const Reply& frame) const override;

 private:
  bool manualLogs_;
};

const FamilyHandler& WillowHandler();
// WillowB, WillowD and CedarOcto: the catalogue without manual logs.
const FamilyHandler& WillowAutoLogsHandler();
// WillowC is identified but ignores every reply.
const FamilyHandler& WillowCHandler();

}  // namespace tarvin
