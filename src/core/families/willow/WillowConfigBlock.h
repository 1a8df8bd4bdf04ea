#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/config/ConfigReadResult.h"
#include "core/config/ConfigRequest.h"

namespace tarvin {

class Engine;
struct LoggerState;

// Configuration blocks of the Willow group (families 1, 9, 12).

inline constexpr std::string_view kWillowReadFailed = "ERROR003: Failed, please try again.";

// Decodes a 'T' reply whose length chooses the layout: 99 bytes (families
// 1 and 9), 101 bytes (1, 9, 12) or 121 bytes (family 1). Any other length
// is refused and LoggerState is left as it was. The first 101/121-byte block
// after connecting a logger with universal inputs (types 51 and 53, and
// every WillowD) clears ConfigReadPending and asks for their setup next.
ConfigReadResult DecodeWillowConfigReply(LoggerState& state, std::span<const std::uint8_t> reply);
// What follows that first block: the universal-input setup read.
void StartUniversalInputRead(Engine& engine);

// The 86-byte write request with the PC's time.
std::vector<std::uint8_t> WillowConfigWrite(const LoggerState& state, const LocalTime& now);

}  // namespace tarvin
