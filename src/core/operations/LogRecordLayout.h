#pragma once
#include <cstddef>
#include <cstdint>

#include "core/state/Readings.h"

namespace tarvin {

struct LoggerState;

// How one stored record of a logger becomes one reading: every record starts
// with the packed time word, the values that follow differ by family and
// device type.
struct LogRecordLayout {
  std::size_t recordBytes = 4;
  // Gas and Birch loggers can store impossible dates; those are mended.
  bool clampTime = false;
  // Fills the values of one reading; null for records that carry only a time.
  void (*decode)(const std::uint8_t* record, const LoggerState& state, ReadingRow& row) = nullptr;
  // A record this rejects leaves no reading (the next record takes its place).
  bool (*keep)(const std::uint8_t* record) = nullptr;
};

}  // namespace tarvin
