#include "core/operations/FinishDownload.h"

#include "core/records/SaveReadings.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"
#include "core/view/RecomputeGraphStatistics.h"

namespace tarvin {

std::string DecodeNotes(const DecodeOutcome& outcome, const TransferNotes& notes) {
  std::string text;
  if (notes.bufferOverflow)
    text += "\r\nThe logger sent more than " + std::to_string(DownloadBufferSize) +
            " bytes; the data after that was not read.";
  if (notes.loggerWentSilent) text += "\r\nThe logger stopped sending before the last package.";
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
  for (std::int32_t i = 0; i < outcome.invalidStartTimes; ++i) host.MessageBox(InvalidLogTimeText, MessageIcon::Warning);
  RecomputeGraphStatistics(state);
  if (state.ReadingCount > 0) {
    const SaveResult saved = SaveReadings(state, [&host](const std::string& text) { host.ShowConnectProgress(text); });
    host.HideConnectProgress();
    if (saved.ok) {
      result.saved = true;
      result.path = saved.path;
      host.ShowPane(Pane::FileList);
      if (engine.TraceEnabled()) host.ShowPane(Pane::SerialTrace);
    } else {
      host.MessageDialog(saved.message);
    }
  }
  result.text = (state.ReadingCount > 0 ? texts.withReadings : texts.withoutReadings) + DecodeNotes(outcome, notes);
  state.ProgressText = result.text;
  host.UpdateDownloadDialog(result.text, true);
  state.ExpectedReply = 0;
  if (texts.resetsDeviceState) state.DeviceState = RunStateStandby;
  host.RedrawGraph(GraphTitle::FileName);
  return result;
}

}  // namespace tarvin
