/*
 * Ties a logger session to the terminal. The constructor loads the state, moves former records and
 * hooks the transport and the SCSI devices to the event loop; Connect then starts the engine and
 * runs that loop until no reply is awaited. Meanwhile the session speaks through CliHost, which
 * writes to standard error and answers questions from flags, so no command waits for a key.
 */
#include "cli/CliSession.h"

#include <cstdio>
#include <iostream>

#include "cli/CliContext.h"
#include "core/link/SgIoLink.h"

namespace tarvin::cli {
std::string TerminalText(const std::string& text) {
  std::string shown;
  for (std::size_t i = text.find_first_not_of("\r\n "); i < text.size(); ++i) {
    if (text[i] != '\r') shown += text[i];
  }
  return shown;
}

void CliHost::Show(const std::string& text) {
  // Kept as well as printed: Connect looks here to see whether a reason was already shown, and
  // RestartLogging quotes the newest one.
  messages.push_back(text);
  std::cerr << TerminalText(text) << '\n';
}

void CliHost::RecordSaved(const std::string& file, SavedReadings kind, bool complete) {
  if (archiveFolder.empty()) return;
  CatalogueSaved(archiveFolder, file, kind == SavedReadings::Realtime ? RecordSource::Realtime : downloadSource,
                 complete);
}

void CliHost::MessageBox(const std::string& text, MessageIcon) { Show(text); }
void CliHost::MessageDialog(const std::string& text) { Show(text); }

bool CliHost::AskYesNo(const std::string& text, const std::string&) {
  std::cerr << TerminalText(text) << (answerYes ? " yes\n" : " no (use --yes to answer yes)\n");
  return answerYes;
}

ThreeWayAnswer CliHost::AskThreeWay(const std::string& text, const std::string&, const std::string& first,
                                    const std::string&) {
  std::cerr << TerminalText(text) << (answerYes ? " " + first + "\n" : " cancelled (use --yes to answer " + first + ")\n");
  return answerYes ? ThreeWayAnswer::First : ThreeWayAnswer::Cancel;
}

void CliHost::ShowConnectProgress(const std::string& text) { std::cerr << TerminalText(text) << '\n'; }
void CliHost::ShowDownloadDialog(const std::string& text) { std::cerr << TerminalText(text) << '\n'; }

void CliHost::UpdateDownloadDialog(const std::string& text, bool finished) {
  // Progress lines overwrite each other; the final text stays.
  std::cerr << '\r' << TerminalText(text) << (finished ? "\n" : "") << std::flush;
}

void CliHost::TraceRowsAdded(const std::vector<TraceRow>& rows, bool) {
  for (const TraceRow& row : rows) {
    char head[48];
    // snprintf cuts the head at 47 characters, so a long field cannot overrun the buffer; the
    // cells go into a string and have no such limit.
    std::snprintf(head, sizeof head, "%-12s %-5s %5s ", row.time.c_str(), row.type.c_str(), row.total.c_str());
    std::string line = head;
    for (const std::string& cell : row.cells) {
      // The first empty cell ends the row: "21.5", "", "40" prints only "21.5".
      if (cell.empty()) break;
      line += ' ' + cell;
    }
    std::cerr << line << '\n';
  }
}

std::vector<std::string> CliPortSource::EnumeratePorts() {
  if (!port_) return system_.EnumeratePorts();
  // A named SCSI device is no serial port, so none is offered; CliScsiDevices holds the same name
  // and looks it up on its side.
  if (SysfsScsiDevices().IsScsiGeneric(*port_)) return {};
  return {*port_};
}

std::vector<std::string> CliScsiDevices::FindDevices(const InquiryIdentity& identity) {
  if (port_) return NamedScsiDevice(*port_, system_).FindDevices(identity);
  return system_.FindDevices(identity);
}

// Members are built in the order the struct declares them, not the order written here. That is why
// ports can copy the name before scsiDevices moves it away, and why logger comes after the parts
// it is given.
CliSession::CliSession(const CommonOptions& common, std::optional<std::string> port, SessionParts parts)
    : state(MakeCliState(common)),
      ports(port),
      scsiDevices(std::move(port)),
      logger(*state, recorder, loop, host, ports, parts) {
  MoveFormerRecords(common, *state);
  host.archiveFolder = state->DataFolder;
  host.reason = common.reason;
  loop.SetReaderRunning([this] { return transport.Accepting(); });
  logger.UseMassStorage(scsiDevices, [] { return std::make_unique<SgIoLink>(); },
                        [this](std::function<void()> work) { loop.Post(std::move(work)); });
}

// The reader stops (a block it waits with is dropped) before the session it
// hands blocks to goes.
CliSession::~CliSession() { transport.ClosePort(); }

bool CliSession::Connect() {
  engine.Connect();
  loop.RunUntil([&] { return !loop.IsTimerRunning(TimerId::Reply); });
  if (engine.IdentityConfirmed()) return true;
  if (engine.Connected()) {
    Fail("The logger did not confirm its identity.");
  } else if (host.messages.empty()) {
    Fail("Failed to connect to the logger.");
  }
  // Also covers the case where the engine has shown its own message: nothing more is printed, but
  // the status must still say the command failed.
  SetExitStatus(ExitFailed);
  return false;
}

}  // namespace tarvin::cli
