#pragma once
#include <filesystem>
#include <string>

#include "core/operations/RecordDecoding.h"

namespace tarvin {

class Engine;

// The texts that close one kind of download.
struct FinishTexts {
  const char* withReadings = "\r\nSuccess.";
  const char* withoutReadings = "\r\nSuccess.";
  // The logger is idle again afterwards (stream families).
  bool resetsDeviceState = false;
};

// Why a transfer ended early, beyond what the decoder reports.
struct TransferNotes {
  bool bufferOverflow = false;
  bool loggerWentSilent = false;
  // The link broke before the transfer ended; stoppedAt says where it stood
  // ("after packet 3 of 7", "after 1234 bytes"), as it does for a cancel.
  bool connectionBroken = false;
  // The user stopped it.
  bool cancelled = false;
  std::string stoppedAt;
};

struct FinishResult {
  bool saved = false;
  // Nothing is known to be missing from the readings.
  bool complete = true;
  std::filesystem::path path;
  std::string text;
};

// Recomputes the statistics, saves the readings (when there are any) under
// the standard name, closes the download dialog with the final text (plus a
// line for every limit or fault met) and redraws the graph. An incomplete
// download says so instead of claiming success, and never replaces a file
// already saved under the same name; a failed save ends with the reason.
FinishResult FinishDownload(Engine& engine, const FinishTexts& texts, const DecodeOutcome& outcome,
                            const TransferNotes& notes = {});

// Whether anything is known to be missing after this transfer.
bool DownloadIncomplete(const DecodeOutcome& outcome, const TransferNotes& notes);

// The lines that tell the user about limits and faults met while decoding.
std::string DecodeNotes(const DecodeOutcome& outcome, const TransferNotes& notes);

// Shown once per segment whose start time was impossible.
inline constexpr const char* InvalidLogTimeText =
    "Invalid log time. The log time has been set to 2010-01-01 00:00:00! The logger time may not be synchronized.";

}  // namespace tarvin
