#pragma once

namespace tarvin {

// What an accessory exchange reports to whoever shows it (a dialog, the
// command line). Values are in LoggerState; the WiFi scan list is in the
// WiFi session.
enum class AccessoryEvent {
  GsmRead,
  GsmWritten,
  GprsRead,
  GprsWritten,
  CalibrationRead,
  CalibrationWritten,
  UniversalInputsRead,
  UniversalInputsWritten,
  BirchChannelsRead,
  BirchChannelsWritten,
  WifiRead,
  WifiSet,
  WifiRestarted,
  WifiScanned,
  WifiClosed,
};

class AccessoryListener {
 public:
  virtual ~AccessoryListener() = default;
  // succeeded: the logger or module confirmed; false when it refused, sent
  // something unusable or, for the WiFi module, did not answer in time.
  virtual void OnAccessoryEvent(AccessoryEvent event, bool succeeded) = 0;
};

}  // namespace tarvin
