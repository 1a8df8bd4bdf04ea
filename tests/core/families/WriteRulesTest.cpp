/*
 * Checks the rules that a configuration must pass before it is written to a logger, including the
 * exact text shown to the user. A known good state is built, one table case spoils or adjusts it,
 * and the rule set named by that case returns a report with a verdict and a message. A separate
 * test passes the unspoiled state through the rule sets, which gives the table its baseline: a
 * failure there makes the table results hard to read. The current time is handed in, so cases
 * about start times do not depend on the clock.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/config/RuleSets.h"
#include "core/families/StartDelayRules.h"
#include "core/families/alder/AlderRules.h"
#include "core/families/alder/AlderSettings.h"
#include "core/families/cedar_duo/CedarDuoRules.h"
#include "core/families/cedar_octo/CedarOctoRules.h"
#include "core/families/juniper/JuniperRules.h"
#include "core/families/juniper/JuniperSettings.h"
#include "core/families/pdf_data/PdfDataRules.h"
#include "core/families/spruce/SpruceRules.h"
#include "core/families/willow/WillowRules.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// A configuration every rule set accepts; each case spoils it.
std::unique_ptr<LoggerState> GoodState() {
  // A fresh object is returned to its caller, which owns it and may spoil it freely without
  // affecting another case.
  auto s = std::make_unique<LoggerState>();
  s->ChannelCount = 2;
  // 10 against 60 satisfies both kinds of interval rule, those that accept equal values and those
  // that want the log interval to be strictly greater.
  s->SamplingInterval = 10;
  s->LogInterval = 60;
  JuniperSettings::Of(*s).FireRate = 50;
  // The values have to fit the tightest ranges in use. Channel 1 lies within -30 to 158, and
  // channel 2 within 0 to 100 with its low limit below the high one, as the humidity rules
  // require.
  s->AlarmHigh[0] = 40, s->AlarmLow[0] = -10;
  s->AlarmHigh[1] = 90, s->AlarmLow[1] = 10;
  // Names must have 1 to 16 bytes in the rule sets that check them, so an empty one would fail
  // before a case had changed anything.
  for (std::string& name : s->ChannelNames) name = "Tank";
  return s;
}

// The seconds are deliberately not zero. Spruce compares start times by the minute, so 170000
// still passes at 17:00:40 and fails at 17:01:00. The mass storage rules refuse 170040 at this
// very second, because the start must lie after the current time.
constexpr LocalTime kAt170040{2024, 6, 1, 17, 0, 40};

struct Case {
  const char* what;
  // Points at a shared rule set that the case does not own, so the object has to outlive the
  // table.
  const WriteRules* rules;
  std::function<void(LoggerState&)> edit;
  const char* expected;  // nullptr: passes
  // Comes last and has a default so that cases which do not depend on the clock can leave it out.
  LocalTime now = kAt170040;
};

// Numbers in the messages count failures, not rules. The start delay rules list the log interval
// failure as 2 when the sampling interval fails too, and as 1 when it fails alone. Willow stops at
// its first failure and puts no heading in front, so its text starts with 1. In messages about
// names and offsets the channel number is the index plus one: index 7 is reported as channel-8.
TEST(WriteRules, MessagesAndNumbering) {
  // Many rows come in pairs on either side of a limit, such as 200 and 201 for the Spruce high
  // limit, so changing a range means changing both. Some rows show when a rule is skipped: Spruce
  // compares the humidity limits with each other only if there are two channels but tests their
  // ranges regardless, and Alder compares the intervals only if SamplingInBlock is set. A start
  // parameter of -5 is stored unsigned and must still be recognised as negative.
  const Case cases[] = {
      {"Willow allows Log equal to Sampling", &WillowRules, [](LoggerState& s) { s.SamplingInterval = 60; }, nullptr},
      {"Start delay wants Log above Sampling", &StartDelayRules, [](LoggerState& s) { s.SamplingInterval = 60; },
       "Configuration is invalid.\r\n1. Log interval must be more than Sampling interval."},
      {"Willow allows Log 1", &WillowRules, [](LoggerState& s) { s.SamplingInterval = 1, s.LogInterval = 1; }, nullptr},
      {"Cedar-Duo refuses Log 1", &CedarDuoRules, [](LoggerState& s) { s.SamplingInterval = 1, s.LogInterval = 1; },
       "1. The Record interval is invalid, and it must be in [2,86400]."},
      {"Willow reports only the first failure", &WillowRules,
       [](LoggerState& s) { s.SamplingInterval = 0, s.LogInterval = 0; },
       "1. The refresh interval is invalid, and it must be in [1,240]."},
      {"Willow Log above 86400", &WillowRules, [](LoggerState& s) { s.LogInterval = 86401; },
       "1. The Record interval is invalid, and it must be in [1,86400]."},
      {"Willow Log below Sampling", &WillowRules, [](LoggerState& s) { s.LogInterval = 5; },
       "1. Invalid configuration. The Log interval must be more than that of Sampling interval."},
      {"Start delay collects and numbers every failure", &StartDelayRules,
       [](LoggerState& s) { s.SamplingInterval = 250, s.LogInterval = 1; },
       "Configuration is invalid.\r\n1. Sampling interval is invalid, and it must be between 1 and 240."
       "\r\n2. Log interval must be more than Sampling interval.\r\n3. Log interval must be between 2 and 86400."},
      {"Start delay delay 0", &StartDelayRules, [](LoggerState& s) { s.StartDelay = 0; }, nullptr},
      {"Start delay delay 43201", &StartDelayRules, [](LoggerState& s) { s.StartDelay = 43201; },
       "Configuration is invalid.\r\n1. Delay time must be between 0 and 43200."},
      {"Start delay delay read as signed", &StartDelayRules, [](LoggerState& s) { s.StartDelay = 0xFFFFFFFFu; },
       "Configuration is invalid.\r\n1. Delay time must be between 0 and 43200."},
      {"Spruce high limit 200", &SpruceRules, [](LoggerState& s) { s.AlarmHigh[0] = 200; }, nullptr},
      {"Spruce high limit 201", &SpruceRules, [](LoggerState& s) { s.AlarmHigh[0] = 201; },
       "Configuration is invalid.\r\n1. Temperature High Limit from -50 to 200."},
      {"Spruce delay 0 in delay mode", &SpruceRules, [](LoggerState& s) { s.StartMode = 1, s.StartParameter = 0; },
       "Configuration is invalid.\r\n1. Delay time is invalid, and it must be between 1 and 43200."},
      {"Spruce start time this minute", &SpruceRules,
       [](LoggerState& s) { s.StartMode = 2, s.StartParameter = 170000; },
       nullptr},
      {"Spruce start time a minute ago", &SpruceRules,
       [](LoggerState& s) { s.StartMode = 2, s.StartParameter = 170000; },
       "Configuration is invalid.\r\n1. Set Start Time need exceed current time.", LocalTime{2024, 6, 1, 17, 1, 0}},
      {"Spruce negative start time", &SpruceRules,
       [](LoggerState& s) { s.StartMode = 2, s.StartParameter = static_cast<std::uint32_t>(-5); },
       "Configuration is invalid.\r\n1. Set Start Time is invalid.it can't be negative"},
      {"Spruce numbers offsets, humidity and order", &SpruceRules,
       [](LoggerState& s) { s.ChannelOffsets[0] = -100.5f, s.AlarmLow[1] = 95, s.AlarmHigh[1] = 95; },
       "Configuration is invalid.\r\n1. CH1  offset from -100 to 100."
       "\r\n2. Humidity Low Limit need Less than Humidity High Limit."},
      {"Spruce skips the humidity order with one channel", &SpruceRules,
       [](LoggerState& s) { s.ChannelCount = 1, s.AlarmLow[1] = 95, s.AlarmHigh[1] = 95; }, nullptr},
      {"Spruce tests humidity ranges whatever the channels", &SpruceRules,
       [](LoggerState& s) { s.ChannelCount = 1, s.AlarmHigh[1] = 101; },
       "Configuration is invalid.\r\n1. Humidity High Limit from 0 to 100."},
      {"Mass storage Log 50000", &PdfDataRules, [](LoggerState& s) { s.LogInterval = 50000; },
       "Configuration is invalid.\r\n1. Log interval must be between 2 and 86400."},
      {"Mass storage timed start not after now", &PdfDataRules,
       [](LoggerState& s) { s.StartMode = 2, s.StartParameter = 170040; },
       "Configuration is invalid.\r\n1. Timing time should be greater than current time."},
      {"Mass storage limits", &PdfDataRules, [](LoggerState& s) { s.AlarmLow[0] = -31, s.AlarmHigh[1] = 101; },
       "Configuration is invalid.\r\n1. The upper limit of the channel should be greater than the lower limit.And it "
       "must be between -30 and 158.\r\n2. The upper limit of channel 2 should be greater than the lower limit.And "
       "it must be between 0 and 100."},
      {"Cedar-Octo 80 Log past its range", &CedarOcto80Rules, [](LoggerState& s) { s.LogInterval = 90000; },
       "Configuration is invalid.1. Invalid configuration. The Log interval must be more than that of Sampling "
       "interval."},
      {"Cedar-Octo 80 sampling", &CedarOcto80Rules, [](LoggerState& s) { s.SamplingInterval = 241; },
       "Configuration is invalid.1. The refresh interval is invalid, and it must be in [1,240]."},
      {"Alder without a sampling interval in the block", &AlderRules,
       [](LoggerState& s) { s.SamplingInterval = 120, s.LogInterval = 60; }, nullptr},
      {"Alder with one", &AlderRules,
       [](LoggerState& s) { s.SamplingInterval = 120, s.LogInterval = 60, AlderSettings::Of(s).SamplingInBlock = 1; },
       "1. Invalid configuration. The Log interval must be more than that of Sampling interval."},
      {"Cedar-Duo empty name of channel 2", &CedarDuoRules, [](LoggerState& s) { s.ChannelNames[1].clear(); },
       "channel-2. Invalid configuration.The channel name  is invalid, and it must be in [1,16] Byte"},
      {"Cedar-Duo name of 17 bytes", &CedarDuoRules, [](LoggerState& s) { s.ChannelNames[0] = std::string(17, 'n'); },
       "channel-1. Invalid configuration.The channel name  is invalid, and it must be in [1,16] Byte"},
      {"Cedar-Duo checks two names only", &CedarDuoRules, [](LoggerState& s) { s.ChannelNames[2].clear(); }, nullptr},
      {"Cedar-Octo 81 checks eight names", &CedarOcto81Rules, [](LoggerState& s) { s.ChannelNames[7].clear(); },
       "channel-8. Invalid configuration.The channel name  is invalid, and it must be in [1,16] Byte"},
      {"Cedar-Octo 81 offsets", &CedarOcto81Rules, [](LoggerState& s) { s.ChannelOffsets[2] = 100.5f; },
       "channel-3. Invalid configuration.The channel offset  is invalid, and it must be in [-100,100]"},
      {"Cedar-Octo without offsets", &CedarOctoRules, [](LoggerState& s) { s.ChannelOffsets[2] = 100.5f; }, nullptr},
      {"Juniper fire rate", &JuniperRules, [](LoggerState& s) { JuniperSettings::Of(s).FireRate = 0; },
       "1. Invalid configuration. Firerate must be in [1,100]."},
      {"Alder 10 collects", &AlderModel10Rules, [](LoggerState& s) { s.SamplingInterval = 0, s.LogInterval = 90000; },
       "Configuration is invalid.\r\n1. The sampling interval is invalid, and it must be in [1,240]."
       "\r\n2. The logging interval is invalid, and it must be in [2,86400]."},
      {"Alder 40 collects", &AlderModel40Rules, [](LoggerState& s) { s.LogInterval = 5; },
       "Configuration is invalid.\r\n1. Invalid configuration. The Log interval must be more than that of Sampling "
       "interval."},
  };
  for (const Case& c : cases) {
    // The state is rebuilt for each row, since an edit left over from an earlier one would add
    // failures and shift the numbering.
    auto state = GoodState();
    c.edit(*state);
    // The edit has to run before this call, because the report describes the state as it is at
    // that moment.
    const RuleReport report = c.rules->check(*state, c.now);
    if (c.expected == nullptr) {
      // The report text is printed on failure, as it tells which rule refused a configuration that
      // should pass.
      EXPECT_TRUE(report.passed) << c.what << ": " << report.text;
    } else {
      EXPECT_FALSE(report.passed) << c.what;
      // The whole text is compared, including line breaks, double spaces and missing spaces after
      // a full stop. Tidying a message in a rule set therefore breaks its row here. A mismatch
      // does not end the loop, so one run shows all the rows that differ.
      EXPECT_EQ(report.text, c.expected) << c.what;
    }
  }
}

TEST(WriteRules, EveryGoodConfigurationPasses) {
  // The list is written by hand, so a new rule set is not covered until it is added here.
  for (const WriteRules* rules : {&WillowRules, &CedarDuoRules, &JuniperRules, &CedarOctoRules, &CedarOcto81Rules,
                                  &CedarOcto80Rules, &StartDelayRules, &SpruceRules, &AlderRules, &AlderModel10Rules,
                                  &AlderModel40Rules, &PdfDataRules}) {
    auto state = GoodState();
    // The prompt is the label for a failing set, but several sets may share the same wording, so
    // it narrows the search without always naming one set.
    EXPECT_TRUE(rules->check(*state, kAt170040).passed) << rules->prompt;
  }
}

// Prompts belong to the rule set and differ in wording even where the question is the same. The
// Alder text begins with a line break, and the mass storage text also warns that data will be
// deleted, so they cannot be merged into one constant without changing what the user reads.
TEST(WriteRules, Prompts) {
  EXPECT_EQ(WillowRules.prompt, "Synchronize the configuration to the logger?");
  EXPECT_EQ(CedarOcto80Rules.prompt, "Synchronize the configuration to the logger?");
  EXPECT_EQ(SpruceRules.prompt, "Are you sure to set new configuration to the logger?");
  EXPECT_EQ(AlderRules.prompt, "\r\nAre you sure to synchronize the configuration to the logger?");
  EXPECT_EQ(PdfDataRules.prompt, "Are you sure to set new configuration to the logger,will delete data?");
}

}  // namespace
}  // namespace tarvin
