#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/config/ConfigReadResult.h"

namespace tarvin {

struct LoggerState;
struct LocalTime;

// The configuration reply 'T' of an Alder or AlderB logger. The reply length,
// the identification length and the identification's type choose one of the
// model blocks (remembered in AlderSettings::Model) or the generic block; some replies
// turn the connection into family AlderB.
ConfigReadResult DecodeAlderConfigReply(LoggerState& state, std::span<const std::uint8_t> reply);

// The configuration write 'U' for AlderSettings::Model (the generic write for any
// value other than 10, 20, 30, 40 and 50), sealed.
std::vector<std::uint8_t> AlderConfigWrite(const LoggerState& state, const LocalTime& now);

}  // namespace tarvin
