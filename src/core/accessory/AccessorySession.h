#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/accessory/AccessoryListener.h"
#include "core/accessory/BirchChannelExchange.h"
#include "core/accessory/UniversalInputExchange.h"
#include "core/accessory/WifiSession.h"
#include "core/session/AccessoryHooks.h"
#include "core/state/AccessorySettings.h"

namespace tarvin {

// The accessory exchanges of the session: sends each request, takes the
// replies the families pass on, keeps what they carry in LoggerState and
// tells the listeners (the open dialogs, the command line). A listener that
// removed itself hears nothing more, so a closed dialog is never reached.
class AccessorySession : public AccessoryHooks {
 public:
  AccessorySession();

  void AddListener(AccessoryListener* listener);
  void RemoveListener(AccessoryListener* listener);

  void ReadGsm(Engine& engine);
  // Nothing is sent (and the message is shown) without a phone number, or
  // when a text cannot be sent (see CheckAccessoryText); so for the writes
  // below.
  bool WriteGsm(Engine& engine, const GsmSettings& settings);
  void ReadGprs(Engine& engine);
  // In the layout the last read reply came in.
  bool WriteGprs(Engine& engine, const GprsSettings& settings);
  void ReadCalibration(Engine& engine);
  void WriteCalibration(Engine& engine, std::uint16_t value);
  static void ReadUniversalInputs(Engine& engine);
  bool WriteUniversalInputs(Engine& engine, const UniversalInputs& inputs);
  static void ReadBirchChannels(Engine& engine);
  // Nothing is sent (and the message is shown) when a unit is too long.
  bool WriteBirchChannels(Engine& engine, const BirchChannelSetup& setup, const BirchUnits& units);
  WifiSession& Wifi() { return wifi_; }

  void OnAccessoryReply(Engine& engine, const Reply& reply) override;
  void OnWifiBlock(Engine& engine, const Reply& block) override;
  void OnAccessoryTimer(Engine& engine) override;
  void StartRead(Engine& engine, void (*read)(Engine& engine)) override { read(engine); }

 private:
  void Notify(AccessoryEvent event, bool succeeded);

  std::vector<AccessoryListener*> listeners_;
  WifiSession wifi_;
};

}  // namespace tarvin
