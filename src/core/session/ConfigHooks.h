#pragma once
#include "core/link/Frame.h"
#include "core/session/Pane.h"

namespace tarvin {

class Engine;

// Where the configuration blocks plug into the session. The family reply
// handlers hand on, after the check byte passed: 'T' configuration blocks,
// 'V' write acknowledgements (all families), Spruce's '^' and '`' (0x60)
// and Larch's 'a' (0x61) and 'c' (0x63). Install with Engine::SetConfigHooks.
class ConfigHooks {
 public:
  virtual ~ConfigHooks() = default;
  virtual void OnConfigReply(Engine& engine, const Reply& reply) { (void)engine, (void)reply; }
  // The Property command, after the family's setup pane is shown: read the
  // configuration. (Larch first switches to standby; its acknowledgement
  // calls this while ConfigReadPending is set.)
  virtual void StartConfigurationRead(Engine& engine) { (void)engine; }
  // A configuration read outside the serial link (the mass-storage logger)
  // has filled the state: refill its setup pane.
  virtual void ConfigurationRead(Engine& engine, Pane pane) { (void)engine, (void)pane; }
};

}  // namespace tarvin
