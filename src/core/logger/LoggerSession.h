#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/accessory/AccessorySession.h"
#include "core/archive/AuditRecorder.h"
#include "core/config/ConfigSession.h"
#include "core/link/ScsiLink.h"
#include "core/operations/OperationHooks.h"
#include "core/session/Engine.h"

namespace tarvin {

class MassStorageSession;
class ScsiDeviceSource;
class ThreadTasks;

// Which parts of the session answer the engine from the start; a part left
// out does nothing until it is plugged in. The window takes every part; a
// command line command only those it uses, so the logger hears no exchange
// the command did not ask for.
struct SessionParts {
  bool operations = false;     // downloads, realtime sampling, device operations
  bool configuration = false;  // configuration reads, writes and their chains
  bool accessories = false;    // GSM, GPRS, WiFi, channel setup, calibration
};
inline constexpr SessionParts AllParts{true, true, true};

// The session with a logger, wired once for every front end: the engine with
// the family table, its downloads, configuration, accessories and the
// mass-storage logger with its worker. The front end supplies what differs:
// the link (with its reader's blocks handed to the engine's thread), the
// timers, the user-facing side and the ports Connect tries.
class LoggerSession {
 public:
  LoggerSession(LoggerState& state, Transport& link, Scheduler& scheduler, Host& host, PortSource& ports,
                SessionParts plugged);
  // The engine goes first (it may still talk to the link and the host), then
  // a mass-storage download still running is stopped.
  ~LoggerSession();
  LoggerSession(const LoggerSession&) = delete;
  LoggerSession& operator=(const LoggerSession&) = delete;

  // Plugs in the parts set in `parts`; the others stay as they are.
  void Plug(SessionParts parts);
  // Where Connect looks for the mass-storage logger, how it is reached, and
  // how its worker's reports reach the engine's thread. Without it Connect
  // tries the serial ports only.
  void UseMassStorage(ScsiDeviceSource& devices, ScsiLinkFactory makeLink,
                      std::function<void(std::function<void()>)> post);

  Engine& GetEngine() { return *engine_; }
  const Engine& GetEngine() const { return *engine_; }
  LoggerState& State() { return engine_->State(); }
  OperationHooks& Operations() { return operations_; }
  ConfigSession& Configuration() { return configuration_; }
  AccessorySession& Accessories() { return accessories_; }
  // The audit trail every change, download and acknowledgement of the
  // session is written to: the archive of the state's data folder.
  ArchiveAuditSink& Audit() { return audit_; }

  // Reads the configuration of the logger in view, plugging the
  // configuration in first when it is not yet.
  void StartConfigurationRead();
  // The port of the logger in view: its serial port, or the mass-storage
  // logger's SCSI device.
  std::string PortInView() const;
  // How the last download of the logger in view ended: the mass-storage
  // logger's runs on its worker, a serial logger's on the engine's thread.
  const DownloadEnd& LastDownloadEnd() const;

 private:
  OperationHooks operations_;
  ConfigSession configuration_;
  AccessorySession accessories_;
  ArchiveAuditSink audit_;
  std::unique_ptr<MassStorageSession> massStorage_;
  // Declared after the mass-storage session: its download stops before the
  // session it reports to goes.
  std::unique_ptr<ThreadTasks> worker_;
  std::unique_ptr<Engine> engine_;
};

// The SCSI devices of `devices` that may be the mass-storage logger, in the
// order Connect looks at them.
std::vector<std::string> MassStorageLoggers(ScsiDeviceSource& devices);

}  // namespace tarvin
