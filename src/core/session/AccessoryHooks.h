#pragma once
#include "core/link/Frame.h"

namespace tarvin {

class Engine;

// Where the accessory exchanges (GSM, GPRS, WiFi, channel setup, CO2
// calibration) plug into the session. Install with Engine::SetAccessoryHooks.
class AccessoryHooks {
 public:
  virtual ~AccessoryHooks() = default;
  // A checked frame whose code the family's catalogue does not know.
  virtual void OnAccessoryReply(Engine& engine, const Reply& reply) { (void)engine, (void)reply; }
  // Every block, whatever its length, while WifiRouting is set.
  virtual void OnWifiBlock(Engine& engine, const Reply& block) { (void)engine, (void)block; }
  // A tick of the accessory timer.
  virtual void OnAccessoryTimer(Engine& engine) { (void)engine; }
  // A read that follows a configuration block (a family names it, such as
  // its channel setup); only an installed accessory session sends it.
  virtual void StartRead(Engine& engine, void (*read)(Engine& engine)) { (void)engine, (void)read; }
};

}  // namespace tarvin
