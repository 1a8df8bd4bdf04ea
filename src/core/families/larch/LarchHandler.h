#pragma once
#include "core/families/CatalogueHandler.h"

namespace tarvin {

// Larch: modes 'W'+mode acknowledged by 'X', the log query 'Z' and a stream
// (ExpectedReply 94), guarded delete 's', factory reset 0x9A (type 107).
class LarchHandler : public CatalogueHandler {
 public:
  LarchHandler();
  // The Property command first switches the logger to standby; the mode's
  // acknowledgement then starts the configuration read.
  void StartProperty(Engine& engine) const override;

 protected:
  void OnFrame(Engine& engine, const Reply& frame) const override;
};

const FamilyHandler& LarchFamilyHandler();

// The status bar text of a Larch mode: "LOG", "STOP" or "STANDBY".
const char* LarchModeText(std::uint8_t mode);

}  // namespace tarvin
