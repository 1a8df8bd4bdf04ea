/*
 * Closes a download: it judges whether anything is missing, saves the readings, records the file
 * in the audit trail and tells the user how it went. FinishDownload leads, and asks
 * DownloadIncomplete first because the answer decides whether the save may replace an existing
 * file. The audit entry follows a successful save, since it carries the hash of the file on disk.
 * DecodeNotes adds its lines to whatever text was chosen, and the result goes to both ProgressText
 * and the dialog.
 */
#include "core/operations/FinishDownload.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/operations/LoggerAudit.h"
#include "core/operations/SaveCapture.h"
#include "core/records/RecordSeal.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"
#include "core/view/RecomputeGraphStatistics.h"

namespace tarvin {
namespace {

constexpr const char* IncompleteText = "\r\nThe download is incomplete; the readings that arrived were saved.";

// Beyond this many packets the rest are only counted.
constexpr std::size_t NamedPackets = 5;

// A count of 1 gives "1 packet"; 0 or 2 gives "0 packets" or "2 packets".
std::string Counted(std::int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// With seven failed packets the first five get a line each and a last line says "2 more packets
// failed the check." An empty list gives an empty text.
std::string FailedPacketsText(const std::vector<std::uint32_t>& places) {
  std::string text;
  for (std::size_t i = 0; i < std::min(places.size(), NamedPackets); ++i) {
    text += "\r\nPacket " + std::to_string(places[i]) +
            " failed its check: its readings were kept but may be wrong.";
  }
  if (places.size() > NamedPackets) {
    text += "\r\n" + Counted(static_cast<std::int64_t>(places.size() - NamedPackets), "more packet", "more packets") +
            " failed the check.";
  }
  return text;
}

// The audit trail's entry of a saved download, tied to the file's hash.
AuditEvent DownloadEvent(const LoggerState& state, const FinishResult& result) {
  const Result<SealCheck> seal = CheckRecordFileSeal(result.path, std::nullopt);
  // If the file cannot be checked, the hash stays empty and the entry is still written.
  const std::string sha256 = seal ? seal->sha256 : std::string();
  const nlohmann::ordered_json details = {{"file", result.path.string()},
                                          {"sha256", sha256},
                                          {"complete", result.complete},
                                          {"readings", state.ReadingCount}};
  // The JSON library throws on text that is not valid UTF-8, which a file path may contain; the
  // replace handler substitutes those bytes so that the entry can still be written. The indent of
  // -1 keeps it on one line.
  AuditEvent event = LoggerAuditEvent(
      state, "download", details.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  event.record = sha256;
  return event;
}

}  // namespace

// Failed packets count although their readings were kept, since those may be wrong.
// invalidStartTimes is left out: such a segment gets a substitute start time and a warning of its
// own.
bool DownloadIncomplete(const DecodeOutcome& outcome, const TransferNotes& notes) {
  return notes.bufferOverflow || notes.loggerWentSilent || notes.connectionBroken || notes.cancelled ||
         outcome.truncated || outcome.tableFull || outcome.emptyPacket || !outcome.packets.Missing().empty() ||
         !outcome.failedPackets.empty() || outcome.rejectedPackets > 0 || outcome.invalidTimes > 0 ||
         outcome.skippedBytes > 0;
}

// Every line written here opens with a line break, so the result can be appended straight to
// another text. When connectionBroken or cancelled is set, stoppedAt must be filled already,
// because it completes the sentence.
std::string DecodeNotes(const DecodeOutcome& outcome, const TransferNotes& notes) {
  std::string text;
  if (notes.connectionBroken) text += "\r\nThe connection was broken " + notes.stoppedAt + ".";
  if (notes.cancelled) text += "\r\nThe download was cancelled " + notes.stoppedAt + ".";
  if (notes.bufferOverflow)
    text += "\r\nThe logger sent more than " + std::to_string(DownloadBufferSize) +
            " bytes; the data after that was not read.";
  if (notes.loggerWentSilent) text += "\r\nThe logger stopped sending before the last package.";
  text += outcome.packets.MissingText();
  text += FailedPacketsText(outcome.failedPackets);
  if (outcome.rejectedPackets > 0)
    text += "\r\n" + Counted(outcome.rejectedPackets, "packet", "packets") +
            " failed the check also when sent again; their readings were left out.";
  if (outcome.skippedBytes > 0)
    text += "\r\n" + Counted(outcome.skippedBytes, "byte", "bytes") + " formed no whole packet and were passed over.";
  if (outcome.invalidTimes > 0)
    text += "\r\n" + Counted(outcome.invalidTimes, "record", "records") +
            " had no valid date and time and were left out.";
  if (outcome.emptyPacket)
    text += "\r\nA packet announced no readings but did not end there; its last " +
            std::to_string(outcome.unreadBytes) + " bytes were not read.";
  if (outcome.truncated) text += "\r\nThe data ended in the middle of a record; the readings before it were kept.";
  if (outcome.tableFull)
    text += "\r\nThe readings in memory are full: only the first " + std::to_string(MaxReadings) +
            " readings were kept.";
  return text;
}

FinishResult FinishDownload(Engine& engine, const FinishTexts& texts, const DecodeOutcome& outcome,
                            const TransferNotes& notes) {
  LoggerState& state = engine.State();
  Host& host = engine.GetHost();
  FinishResult result;
  result.complete = !DownloadIncomplete(outcome, notes);
  for (std::int32_t i = 0; i < outcome.invalidStartTimes; ++i) host.MessageBox(InvalidLogTimeText, MessageIcon::Warning);
  RecomputeGraphStatistics(state);
  // This is only the starting choice: an incomplete download that was saved, or a save that
  // failed, replaces it below.
  std::string text = state.ReadingCount > 0 ? texts.withReadings : texts.withoutReadings;
  if (state.ReadingCount > 0) {
    // A complete download of the same minute is never overwritten by a part of it.
    const ExistingFile write = result.complete ? ExistingFile::Replace : ExistingFile::Keep;
    const Result<std::filesystem::path> saved =
        SaveCapture(engine, [&host](const std::string& progress) { host.ShowConnectProgress(progress); }, write,
                    outcome.failedPackets);
    // Hidden before the result is looked at, so the progress display goes away after a failed save
    // too.
    host.HideConnectProgress();
    if (saved) {
      result.saved = true;
      result.path = saved.value();
      // A complete download keeps its success text; an incomplete one gives the number of readings
      // and the file instead, so the user is not told that all went well.
      if (!result.complete) {
        text = std::string(IncompleteText) + "\r\nSaved: " + std::to_string(state.ReadingCount) + " readings in " +
               result.path.string() + ".";
      }
      host.ShowPane(Pane::FileList);
      if (engine.TraceEnabled()) host.ShowPane(Pane::SerialTrace);
      host.RecordSaved(result.path.string(), SavedReadings::Download, result.complete);
      engine.Audit(DownloadEvent(state, result));
    } else {
      // The reason takes the place of the success text, while saved stays false and path empty.
      // The readings themselves remain in the state.
      text = saved.error();
    }
  }
  // The notes follow even a failed save, so the user learns of faults in the transfer as well as
  // of the save.
  result.text = text + DecodeNotes(outcome, notes);
  state.ProgressText = result.text;
  host.UpdateDownloadDialog(result.text, true);
  // The transfer is over, so no reply code is expected any more.
  state.ExpectedReply = 0;
  if (texts.resetsDeviceState) state.DeviceState = RunStateStandby;
  host.RedrawGraph(GraphTitle::FileName);
  return result;
}

}  // namespace tarvin
