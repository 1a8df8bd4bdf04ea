/*
 * Checks the clock that stands in for real time in the session tests: timers repeat until killed,
 * posted work runs when due, and local time follows the elapsed milliseconds through the calendar.
 * Ticks registers as the timer listener and logs each tick as "timer@ms", so that one list shows
 * both order and time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/VirtualClock.h"

namespace tarvin {
namespace {

struct Ticks : TimerListener {
  explicit Ticks(VirtualClock& clock) : clock(clock) {}
  void OnTimer(TimerId timer) override {
    log.push_back(std::to_string(static_cast<int>(timer)) + "@" + std::to_string(clock.ElapsedMs()));
  }
  VirtualClock& clock;
  std::vector<std::string> log;
};

TEST(VirtualClock, TimersTickInTimeOrderAndPostedWorkBeatsATickDueAtTheSameTime) {
  VirtualClock clock;
  Ticks ticks(clock);
  clock.SetTimerListener(&ticks);
  // Reply (2) ticks at 1300 and repeats at 2600, where it meets Download (1). Download is expected
  // first there, although Reply was started first.
  clock.StartTimer(TimerId::Reply, 1300);
  clock.StartTimer(TimerId::Download, 2600);
  clock.Post(1300, [&] { ticks.log.push_back("work@" + std::to_string(clock.ElapsedMs())); });
  clock.Advance(2600);
  EXPECT_EQ(ticks.log, (std::vector<std::string>{"work@1300", "2@1300", "1@2600", "2@2600"}));
  // Restarted at 2600, it ticks at 3100 and 3600, the latter exactly at the end of the advance.
  clock.StartTimer(TimerId::Reply, 500);  // restarts from now
  clock.KillTimer(TimerId::Download);
  clock.Advance(1000);
  EXPECT_EQ(ticks.log.back(), "2@3600");
  EXPECT_FALSE(clock.IsTimerRunning(TimerId::Download));
}

TEST(VirtualClock, RunUntilStopsAsSoonAsTheConditionHolds) {
  VirtualClock clock;
  bool done = false;
  clock.Post(40, [&] { done = true; });
  EXPECT_TRUE(clock.RunUntil([&] { return done; }, 1000));
  EXPECT_EQ(clock.ElapsedMs(), 40u);
  // A condition that never holds uses up the whole limit: 40 + 100 = 140.
  EXPECT_FALSE(clock.RunUntil([] { return false; }, 100));
  EXPECT_EQ(clock.ElapsedMs(), 140u);
}

TEST(VirtualClock, LocalTimeRunsOverMidnightAndMonthEnds) {
  // 600 ms after 23:59:59.500 is 00:00:00.100 on 29 February, 2024 being a leap year; a further 24
  // hours lead to 1 March.
  VirtualClock clock(LocalTime{2024, 2, 28, 23, 59, 59, 500});
  clock.Advance(600);
  const LocalTime now = clock.Now();
  EXPECT_EQ(now.year, 2024);
  EXPECT_EQ(now.month, 2);
  EXPECT_EQ(now.day, 29);
  EXPECT_EQ(now.hour, 0);
  EXPECT_EQ(now.second, 0);
  EXPECT_EQ(now.millisecond, 100);
  clock.Advance(24u * 3600 * 1000);
  EXPECT_EQ(clock.Now().month, 3);
  EXPECT_EQ(clock.Now().day, 1);
}

}  // namespace
}  // namespace tarvin
