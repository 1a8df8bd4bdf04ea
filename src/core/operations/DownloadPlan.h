#pragma once
#include <cstdint>

#include "core/operations/LogRecordLayout.h"
#include "core/operations/RecordDecoding.h"

namespace tarvin {

struct LoggerState;
class FamilyTable;

// How a family's logger hands over its stored readings.
enum class TransferStyle {
  Packets,   // every reply is one numbered packet, decoded as it arrives
  Stream,    // all bytes are collected and decoded once the logger falls silent
  LogQuery,  // asked whether logs exist, then told to stream them
};

struct DownloadStart {
  TransferStyle style = TransferStyle::Packets;
  const char* dialogText = "";
  // These starts leave ExpectedReply alone and clear the buffers instead.
  bool keepsExpectedReply = false;
};

// What happens once a stream has fallen silent.
struct StreamEnding {
  // True when the received byte count means "no logs"; null: never.
  bool (*noData)(std::int32_t byteCount) = nullptr;
  // Shows "Received total data: %d bytes!" before decoding.
  bool announcesBytes = false;
  DecodeOutcome (*decode)(LoggerState& state) = nullptr;
  const char* successText = "";
  const char* emptyText = "";
  // The logger is idle again afterwards.
  bool resetsDeviceState = false;
};

// How a logger downloads: how it starts, the layout of its packets ('X'
// replies) and of its manual-log packets, and how its stream ends. A null
// part is a transfer the logger never makes; a logger with manual logs is
// asked first which logs to read.
struct DownloadPlan {
  DownloadStart start;
  LogRecordLayout (*packetLayout)(const LoggerState& state) = nullptr;
  LogRecordLayout (*manualPacketLayout)(const LoggerState& state) = nullptr;
  const StreamEnding* ending = nullptr;
};

// The plan of the logger in view, asked of its family's profile; null for
// loggers that have no download.
const DownloadPlan* DownloadPlanFor(const FamilyTable& families, const LoggerState& state);

// Texts and stream endings several families share.
inline constexpr const char* PleaseWaitText = "Downloading data, please wait...";
inline constexpr const char* BeginDownloadText = "Begin to download logs from the logger. Please wait...";
inline constexpr const char* StreamSuccessText = "Succeeded to download all the logs.";
inline constexpr const char* NoLogsText = "No logs.";
inline bool UpTo21Bytes(std::int32_t byteCount) { return byteCount <= 21; }

}  // namespace tarvin
