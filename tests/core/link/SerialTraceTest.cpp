/*
 * Checks how a block of traffic becomes table rows of up to 32 hex cells, and how SerialTrace
 * gathers such rows until it starts afresh. Only the first row of a block carries the time,
 * direction and total.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/link/SerialTrace.h"

namespace tarvin {
namespace {

// Single digits and the 42 milliseconds show the zero padding: "07:05:09 042".
const LocalTime At{2026, 1, 2, 7, 5, 9, 42};

TEST(TraceBlock, IdentificationRequestIsOneWriteRow) {
  const std::vector<std::uint8_t> request{0x01, 0x16, 0x7B, 0x28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x51, 0x51,
                                          0x29, 0x7D, 0x7E, 0x04};
  const auto rows = TraceBlock(TraceDirection::Write, request.data(), request.size(), At);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].time, "07:05:09 042");
  EXPECT_EQ(rows[0].type, "Write");
  EXPECT_EQ(rows[0].total, "20");
  EXPECT_EQ(rows[0].cells[0], "01");
  EXPECT_EQ(rows[0].cells[1], "16");
  EXPECT_EQ(rows[0].cells[2], "7b");
  EXPECT_EQ(rows[0].cells[3], "28");
  EXPECT_EQ(rows[0].cells[19], "04");
  EXPECT_EQ(rows[0].cells[20], "");
}

TEST(TraceBlock, RowsPerBlock) {
  const std::vector<std::uint8_t> bytes(65, 0xAB);
  for (auto [n, rows] : {std::pair{0u, 0u}, {1u, 1u}, {32u, 1u}, {45u, 2u}, {64u, 2u}, {65u, 3u}}) {
    EXPECT_EQ(TraceBlock(TraceDirection::Read, bytes.data(), n, At).size(), rows) << n;
  }
  // 45 bytes fill one row of 32 and 13 cells of the next, so cell 12 is the last one in use.
  const auto rows = TraceBlock(TraceDirection::Read, bytes.data(), 45, At);
  EXPECT_EQ(rows[0].type, "Read");
  EXPECT_EQ(rows[0].total, "45");
  EXPECT_EQ(rows[1].time, "");
  EXPECT_EQ(rows[1].type, "");
  EXPECT_EQ(rows[1].total, "");
  EXPECT_EQ(rows[1].cells[12], "ab");
  EXPECT_EQ(rows[1].cells[13], "");
}

TEST(SerialTrace, EmptiesItselfOnTheBlockAfterRow512) {
  SerialTrace trace;
  const std::vector<std::uint8_t> bytes(32, 1);
  bool cleared = false;
  // Each 32-byte block makes one row. The 513th block finds 512 rows and is still added; the next
  // finds 513, empties the table and becomes its only row.
  for (int i = 0; i < 513; ++i) {
    trace.Add(TraceDirection::Read, bytes.data(), bytes.size(), At, cleared);
    ASSERT_FALSE(cleared) << i;
  }
  EXPECT_EQ(trace.Rows().size(), 513u);
  trace.Add(TraceDirection::Write, bytes.data(), bytes.size(), At, cleared);
  EXPECT_TRUE(cleared);
  ASSERT_EQ(trace.Rows().size(), 1u);
  EXPECT_EQ(trace.Rows()[0].type, "Write");
}

}  // namespace
}  // namespace tarvin
