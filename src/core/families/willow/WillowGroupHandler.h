#pragma once
#include "core/families/CatalogueHandler.h"

namespace tarvin {

// Willow, WillowB, WillowD and CedarOcto share one catalogue: packet
// downloads 'X', delete acknowledgements 'Z' and 's', realtime 'h'; only
// Willow itself keeps manual logs ('\' packets, '^' delete).
class WillowGroupHandler : public CatalogueHandler {
 public:
  struct Variant {
    bool manualLogs = false;
    // WillowD and CedarOcto delete with a plain 'r'; Willow and WillowB
    // with 'Y' (or 'r' for device types 50, 51 and 53).
    bool deletesAll = false;
  };
  explicit WillowGroupHandler(Variant variant) : CatalogueHandler(0), variant_(variant) {}
  void BuildDeleteLogs(LoggerState& state) const override;

 protected:
  void OnFrame(Engine& engine, const Reply& frame) const override;

 private:
  Variant variant_;
};

// The delete request of Willow, WillowB and WillowC.
void BuildWillowDeleteLogs(LoggerState& state);

const FamilyHandler& WillowHandler();
const FamilyHandler& WillowBHandler();
const FamilyHandler& WillowDHandler();
// WillowC is identified but ignores every reply; its requests are Willow's.
const FamilyHandler& WillowCHandler();

}  // namespace tarvin
