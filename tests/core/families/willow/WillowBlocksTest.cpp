/*
 * Decodes hand-built configuration replies into a preset logger state, then takes the opposite
 * path and encodes an edited state into a write frame. On the way in, the reply's length picks the
 * layout and the family or the type byte picks positions and scales, so the same bytes are decoded
 * under several families. On the way out, the 86-byte frame is read back at fixed positions, with
 * values chosen to show truncation, clamping and the loss of high bits. Rejected replies must
 * leave the state exactly as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/families/willow/WillowConfigBlock.h"
#include "core/families/willow/WillowPane.h"
#include "support/BlockFixture.h"

namespace tarvin::test {
namespace {

// A W99 block of the table, with the given capacity bytes at 61-64.
ReplyBytes W99(std::int32_t capacity) {
  // The size matters as much as the content, because the decoder recognises this layout by its 99
  // bytes.
  ReplyBytes r(99);
  r.Text(16, "Cold room 3").U8(40, 5).Text(41, "WL-300").Text(47, "V2.10").U8(52, 15);
  r.S32(53, 300).S32(57, 1234).S32(61, capacity).U8(65, 7);
  return r;
}

// The same capacity goes to both families: 270 / 14 is 19.28, kept as 19 in the first, while the
// second stores 270 as sent.
TEST(WillowBlocks, W99CapacityIsDividedBy14OnlyInFamily1) {
  auto willow = PresetState(Family::Willow, 5);
  ASSERT_FALSE(DecodeWillowConfigReply(*willow, W99(270)).Rejected());
  EXPECT_EQ(willow->LogCapacity, 19u);

  auto willowB = PresetState(Family::WillowB, 5);
  ASSERT_FALSE(DecodeWillowConfigReply(*willowB, W99(270)).Rejected());
  EXPECT_EQ(willowB->LogCapacity, 270u);

  EXPECT_STREQ(willow->LoggerName.data(), "Cold room 3");
  EXPECT_EQ(willow->DeviceTypeCode, 5);
  // An explicit length of six compares just the model bytes, so the check does not depend on a
  // terminator following them.
  EXPECT_EQ(std::string(willow->ModelText.data(), 6), "WL-300");
  EXPECT_EQ(std::string(willow->FirmwareText.data(), 5), "V2.10");
  EXPECT_EQ(willow->SamplingInterval, 15);
  EXPECT_EQ(willow->LogInterval, 300u);
  EXPECT_EQ(willow->LogCount, 1234u);
  EXPECT_EQ(willow->ManualLogCount, 7);
}

// One reply decoded under two layouts must give different limits. In the first, channel 1 takes
// four bytes per limit, which puts the offsets at 86; in the second every limit takes two bytes,
// so the offsets start eight bytes after channel 3, at 82.
TEST(WillowBlocks, W99LimitPositionsDifferByFamily) {
  ReplyBytes r = W99(0);
  // Family 1: channel 1 as the low halves of two s32, then s16 pairs.
  r.U8(66, 0x00).U8(67, 0x80).U8(68, 0x12).U8(69, 0x34).S16(70, -20).S16(74, 101).S16(76, -101);
  r.S16(78, 102).S16(80, -102).S16(82, 103).S16(84, -103).S16(86, -35).S16(88, 12).S16(90, 0).S16(92, 7);
  auto willow = PresetState(Family::Willow, 5);
  ASSERT_FALSE(DecodeWillowConfigReply(*willow, r).Rejected());
  // Bytes 66-67 are 0x00 0x80, low byte first, so 0x8000 or -32768 as a signed 16-bit value. The
  // 0x12 0x34 that follows is the upper half of the 32-bit slot and must not affect the result.
  EXPECT_EQ(willow->AlarmHigh[0], -32768);
  EXPECT_EQ(willow->AlarmLow[0], -20);
  EXPECT_EQ(willow->AlarmHigh[3], 103);
  EXPECT_EQ(willow->AlarmLow[3], -103);
  // Offsets travel in tenths: -35 at 86 becomes -3.5, and 7 at 92 becomes 0.7.
  EXPECT_FLOAT_EQ(willow->ChannelOffsets[0], -3.5f);
  EXPECT_FLOAT_EQ(willow->ChannelOffsets[3], 0.7f);

  // Family 9 reads the same bytes as plain s16 pairs from 66.
  auto willowB = PresetState(Family::WillowB, 5);
  ASSERT_FALSE(DecodeWillowConfigReply(*willowB, r).Rejected());
  EXPECT_EQ(willowB->AlarmHigh[0], -32768);
  // Bytes 68-69, skipped by the other layout, are channel 1's low limit here: 0x12 0x34 reads as
  // 0x3412.
  EXPECT_EQ(willowB->AlarmLow[0], 0x3412);
  EXPECT_EQ(willowB->AlarmHigh[1], -20);
  EXPECT_FLOAT_EQ(willowB->ChannelOffsets[0], 10.3f);  // 82-83 = 103
}

// A raw capacity of 160 gives 160 / 16 = 10 for types 51 and 53, stays 160 for 54 and 50, and
// gives 160 / 14 = 11 for type 5. A raw offset of 250 means 25.0 in tenths, but 2.5 for type 54,
// which counts in hundredths.
TEST(WillowBlocks, W101CapacityAndOffsetScaleFollowTheBlocksType) {
  struct Case {
    std::uint8_t type;
    std::uint32_t capacity;
    float offset;
  } const cases[] = {{51, 10, 25.0f}, {53, 10, 25.0f}, {54, 160, 2.5f}, {50, 160, 25.0f}, {5, 11, 25.0f}};
  for (const Case& c : cases) {
    ReplyBytes r(101);
    r.U8(40, c.type).Text(41, "WILLOW-8").Text(49, "V3.01").U8(54, 2).S32(55, 60).S32(59, 5).S32(63, 160).U8(67, 1);
    // Type 50 has its four offsets at 84-91, the other types at 88-95, so the first and last
    // offset are placed according to the type.
    r.S16(c.type == 50 ? 84 : 88, 250).S16(c.type == 50 ? 90 : 94, -1);
    // The state starts as type 5 in every case, so a result that differs from type 5 shows that
    // the type inside the reply decides, not the one stored earlier.
    auto state = PresetState(Family::Willow, 5);
    ASSERT_FALSE(DecodeWillowConfigReply(*state, r).Rejected());
    EXPECT_EQ(state->DeviceTypeCode, c.type);
    EXPECT_EQ(state->LogCapacity, c.capacity) << int(c.type);
    EXPECT_FLOAT_EQ(state->ChannelOffsets[0], c.offset) << int(c.type);
    EXPECT_EQ(std::string(state->ModelText.data(), 8), "WILLOW-8");
    // W101 carries no limits: those of an earlier read stay.
    EXPECT_EQ(state->AlarmHigh[0], 77);
    EXPECT_EQ(state->AlarmLow[2], -7);
  }
}

// Every length from empty to past the longest block, filled with 0xFF (a
// name without terminator, numbers at the edges of their widths).
TEST(WillowBlocks, LengthsAreTakenPerFamilyAndOthersChangeNothing) {
  struct Case {
    Family family;
    std::vector<std::size_t> taken;
  } const cases[] = {
      {Family::Willow, {99, 101, 121}},
      {Family::WillowB, {99, 101}},
      {Family::WillowD, {101}},
  };
  for (const Case& c : cases) {
    auto state = PresetState(c.family, 5);
    // Taken once, before the loop: all refused lengths run against this one state, so even a small
    // change by any of them shows up.
    const std::string before = Fingerprint(*state);
    for (std::size_t n = 0; n <= 260; ++n) {
      const std::vector<std::uint8_t> reply(n, 0xFF);
      const bool taken = std::find(c.taken.begin(), c.taken.end(), n) != c.taken.end();
      if (taken) {
        // An accepted reply overwrites the state, so it gets its own copy and the fingerprinted
        // one stays untouched.
        auto fresh = PresetState(c.family, 5);
        const ConfigReadResult result = DecodeWillowConfigReply(*fresh, reply);
        EXPECT_EQ(result.refresh, WillowSetupPane) << FamilyName(c.family) << " " << n;
        // All 24 name bytes are 0xFF here, so the terminator has to come from the decoder and not
        // from the reply.
        EXPECT_EQ(fresh->LoggerName[24], '\0');
        EXPECT_EQ(fresh->DeviceTypeCode, 255);
        continue;
      }
      const ConfigReadResult result = DecodeWillowConfigReply(*state, reply);
      EXPECT_EQ(result.message, "ERROR003: Failed, please try again.") << FamilyName(c.family) << " " << n;
      EXPECT_EQ(result.style, MessageStyle::Dialog);
      ASSERT_EQ(Fingerprint(*state), before) << FamilyName(c.family) << " " << n;
    }
  }
}

// The follow-up needs three things together: a pending first read, a type of 51, 53 or 54, and a
// family that supports it; WillowB with type 51 gets none.
TEST(WillowBlocks, FirstW101OfUniversalInputLoggersAsksForTheirSetup) {
  struct Case {
    Family family;
    std::uint8_t type;
    bool asks;
  } const cases[] = {{Family::Willow, 51, true},  {Family::Willow, 53, true},   {Family::Willow, 5, false},
                     {Family::WillowD, 54, true}, {Family::WillowB, 51, false}};
  for (const Case& c : cases) {
    ReplyBytes r(101);
    r.U8(40, c.type);
    auto state = PresetState(c.family, c.type);
    state->ConfigReadPending = true;
    EXPECT_EQ(DecodeWillowConfigReply(*state, r).followUp,
              c.asks ? StartUniversalInputRead : ConfigFollowUp{nullptr})
        << int(c.type);
    // The flag is cleared only when the follow-up is handed out, so a reply that asks for nothing
    // leaves it set.
    EXPECT_EQ(state->ConfigReadPending, !c.asks);
    // Only once after connecting.
    EXPECT_EQ(DecodeWillowConfigReply(*state, r).followUp, nullptr);
  }
}

TEST(WillowBlocks, NameOf24BytesFillsItsFieldAndStaysTerminated) {
  ReplyBytes r = W99(0);
  r.Text(16, "ABCDEFGHIJKLMNOPQRSTUVWX");
  auto state = PresetState(Family::Willow, 5);
  // Filling the whole field, including the 25th byte, makes a terminator left over from the preset
  // impossible.
  std::memset(state->LoggerName.data(), 'z', state->LoggerName.size());
  ASSERT_FALSE(DecodeWillowConfigReply(*state, r).Rejected());
  EXPECT_EQ(std::string(state->LoggerName.data()), "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(state->LoggerName[24], '\0');
}

// The values are chosen to differ from field to field, so that two swapped positions would fail.
// Channel 1's limits travel as 32-bit numbers and keep 100000 whole; the other channels have 16
// bits each.
TEST(WillowBlocks, WriteCarriesEveryFieldAtItsPosition) {
  auto state = PresetState(Family::Willow, 5);
  std::memcpy(state->LoggerName.data(), "ABCDEFGHIJKLMNOPQRSTUVWX", 24);
  state->SamplingInterval = 30;
  state->LogInterval = 86400;
  state->AlarmHigh = {100000, 2, 3, 4};
  state->AlarmLow = {-100000, -2, -3, -70000};
  state->ChannelOffsets = {-0.35f, 1.5f, 0.0f, -12.0f};
  const std::vector<std::uint8_t> frame = WillowConfigWrite(*state, SampleTime());
  ASSERT_EQ(frame.size(), 86u);
  EXPECT_TRUE(IsSealed(frame));
  EXPECT_EQ(std::string(frame.begin() + 4, frame.begin() + 14), "1234567890");
  // Time block: 10:20:30 on 15 March 2024, packed BCD.
  const std::vector<std::uint8_t> time(frame.begin() + 16, frame.begin() + 23);
  EXPECT_EQ(time, (std::vector<std::uint8_t>{0x30, 0x20, 0x10, 0x15, 0x03, 0x20, 0x24}));
  EXPECT_EQ(std::string(frame.begin() + 23, frame.begin() + 47), "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(frame[47], 5);
  EXPECT_EQ(frame[48], 30);
  EXPECT_EQ(S32At(frame, 49), 86400);
  EXPECT_EQ(S32At(frame, 53), 100000);
  EXPECT_EQ(S32At(frame, 57), -100000);
  EXPECT_EQ(S16At(frame, 61), 2);
  EXPECT_EQ(S16At(frame, 63), -2);
  EXPECT_EQ(S16At(frame, 69), 4);
  // -70000 does not fit in 16 bits; the low half that travels reads as -70000 + 65536 = -4464.
  EXPECT_EQ(S16At(frame, 71), static_cast<std::int16_t>(-70000 & 0xFFFF));
  // -0.35 x 10 truncates to -3: 0xFD 0xFF.
  EXPECT_EQ(frame[73], 0xFD);
  EXPECT_EQ(frame[74], 0xFF);
  EXPECT_EQ(S16At(frame, 75), 15);
  EXPECT_EQ(S16At(frame, 79), -120);
}

TEST(WillowBlocks, ExtremeEditsStayInsideTheirFields) {
  auto state = PresetState(Family::Willow, 5);
  state->SamplingInterval = 255;
  state->LogInterval = 0xFFFFFFFFu;
  state->AlarmHigh = {INT32_MAX, INT32_MIN, INT32_MAX, -1};
  // The first two are close to the limits of float, so ten times their value fits no integer; the
  // last two land exactly on the 16-bit limits, -32768 and 32767.
  state->ChannelOffsets = {3.4e38f, -3.4e38f, -3276.8f, 3276.7f};
  std::memset(state->LoggerName.data(), 0xFF, state->LoggerName.size());
  const std::vector<std::uint8_t> frame = WillowConfigWrite(*state, SampleTime());
  ASSERT_EQ(frame.size(), 86u);
  EXPECT_TRUE(IsSealed(frame));
  EXPECT_EQ(frame[48], 255);
  // The unsigned interval is copied bit for bit, so all ones read back as -1 when taken as signed.
  EXPECT_EQ(S32At(frame, 49), -1);
  EXPECT_EQ(S32At(frame, 53), INT32_MAX);
  EXPECT_EQ(S16At(frame, 61), 0);  // low 16 bits of INT32_MIN
  EXPECT_EQ(S16At(frame, 65), -1);
  EXPECT_EQ(S16At(frame, 73), -1);  // held at the largest whole number, low 16 bits
  // The negative counterpart is held at the smallest 32-bit number, whose low 16 bits are zero.
  EXPECT_EQ(S16At(frame, 75), 0);
  EXPECT_EQ(S16At(frame, 77), -32768);
  EXPECT_EQ(S16At(frame, 79), 32767);
  EXPECT_EQ(frame[46], 0xFF);  // the name's 24th byte; the 25th never travels
}

TEST(WillowBlocks, Type54WritesHundredthsAfterAddingAThousandth) {
  auto state = PresetState(Family::WillowD, 54);
  state->ChannelOffsets = {2.5f, -2.5f, 0.0f, 300.0f};
  const std::vector<std::uint8_t> frame = WillowConfigWrite(*state, SampleTime());
  EXPECT_EQ(S16At(frame, 73), 250);
  // (-2.5 + 0.001) x 100 is -249.9, which truncates toward zero to -249; the positive 2.5 gives
  // 250.1 and so 250.
  EXPECT_EQ(S16At(frame, 75), -249);
  EXPECT_EQ(S16At(frame, 77), 0);
  EXPECT_EQ(S16At(frame, 79), 30000);
}

}  // namespace
}  // namespace tarvin::test
