#pragma once
#include <optional>

#include "core/operations/LogRecordLayout.h"
#include "core/operations/RecordDecoding.h"

namespace tarvin {

struct LoggerState;

// How a family's logger hands over its stored readings.
enum class TransferStyle {
  Packets,   // every reply is one numbered packet, decoded as it arrives
  Stream,    // all bytes are collected and decoded once the logger falls silent
  LogQuery,  // asked whether logs exist, then told to stream them
};

struct DownloadStart {
  TransferStyle style = TransferStyle::Packets;
  const char* dialogText = "";
  // Willow asks first whether to read the automatic or the manual logs.
  bool asksAutoOrManual = false;
  // These starts leave ExpectedReply alone and clear the buffers instead.
  bool keepsExpectedReply = false;
};

// How a family starts its download; nothing for loggers that have none.
std::optional<DownloadStart> DownloadStartFor(const LoggerState& state);

// The record layout of the packets ('X' replies) of the packet families.
LogRecordLayout PacketLayoutFor(const LoggerState& state);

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

// The ending of the stream of the logger in view; null when its family has
// no stream to decode.
const StreamEnding* StreamEndingFor(const LoggerState& state);

}  // namespace tarvin
