#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliEventLoop.h"
#include "cli/Commands.h"
#include "core/archive/Archive.h"
#include "core/link/CSerialPort.h"
#include "core/link/PortEnumeration.h"
#include "core/link/ReaderHandOff.h"
#include "core/link/RecordingTransport.h"
#include "core/link/ScsiDiscovery.h"
#include "core/logger/LoggerSession.h"
#include "core/state/LoggerState.h"

namespace tarvin::cli {

// A message as a terminal shows it: no leading line breaks, "\r\n" as "\n".
std::string TerminalText(const std::string& text);

// The user-facing side of the session on a terminal: messages go to standard
// error as they come, questions are answered from the command's flags, trace
// rows are written to standard error when asked for.
class CliHost : public Host {
 public:
  void MessageBox(const std::string& text, MessageIcon icon) override;
  void MessageDialog(const std::string& text) override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
  // OK/Cancel questions (configuration writes) are answered like Yes/No.
  bool AskOkCancel(const std::string& text) override { return AskYesNo(text, {}); }
  // --yes answers the first choice ("Auto"); without it the question is cancelled.
  ThreeWayAnswer AskThreeWay(const std::string& text, const std::string& title, const std::string& first,
                             const std::string& second) override;
  // Download and operation progress goes to standard error.
  void ShowConnectProgress(const std::string& text) override;
  void ShowDownloadDialog(const std::string& text) override;
  void UpdateDownloadDialog(const std::string& text, bool finished) override;
  void TraceRowsAdded(const std::vector<TraceRow>& rows, bool clearedFirst) override;
  void OnAcknowledged(std::uint8_t, bool accepted) override { acknowledged = accepted; }
  // Catalogues the file in the archive of archiveFolder (when set).
  void RecordSaved(const std::string& file, SavedReadings kind, bool complete) override;
  // --reason, whether the settings require one or not.
  std::string ChangeReason(const std::string&, bool) override { return reason; }

  bool answerYes = false;
  std::string reason;
  // The data folder whose archive catalogues what the session saves.
  std::string archiveFolder;
  // What a saved download counts as: a download, or a replay of one.
  RecordSource downloadSource = RecordSource::Download;
  std::vector<std::string> messages;
  // Whether the logger confirmed the last acknowledged exchange; empty until
  // an acknowledgement arrives.
  std::optional<bool> acknowledged;

 private:
  void Show(const std::string& text);
};

// The serial ports Connect tries: the one named with --port (unless it names
// a SCSI device), else the system's.
class CliPortSource : public PortSource {
 public:
  explicit CliPortSource(std::optional<std::string> port) : port_(std::move(port)) {}
  std::vector<std::string> EnumeratePorts() override;

 private:
  std::optional<std::string> port_;
  SystemPortSource system_;
};

// The SCSI devices Connect looks at for the mass-storage logger: the one
// named with --port, else every one the system lists.
class CliScsiDevices : public ScsiDeviceSource {
 public:
  explicit CliScsiDevices(std::optional<std::string> port) : port_(std::move(port)) {}
  std::vector<std::string> FindDevices(const InquiryIdentity& identity) override;

 private:
  std::optional<std::string> port_;
  SysfsScsiDevices system_;
};

// Everything a logger command needs: the state from the settings, the real
// serial port behind the CLI's event loop, and the logger session with the
// parts the command plugs in.
struct CliSession {
  CliSession(const CommonOptions& common, std::optional<std::string> port, SessionParts parts = {});
  ~CliSession();

  // Runs the Connect command to its end; true when a logger is connected and
  // confirmed who it is.
  // On failure the engine's message (or a plain one when it showed none) is
  // on standard error and the exit status is 1.
  bool Connect();
  // Runs the loop until done() holds (asked again by `deadline` at the latest).
  void RunUntil(const std::function<bool()>& done,
                CliEventLoop::Clock::time_point deadline = CliEventLoop::Clock::time_point::max()) {
    loop.RunUntil(done, deadline);
  }

  std::unique_ptr<LoggerState> state;
  CliEventLoop loop;
  CSerialPort serial;
  ReaderHandOff transport{serial, [this](std::function<void()> work) { loop.Post(std::move(work)); }};
  // Records the link for --raw-dump; passes everything through otherwise.
  RecordingTransport recorder{transport};
  CliHost host;
  CliPortSource ports;
  CliScsiDevices scsiDevices;
  LoggerSession logger;
  Engine& engine = logger.GetEngine();
};

}  // namespace tarvin::cli
