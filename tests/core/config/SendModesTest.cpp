/*
 * Checks the fixed settings SettingsOf returns for the send modes: reply timer, expected reply and
 * progress text.
 */
#include <gtest/gtest.h>

#include "core/config/WriteOperation.h"

namespace tarvin {
namespace {

TEST(SendModes, TimersAndReplies) {
  EXPECT_EQ(SettingsOf(SendMode::T1).replyTimerMs, 2600);
  EXPECT_FALSE(SettingsOf(SendMode::T1).setsExpectedReply);
  EXPECT_EQ(SettingsOf(SendMode::T2).replyTimerMs, 3900);
  EXPECT_EQ(SettingsOf(SendMode::T2).expectedReply, 86);
  // An expected reply of 0 is a real value for T3, so setsExpectedReply has to tell it from no
  // expected reply.
  EXPECT_EQ(SettingsOf(SendMode::T3).expectedReply, 0);
  EXPECT_TRUE(SettingsOf(SendMode::T3).setsExpectedReply);
  EXPECT_EQ(SettingsOf(SendMode::T4).progressText, "Begin to set new configuration to the logger...");
  EXPECT_EQ(SettingsOf(SendMode::T3).progressText, "Synchronizing the configuration to the logger...");
}

}  // namespace
}  // namespace tarvin
