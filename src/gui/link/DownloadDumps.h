#pragma once
#include <QString>
#include <filesystem>
#include <optional>

#include "core/link/RecordingTransport.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::gui {

// "Keep the raw bytes of each download": while on, the link is recorded from
// each Connect, and when a download ends the recording is written beside its
// record file (name.rawdump), or to the record folder when nothing was saved,
// in the form tarvin-cli replay reads. The engine talks through Link().
class DownloadDumps {
 public:
  DownloadDumps(Transport& port, const LoggerState& state) : recorder_(port), state_(state) {}
  Transport& Link() { return recorder_; }

  void SetKeeping(bool keep);
  bool Keeping() const { return keeping_; }

  // A connection starts: the recording starts over.
  void Connecting();
  // The download ended, saved as `recordFile` or not saved: writes the dump
  // when keeping them.
  // The file written, or the reason it could not be, for the status bar;
  // nothing when not keeping dumps.
  std::optional<QString> DownloadEnded(const std::optional<std::filesystem::path>& recordFile);

 private:
  RecordingTransport recorder_;
  const LoggerState& state_;
  bool keeping_ = false;
};

}  // namespace tarvin::gui
