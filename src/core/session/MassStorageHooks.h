#pragma once
#include "core/base/LocalTime.h"

namespace tarvin {

class Engine;

// How Connect's first look for the mass-storage logger ended.
enum class MassStorageConnect {
  NotFound,   // no such logger (or it did not answer): go on with the serial ports
  Connected,  // found and its configuration read: it is the logger in view
  Refused,    // one is plugged in but may not be opened; the reason was shown
};

// Where the logger reached through SCSI pass-through rather than a serial
// port plugs into the session. Install with Engine::SetMassStorageHooks;
// every method defaults to "there is none".
class MassStorageHooks {
 public:
  virtual ~MassStorageHooks() = default;
  virtual MassStorageConnect TryConnect(Engine& engine) { (void)engine; return MassStorageConnect::NotFound; }
  // The Property command and the setup pane's Read while it is in view.
  virtual void ReadProperties(Engine& engine) { (void)engine; }
  // Writes the edited configuration (its rules have passed); true on success.
  virtual bool WriteConfiguration(Engine& engine, const LocalTime& now) { (void)engine, (void)now; return false; }
  // The Download command: false when no download was started.
  virtual bool StartDownload(Engine& engine) { (void)engine; return false; }
  // Every MassStorageWatchMs while it is in view: notices it was unplugged.
  virtual void OnWatchTimer(Engine& engine) { (void)engine; }
};

inline constexpr unsigned MassStorageWatchMs = 500;

}  // namespace tarvin
