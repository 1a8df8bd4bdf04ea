#pragma once
#include <cstdint>
#include <span>

#include "core/config/ConfigReadResult.h"
#include "core/state/LoggerFamily.h"

namespace tarvin {

struct LoggerState;

using ConfigDecoder = ConfigReadResult (*)(LoggerState& state, std::span<const std::uint8_t> reply);

// What follows a good write acknowledgement besides its message.
enum class AfterWrite {
  Nothing,
  DeleteWhenOptionOn,  // the Delete command when "Show Delete dialogue after SYNC" is on
  OfferDelete,         // the success text asks; OK starts the delete
  RefreshIntervalWrite,  // Spruce: the refresh interval, then the clock
  TimeSet,               // Juniper: the clock
  UnitWriteOrMessage,    // Larch: types 145-147 write their unit, others show the text
};

enum class AckShown { Box, Dialog };

// How a family takes its configuration: the 'T' decoder and the answer to
// the write acknowledgement 'V'.
struct FamilyConfig {
  ConfigDecoder decode = nullptr;
  const char* success = "";  // shown for a 21-byte 'V' with status 1 (empty: nothing)
  AckShown successShown = AckShown::Dialog;
  const char* failure = "";
  AckShown failureShown = AckShown::Dialog;
  AfterWrite after = AfterWrite::Nothing;
};

// nullptr for families that take no configuration over the serial link.
const FamilyConfig* FindFamilyConfig(Family family);

// Whether the family takes the time set '[' on its own (the others set
// their clock with the configuration write).
bool TakesTimeSet(Family family);

}  // namespace tarvin
