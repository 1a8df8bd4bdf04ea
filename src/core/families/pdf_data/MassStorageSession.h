#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/families/pdf_data/PdfDataDownload.h"
#include "core/link/ScsiLink.h"
#include "core/operations/LogDownload.h"
#include "core/session/MassStorageHooks.h"

namespace tarvin {

class BackgroundTasks;
class ScsiDeviceSource;

// The mass-storage logger in the session: found by Connect before any serial
// port, its configuration read and written on the engine's thread, its
// downloads run on a worker with a link of their own, and watched every
// 500 ms while in view so that unplugging it ends the connection quietly.
class MassStorageSession : public MassStorageHooks {
 public:
  MassStorageSession(ScsiDeviceSource& devices, ScsiLinkFactory makeLink, BackgroundTasks& tasks);
  ~MassStorageSession() override;

  MassStorageConnect TryConnect(Engine& engine) override;
  void ReadProperties(Engine& engine) override;
  bool WriteConfiguration(Engine& engine, const LocalTime& now) override;
  bool StartDownload(Engine& engine) override;
  void OnWatchTimer(Engine& engine) override;

  bool Downloading() const { return downloading_; }
  // The device of the logger last found, e.g. /dev/sg2.
  const std::string& Device() const { return device_; }
  const DownloadEnd& LastEnd() const { return end_; }

 private:
  enum class ReadOutcome { Read, NotFound, Refused, Failed, Rejected };
  ReadOutcome ReadConfiguration(Engine& engine);
  void OnDownloadEnded(Engine& engine, PdfDataDownload download);

  ScsiDeviceSource& devices_;
  ScsiLinkFactory makeLink_;
  BackgroundTasks& tasks_;
  // The engine thread's own link; a download makes another for its worker.
  std::unique_ptr<ScsiLink> link_;
  std::string device_;
  bool downloading_ = false;
  DownloadEnd end_;
};

}  // namespace tarvin
