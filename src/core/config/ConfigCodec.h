#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/config/ConfigReadResult.h"
#include "core/state/LoggerFamily.h"

namespace tarvin {

struct LoggerState;
class FamilyTable;

using ConfigDecoder = ConfigReadResult (*)(LoggerState& state, std::span<const std::uint8_t> reply);

// What follows a good write acknowledgement besides its message.
enum class AfterWrite {
  Nothing,
  DeleteWhenOptionOn,        // the Delete command when "Show Delete dialogue after SYNC" is on
  OfferDelete,               // the success text asks; OK starts the delete
  RefreshIntervalThenClock,  // the refresh interval is written, then the clock is set
  ClockSet,                  // the clock is set
  SeparateUnitOrMessage,     // the temperature unit where the type keeps it apart, else the text
};

// A temperature unit the logger keeps apart from its configuration block:
// read after the block (answer 'a', the family's follow-up asks), written
// after it (answer 'c').
struct SeparateUnit {
  ConfigDecoder decodeReply = nullptr;
  // Whether a logger of this device type keeps its unit apart.
  bool (*keptApart)(unsigned deviceType) = nullptr;
  std::vector<std::uint8_t> (*writeRequest)(const LoggerState& state) = nullptr;
};

// How a family takes its configuration: the 'T' decoder, the answer to the
// write acknowledgement 'V' and what follows it.
struct ConfigCodec {
  ConfigDecoder decode = nullptr;
  const char* success = "";  // shown for a 21-byte 'V' with status 1 (empty: nothing)
  MessageStyle successShown = MessageStyle::Dialog;
  const char* failure = "";
  MessageStyle failureShown = MessageStyle::Dialog;
  AfterWrite after = AfterWrite::Nothing;
  // Takes the time set '[' on its own (the others set their clock with the
  // configuration write).
  bool takesTimeSet = false;
  // Decodes the realtime refresh interval kept apart from the block (answer
  // 0x60, written with '^'); null: the logger keeps none.
  ConfigDecoder decodeRefreshInterval = nullptr;
  const SeparateUnit* unit = nullptr;
};

// The codec of the family; nullptr for families that take no configuration
// over the serial link.
const ConfigCodec* FindConfigCodec(const FamilyTable& families, Family family);

// Texts several families share.
inline constexpr const char* Error004Text = "ERROR004: Failed, please try again.";
inline constexpr const char* OfferDeleteText =
    "Succeeded to setup the logger. Would you like to delete all the old logs?";

}  // namespace tarvin
