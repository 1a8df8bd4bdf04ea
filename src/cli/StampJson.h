#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

namespace tarvin {
struct LoggerState;
}

namespace tarvin::cli {

// Reading `index`'s time stamp as its 14-digit local text, or null when
// there is no such reading.
nlohmann::ordered_json StampOrNull(const LoggerState& state, std::int32_t index);

}  // namespace tarvin::cli
