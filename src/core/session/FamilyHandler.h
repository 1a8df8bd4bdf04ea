#pragma once
#include "core/link/Frame.h"
#include "core/session/Pane.h"
#include "core/state/LoggerFamily.h"

namespace tarvin {

class Engine;
struct LoggerState;

// The reply handler of one family group: recognises every reply of its
// command catalogue, answers the acknowledgements with their messages and
// hands the rest on through the engine's hooks:
//   download packets, log-query answers, stream blocks, realtime samples
//       -> engine.Downloads() (core/session/DownloadHooks.h)
//   configuration blocks and write acknowledgements
//       -> engine.Config()    (core/session/ConfigHooks.h)
//   accessory codes the catalogue does not know
//       -> engine.Accessories() (core/session/AccessoryHooks.h)
// so downloads, configuration and accessories plug in without touching the
// handlers. Handlers are stateless; the session's state is LoggerState.
class FamilyHandler {
 public:
  virtual ~FamilyHandler() = default;
  // A block received while connected; RxFrame/RxLength hold it.
  virtual void OnBlock(Engine& engine, const Reply& block) const = 0;
  // Whether every block is raw download data now (not parsed as a frame).
  virtual bool IsStreaming(const LoggerState& state) const { (void)state; return false; }
  // The Property command after the pane is shown: read the configuration.
  virtual void StartProperty(Engine& engine) const;
};

}  // namespace tarvin
