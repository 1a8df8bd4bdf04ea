/*
 * Drives CheckRules through a table of edited configurations and compares the verdict and the
 * whole message text. Each case starts from a fresh GoodState, applies its own edit and passes in
 * the current time, so the outcome depends neither on the clock nor on an earlier case. A second
 * test shows that the unedited state satisfies the listed rule sets, which makes the edit the
 * cause of a failure. The last test fixes the prompts and the timer, reply and progress settings
 * of the send modes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/config/RuleSets.h"
#include "core/config/WriteOperation.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// A configuration every rule set accepts; each case spoils it.
std::unique_ptr<LoggerState> GoodState() {
  auto s = std::make_unique<LoggerState>();
  // With two channels, G compares the humidity low limit with the high one; it skips that when the
  // count is 1.
  s->ChannelCount = 2;
  s->SamplingInterval = 10;
  s->LogInterval = 60;
  s->FireRate = 50;
  // Index 0 holds the temperature limits and index 1 the humidity limits. The values lie inside
  // the narrowest ranges tested, -30 to 158 for L and 0 to 100 for humidity.
  s->AlarmHigh[0] = 40, s->AlarmLow[0] = -10;
  s->AlarmHigh[1] = 90, s->AlarmLow[1] = 10;
  // Set D checks eight names even though ChannelCount is 2, so naming just the channels in use
  // would fail it.
  for (std::string& name : s->ChannelNames) name = "Tank";
  return s;
}

// Start times are numbers of the form HHMMSS, so 170000 is 17:00:00. The forty seconds matter: G
// accepts 170000 at 17:00:40 because it is still the same minute, and refuses it at 17:01:00. L
// refuses 170040 at 17:00:40, since a time equal to now is not later.
constexpr LocalTime kAt170040{2024, 6, 1, 17, 0, 40};

struct Case {
  const char* what;
  RuleSet rules;
  std::function<void(LoggerState&)> edit;
  const char* expected;  // nullptr: passes
  // Has to stay the last member: rows that leave it out get 17:00:40, and the row for a start time
  // a minute ago gives its own.
  LocalTime now = kAt170040;
};

TEST(RuleSets, MessagesAndNumbering) {
  // Several rows come in pairs around one condition. J compares Log with Sampling only when the
  // block holds a sampling interval: 60 against 120 passes without AlderSamplingInBlock and fails
  // with it set to 1. G tests the humidity ranges for one channel too, but then skips the order of
  // low and high. B looks at the first two names, D at eight. F reads StartDelay as signed, so
  // 0xFFFFFFFF counts as -1 and falls below 0.
  const Case cases[] = {
      {"A allows Log equal to Sampling", RuleSet::A, [](LoggerState& s) { s.SamplingInterval = 60; }, nullptr},
      {"F wants Log above Sampling", RuleSet::F, [](LoggerState& s) { s.SamplingInterval = 60; },
       "Configuration is invalid.\r\n1. Log interval must be more than Sampling interval."},
      {"A allows Log 1", RuleSet::A, [](LoggerState& s) { s.SamplingInterval = 1, s.LogInterval = 1; }, nullptr},
      {"B refuses Log 1", RuleSet::B, [](LoggerState& s) { s.SamplingInterval = 1, s.LogInterval = 1; },
       "1. The Record interval is invalid, and it must be in [2,86400]."},
      {"A reports only the first failure", RuleSet::A, [](LoggerState& s) { s.SamplingInterval = 0, s.LogInterval = 0; },
       "1. The refresh interval is invalid, and it must be in [1,240]."},
      {"A Log above 86400", RuleSet::A, [](LoggerState& s) { s.LogInterval = 86401; },
       "1. The Record interval is invalid, and it must be in [1,86400]."},
      {"A Log below Sampling", RuleSet::A, [](LoggerState& s) { s.LogInterval = 5; },
       "1. Invalid configuration. The Log interval must be more than that of Sampling interval."},
      {"F collects and numbers every failure", RuleSet::F,
       [](LoggerState& s) { s.SamplingInterval = 250, s.LogInterval = 1; },
       "Configuration is invalid.\r\n1. Sampling interval is invalid, and it must be between 1 and 240."
       "\r\n2. Log interval must be more than Sampling interval.\r\n3. Log interval must be between 2 and 86400."},
      {"F delay 0", RuleSet::F, [](LoggerState& s) { s.StartDelay = 0; }, nullptr},
      {"F delay 43201", RuleSet::F, [](LoggerState& s) { s.StartDelay = 43201; },
       "Configuration is invalid.\r\n1. Delay time must be between 0 and 43200."},
      {"F delay read as signed", RuleSet::F, [](LoggerState& s) { s.StartDelay = 0xFFFFFFFFu; },
       "Configuration is invalid.\r\n1. Delay time must be between 0 and 43200."},
      {"G high limit 200", RuleSet::G, [](LoggerState& s) { s.AlarmHigh[0] = 200; }, nullptr},
      {"G high limit 201", RuleSet::G, [](LoggerState& s) { s.AlarmHigh[0] = 201; },
       "Configuration is invalid.\r\n1. Temperature High Limit from -50 to 200."},
      {"G delay 0 in delay mode", RuleSet::G, [](LoggerState& s) { s.StartMode = 1, s.StartParameter = 0; },
       "Configuration is invalid.\r\n1. Delay time is invalid, and it must be between 1 and 43200."},
      {"G start time this minute", RuleSet::G, [](LoggerState& s) { s.StartMode = 2, s.StartParameter = 170000; },
       nullptr},
      {"G start time a minute ago", RuleSet::G, [](LoggerState& s) { s.StartMode = 2, s.StartParameter = 170000; },
       "Configuration is invalid.\r\n1. Set Start Time need exceed current time.", LocalTime{2024, 6, 1, 17, 1, 0}},
      {"G negative start time", RuleSet::G,
       [](LoggerState& s) { s.StartMode = 2, s.StartParameter = static_cast<std::uint32_t>(-5); },
       "Configuration is invalid.\r\n1. Set Start Time is invalid.it can't be negative"},
      {"G numbers offsets, humidity and order", RuleSet::G,
       [](LoggerState& s) { s.ChannelOffsets[0] = -100.5f, s.AlarmLow[1] = 95, s.AlarmHigh[1] = 95; },
       "Configuration is invalid.\r\n1. CH1  offset from -100 to 100."
       "\r\n2. Humidity Low Limit need Less than Humidity High Limit."},
      {"G skips the humidity order with one channel", RuleSet::G,
       [](LoggerState& s) { s.ChannelCount = 1, s.AlarmLow[1] = 95, s.AlarmHigh[1] = 95; }, nullptr},
      {"G tests humidity ranges whatever the channels", RuleSet::G,
       [](LoggerState& s) { s.ChannelCount = 1, s.AlarmHigh[1] = 101; },
       "Configuration is invalid.\r\n1. Humidity High Limit from 0 to 100."},
      {"L Log 50000", RuleSet::L, [](LoggerState& s) { s.LogInterval = 50000; },
       "Configuration is invalid.\r\n1. Log interval must be between 2 and 86400."},
      {"L timed start not after now", RuleSet::L, [](LoggerState& s) { s.StartMode = 2, s.StartParameter = 170040; },
       "Configuration is invalid.\r\n1. Timing time should be greater than current time."},
      {"L limits", RuleSet::L, [](LoggerState& s) { s.AlarmLow[0] = -31, s.AlarmHigh[1] = 101; },
       "Configuration is invalid.\r\n1. The upper limit of the channel should be greater than the lower limit.And it "
       "must be between -30 and 158.\r\n2. The upper limit of channel 2 should be greater than the lower limit.And "
       "it must be between 0 and 100."},
      {"E Log past its range", RuleSet::E, [](LoggerState& s) { s.LogInterval = 90000; },
       "Configuration is invalid.1. Invalid configuration. The Log interval must be more than that of Sampling "
       "interval."},
      {"E sampling", RuleSet::E, [](LoggerState& s) { s.SamplingInterval = 241; },
       "Configuration is invalid.1. The refresh interval is invalid, and it must be in [1,240]."},
      {"J without a sampling interval in the block", RuleSet::J,
       [](LoggerState& s) { s.SamplingInterval = 120, s.LogInterval = 60; }, nullptr},
      {"J with one", RuleSet::J,
       [](LoggerState& s) { s.SamplingInterval = 120, s.LogInterval = 60, s.AlderSamplingInBlock = 1; },
       "1. Invalid configuration. The Log interval must be more than that of Sampling interval."},
      {"B empty name of channel 2", RuleSet::B, [](LoggerState& s) { s.ChannelNames[1].clear(); },
       "channel-2. Invalid configuration.The channel name  is invalid, and it must be in [1,16] Byte"},
      {"B name of 17 bytes", RuleSet::B, [](LoggerState& s) { s.ChannelNames[0] = std::string(17, 'n'); },
       "channel-1. Invalid configuration.The channel name  is invalid, and it must be in [1,16] Byte"},
      {"B checks two names only", RuleSet::B, [](LoggerState& s) { s.ChannelNames[2].clear(); }, nullptr},
      {"D checks eight names", RuleSet::D, [](LoggerState& s) { s.ChannelNames[7].clear(); },
       "channel-8. Invalid configuration.The channel name  is invalid, and it must be in [1,16] Byte"},
      {"D offsets", RuleSet::D, [](LoggerState& s) { s.ChannelOffsets[2] = 100.5f; },
       "channel-3. Invalid configuration.The channel offset  is invalid, and it must be in [-100,100]"},
      {"D without offsets", RuleSet::DWithoutOffsets, [](LoggerState& s) { s.ChannelOffsets[2] = 100.5f; }, nullptr},
      {"C fire rate", RuleSet::C, [](LoggerState& s) { s.FireRate = 0; },
       "1. Invalid configuration. Firerate must be in [1,100]."},
      {"H collects", RuleSet::H, [](LoggerState& s) { s.SamplingInterval = 0, s.LogInterval = 90000; },
       "Configuration is invalid.\r\n1. The sampling interval is invalid, and it must be in [1,240]."
       "\r\n2. The logging interval is invalid, and it must be in [2,86400]."},
      {"I collects", RuleSet::I, [](LoggerState& s) { s.LogInterval = 5; },
       "Configuration is invalid.\r\n1. Invalid configuration. The Log interval must be more than that of Sampling "
       "interval."},
      {"none", RuleSet::None, [](LoggerState& s) { s.SamplingInterval = 0; }, nullptr},
  };
  for (const Case& c : cases) {
    auto state = GoodState();
    c.edit(*state);
    const RuleReport report = CheckRules(c.rules, *state, c.now);
    if (c.expected == nullptr) {
      EXPECT_TRUE(report.passed) << c.what << ": " << report.text;
    } else {
      EXPECT_FALSE(report.passed) << c.what;
      // Equality of the whole text also catches an extra failure that the edit was not meant to
      // cause.
      EXPECT_EQ(report.text, c.expected) << c.what;
    }
  }
}

// If GoodState broke a rule, cases of that set could report a failure other than their own.
// RuleSet::None is left out here; its row in the table passes even with Sampling 0. The list is
// written by hand, so a new set has to be added to it.
TEST(RuleSets, EveryGoodConfigurationPasses) {
  for (RuleSet rules : {RuleSet::A, RuleSet::B, RuleSet::C, RuleSet::D, RuleSet::DWithoutOffsets, RuleSet::E,
                        RuleSet::F, RuleSet::G, RuleSet::H, RuleSet::I, RuleSet::J, RuleSet::L}) {
    auto state = GoodState();
    EXPECT_TRUE(CheckRules(rules, *state, kAt170040).passed) << static_cast<int>(rules);
  }
}

TEST(RuleSets, PromptsAndSendModes) {
  EXPECT_EQ(PromptOf(RuleSet::A), "Synchronize the configuration to the logger?");
  EXPECT_EQ(PromptOf(RuleSet::E), "Synchronize the configuration to the logger?");
  EXPECT_EQ(PromptOf(RuleSet::G), "Are you sure to set new configuration to the logger?");
  EXPECT_EQ(PromptOf(RuleSet::None), "\r\nAre you sure to synchronize the configuration to the logger?");
  EXPECT_EQ(PromptOf(RuleSet::J), "\r\nAre you sure to synchronize the configuration to the logger?");
  EXPECT_EQ(PromptOf(RuleSet::L), "Are you sure to set new configuration to the logger,will delete data?");

  // T1 leaves the expected reply unset, while T3 sets it to 0, so setsExpectedReply is needed to
  // tell a wanted 0 from no setting.
  EXPECT_EQ(SettingsOf(SendMode::T1).replyTimerMs, 2600);
  EXPECT_FALSE(SettingsOf(SendMode::T1).setsExpectedReply);
  EXPECT_EQ(SettingsOf(SendMode::T2).replyTimerMs, 3900);
  EXPECT_EQ(SettingsOf(SendMode::T2).expectedReply, 86);
  EXPECT_EQ(SettingsOf(SendMode::T3).expectedReply, 0);
  EXPECT_TRUE(SettingsOf(SendMode::T3).setsExpectedReply);
  EXPECT_EQ(SettingsOf(SendMode::T4).progressText, "Begin to set new configuration to the logger...");
  EXPECT_EQ(SettingsOf(SendMode::T3).progressText, "Synchronizing the configuration to the logger...");
}

}  // namespace
}  // namespace tarvin
