/*
 * Lays out blocks of serial bytes as rows of hex text. TraceBlock formats one block by itself;
 * SerialTrace appends such rows to its list and empties the list first when it has grown too long.
 */
#include "core/link/SerialTrace.h"

#include <cstdio>

namespace tarvin {
namespace {

std::string Format(const char* format, auto... values) {
  char text[32];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

std::vector<TraceRow> TraceBlock(TraceDirection direction, const std::uint8_t* bytes, std::size_t n,
                                 const LocalTime& time) {
  // Rounds up: 33 bytes give 64 / 32 = 2 rows, and 0 bytes give 31 / 32 = 0.
  std::vector<TraceRow> rows((n + TraceCellsPerRow - 1) / TraceCellsPerRow);
  for (std::size_t i = 0; i < n; ++i) rows[i / TraceCellsPerRow].cells[i % TraceCellsPerRow] = Format("%02x", bytes[i]);
  if (!rows.empty()) {
    rows[0].time = Format("%02d:%02d:%02d %03d", time.hour, time.minute, time.second, time.millisecond);
    rows[0].type = direction == TraceDirection::Read ? "Read" : "Write";
    rows[0].total = Format("%zu", n);
  }
  return rows;
}

std::vector<TraceRow> SerialTrace::Add(TraceDirection direction, const std::uint8_t* bytes, std::size_t n,
                                       const LocalTime& time, bool& cleared) {
  // Checked before the new rows are added, so exactly 512 rows are kept and a block may take the
  // list past the limit.
  cleared = rows_.size() > TraceRowLimit;
  if (cleared) rows_.clear();
  std::vector<TraceRow> added = TraceBlock(direction, bytes, n, time);
  rows_.insert(rows_.end(), added.begin(), added.end());
  return added;
}

void SerialTrace::Clear() { rows_.clear(); }

}  // namespace tarvin
