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
};

struct FinishResult {
  bool saved = false;
  std::filesystem::path path;
  std::string text;
};

// Recomputes the statistics, saves the readings (when there are any) under
// the standard name, closes the download dialog with the final text (plus a
// line for every limit or fault met) and redraws the graph.
FinishResult FinishDownload(Engine& engine, const FinishTexts& texts, const DecodeOutcome& outcome,
                            const TransferNotes& notes = {});

// The lines that tell the user about limits and faults met while decoding.
std::string DecodeNotes(const DecodeOutcome& outcome, const TransferNotes& notes);

// Shown once per segment whose start time was impossible.
inline constexpr const char* InvalidLogTimeText =
    "Invalid log time. The log time has been set to 2010-01-01 00:00:00! The logger time may not be synchronized.";

}  // namespace tarvin
