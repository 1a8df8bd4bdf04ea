/*
 * Checks that the seconds kept for the readings' time stamps stay equal to what StampSeconds gives
 * for each stamp. RecomputeGraphStatistics fills or extends them, Truncate cuts them, and Of hands
 * them out or works them out into a scratch vector. Expected computes the reference from the
 * stamps, while Kept insists that the stored values were used.
 */
#include "core/state/ReadingSeconds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/state/LoggerState.h"
#include "core/state/StampSeconds.h"
#include "core/view/RecomputeGraphStatistics.h"

namespace tarvin {
namespace {

// Copies exactly TimeStampLength characters without checking, so text must be at least that long.
void SetStamp(LoggerState& state, std::size_t index, const std::string& text) {
  std::copy_n(text.begin(), TimeStampLength, state.ReadingTimes[index].begin());
}

std::vector<std::int64_t> Expected(const LoggerState& state, std::size_t count) {
  std::vector<std::int64_t> seconds;
  for (std::size_t i = 0; i < count; ++i) seconds.push_back(StampSeconds(state.ReadingTimes[i]));
  return seconds;
}

std::vector<std::int64_t> Kept(const LoggerState& state, std::size_t count) {
  std::vector<std::int64_t> scratch;
  const auto seconds = state.Seconds.Of(state.ReadingTimes.data(), count, scratch);
  // Of writes to scratch when the kept seconds do not suffice, so an empty scratch shows that the
  // answer came from the store.
  EXPECT_TRUE(scratch.empty()) << "worked out again rather than kept";
  return {seconds.begin(), seconds.end()};
}

TEST(ReadingSeconds, FollowTheReadingsAsTheyAreLoadedSampledAndCut) {
  auto state = std::make_unique<LoggerState>();
  state->ChannelCount = 1;
  const char* stamps[] = {"20241231235950", "20241231235955", "20250101000000", "20250101000005"};
  for (std::size_t i = 0; i < 3; ++i) SetStamp(*state, i, stamps[i]);
  state->ReadingCount = 3;
  RecomputeGraphStatistics(*state);
  EXPECT_EQ(Kept(*state, 3), Expected(*state, 3));
  // 23:59:50 on 31 December to 00:00:00 on 1 January is 10 seconds, across the end of the year.
  EXPECT_EQ(Kept(*state, 3)[2] - Kept(*state, 3)[0], 10);

  SetStamp(*state, 3, stamps[3]);
  state->ReadingCount = 4;
  RecomputeGraphStatistics(*state, ReadingsChange::OneAppended);
  EXPECT_EQ(Kept(*state, 4), Expected(*state, 4));

  // Readings about to be replaced from index 1 on: only the first is kept,
  // and asking for more works them out from the stamps.
  state->Seconds.Truncate(1);
  // The second worked out earlier for index 1 belonged to the old stamp, which is why the cut
  // comes before the stamp is replaced.
  SetStamp(*state, 1, "20250601120000");
  EXPECT_EQ(state->Seconds.Count(), 1u);
  // Must outlive seconds, which may refer to its contents: one value is kept and four are asked
  // for.
  std::vector<std::int64_t> scratch;
  const auto seconds = state->Seconds.Of(state->ReadingTimes.data(), 4, scratch);
  EXPECT_EQ(std::vector<std::int64_t>(seconds.begin(), seconds.end()), Expected(*state, 4));

  // Fewer readings than kept: built afresh rather than extended.
  state->ReadingCount = 2;
  state->Seconds.Append(state->ReadingTimes.data(), 2);
  EXPECT_EQ(Kept(*state, 2), Expected(*state, 2));
}

}  // namespace
}  // namespace tarvin
