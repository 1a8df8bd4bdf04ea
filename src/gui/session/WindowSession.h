#pragma once
#include <QObject>
#include <memory>

#include "core/link/ReaderHandOff.h"
#include "core/link/ScsiDiscovery.h"
#include "core/logger/LoggerSession.h"
#include "gui/link/DownloadDumps.h"

namespace tarvin::gui {

class QtScheduler;

// The window's session with the logger: every part plugged in, the timers as
// QTimers (unless a test passes its own clock), the blocks of the port's
// reader handed to the window's thread by queued calls, the link recorded for
// the raw dumps, and the mass-storage logger over SG_IO on the system's SCSI
// devices. What the worker and the reader post dies with `window`.
class WindowSession {
 public:
  WindowSession(QObject& window, LoggerState& state, Transport& port, PortSource& ports, Host& host,
                Scheduler* scheduler);
  ~WindowSession();

  LoggerSession& Logger() { return logger_; }
  DownloadDumps& Dumps() { return dumps_; }
  // Where Connect looks for the mass-storage logger and how it reaches it.
  void UseMassStorage(ScsiDeviceSource& devices, ScsiLinkFactory makeLink);

 private:
  QObject& window_;
  std::unique_ptr<QtScheduler> ownScheduler_;
  ReaderHandOff handOff_;
  DownloadDumps dumps_;
  SysfsScsiDevices systemScsiDevices_;
  LoggerSession logger_;
};

}  // namespace tarvin::gui
