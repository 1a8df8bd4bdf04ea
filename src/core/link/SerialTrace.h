#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/LocalTime.h"

namespace tarvin {

enum class TraceDirection { Read, Write };

inline constexpr std::size_t TraceCellsPerRow = 32;
inline constexpr std::size_t TraceRowLimit = 512;

// One row of the serial trace: the first row of a block carries time, type
// and total; every row carries up to 32 bytes as two lower-case hex digits.
struct TraceRow {
  std::string time;   // "hh:mm:ss mmm"
  std::string type;   // "Read" or "Write"
  std::string total;  // block length
  std::array<std::string, TraceCellsPerRow> cells;
};

// The rows of one block: ceil(n / 32), none for an empty block.
std::vector<TraceRow> TraceBlock(TraceDirection direction, const std::uint8_t* bytes, std::size_t n,
                                 const LocalTime& time);

// The trace list with its clearing rule: once more than 512 rows have been
// added, the next block starts an empty list.
class SerialTrace {
 public:
  // Returns the rows added; cleared tells whether the list was emptied first.
  std::vector<TraceRow> Add(TraceDirection direction, const std::uint8_t* bytes, std::size_t n,
                            const LocalTime& time, bool& cleared);
  void Clear();
  const std::vector<TraceRow>& Rows() const { return rows_; }

 private:
  std::vector<TraceRow> rows_;
};

}  // namespace tarvin
