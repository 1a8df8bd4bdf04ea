/*
 * Checks the selection of readings by time span and the test for usable dates that goes before it.
 * QueryReadings loads the file named in the state's OpenFilePath itself, then narrows the readings
 * in view, so the fixture only writes the file and sets the path. Moments are pairs of whole
 * numbers, the date as YYYYMMDD and the time as HHMMSS.
 */
#include "core/records/QueryReadings.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/state/LoggerState.h"
#include "support/HandWrittenRecords.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

// The hand-written file holds readings at 14:00:00, 14:05:00 and 14:10:00 on
// 5 March 2024.
class QueryReadingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto file = temp.path() / "ABCDEFGHIJ_20240305_1410.trvd";
    testing::WriteFile(file, testing::HandCurrentLayoutFile());
    state->OpenFilePath = file.string();
  }
  // Takes exactly 14 characters, so the stamp needs no terminating zero.
  std::string Stamp(std::size_t i) const { return std::string(state->ReadingTimes[i].data(), 14); }

  TempFolder temp;
  std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
};

TEST_F(QueryReadingsTest, KeepsFromTheStartUpToButNotIncludingTheEnd) {
  struct Case {
    const char* what;
    QueryMoment start, end;
    QueryStatus status;
    std::int32_t count;  // readings in view afterwards
    const char* first;
  };
  // The start is included and the end is not: 14:05:00 to 14:10:00 keeps one reading. With the end
  // before the start, the outcome depends on where the start falls: 14:05:00 is the second reading
  // and gives the whole file, while 13:00:00 lies before the first and gives no match. After no
  // match, the three readings remain in view.
  const Case cases[] = {
      {"start exact, end exact", {20240305, 140500}, {20240305, 141000}, QueryStatus::Kept, 1, "20240305140500"},
      {"all", {20240301, 0}, {20240306, 0}, QueryStatus::Kept, 3, "20240305140000"},
      {"end before start, first not 0: whole file", {20240305, 140500}, {20240305, 140000}, QueryStatus::Kept, 3,
       "20240305140000"},
      {"end before start, first 0", {20240305, 130000}, {20240305, 120000}, QueryStatus::NoMatch, 3, "20240305140000"},
      {"after the last reading", {20240305, 141001}, {20240306, 0}, QueryStatus::NoMatch, 3, "20240305140000"},
      {"before the first reading", {20240301, 0}, {20240302, 0}, QueryStatus::NoMatch, 3, "20240305140000"},
      {"open end", {20240305, 140001}, {20991231, 235959}, QueryStatus::Kept, 2, "20240305140500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QueryResult result = QueryReadings(*state, c.start, c.end);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.message, c.status == QueryStatus::NoMatch ? "No matched logs." : "");
    EXPECT_EQ(state->ReadingCount, c.count);  // every query starts again from the whole file
    EXPECT_EQ(Stamp(0), c.first);
  }
}

TEST_F(QueryReadingsTest, AFileThatCannotBeReadIsReported) {
  state->OpenFilePath += ".missing";
  const QueryResult result = QueryReadings(*state, {20240305, 0}, {20240306, 0});
  EXPECT_EQ(result.status, QueryStatus::LoadFailed);
  EXPECT_NE(result.message.find("Cannot open"), std::string::npos);
}

TEST(QueryButton, DatesMustBeChosenAndInOrder) {
  EXPECT_EQ(QueryDateFromText("20240305"), 20240305);
  EXPECT_EQ(QueryDateFromText("Please select date"), 0);
  EXPECT_EQ(QueryDateFromText("2024035"), 0);
  struct Case {
    std::int32_t start, end;
    bool chosen;
  };
  // A date must lie above 10000000 to count as chosen, which also rules out the 0 returned for
  // unusable text.
  const Case cases[] = {
      {20240305, 20240305, true}, {20240305, 20240306, true}, {20240306, 20240305, false},
      {0, 20240305, false},       {20240305, 0, false},       {10000000, 10000001, false},
      {10000001, 10000001, true},
  };
  for (const Case& c : cases) {
    // The times would put a span within one day in the wrong order, noon to midnight, yet equal
    // dates pass: only the dates are compared.
    EXPECT_EQ(QueryDatesChosen({c.start, 120000}, {c.end, 0}), c.chosen) << c.start << " " << c.end;
  }
}

}  // namespace
}  // namespace tarvin
