/*
 * Checks the Larch configuration block in both directions, and the separate exchange for the
 * temperature unit. Most tests preset a LoggerState for one device type, decode a hand-built reply
 * into it and then encode a write frame from the same state, so a frame value often depends on
 * what the decode left behind. Where limits, offsets and unit sit varies with the device type,
 * which is why byte positions differ from test to test.
 */
#include <gtest/gtest.h>

#include "core/families/larch/LarchConfigBlock.h"
#include "core/families/larch/LarchPane.h"
#include "core/families/larch/LarchSettings.h"
#include "support/BlockFixture.h"

namespace tarvin::test {
namespace {

// Sets the fields up to byte 59, which sit at the same place for the types used here. What follows
// is left to each test, since the layout there depends on the type.
ReplyBytes LarchReply(std::size_t length, unsigned type) {
  ReplyBytes r(length);
  r.Text(16, "larch").U8(40, static_cast<std::uint8_t>(type)).Text(41, "LR-003").Text(47, "V1.00");
  r.U8(52, 2).U8(53, 1).U8(54, 10).S32(55, 60).U8(59, 1);
  return r;
}

TEST(LarchBlocks, MostTypesKeepWholeNumberOffsetsAndClearChannelThree) {
  auto state = PresetState(Family::Larch, 3, 2);
  ReplyBytes r = LarchReply(98, 3);
  r.U8(60, 1).U8(61, 1).S32(62, 300).S32(66, 44).S32(70, 24000).U8(74, 1).U8(75, 0).U8(76, 1);
  // Channel 1 has four-byte limits and channel 2 two-byte ones, so the offsets begin at 77 + 4 + 4
  // + 2 + 2 = 89. The bytes 0x05, 0x00 read low byte first as 5, and the offset is 5.0, not 0.5.
  r.S32(77, 350).S32(81, -50).S16(85, 900).S16(87, 100).U8(89, 0x05).U8(90, 0x00).S16(91, -17);
  const auto result = DecodeLarchConfigReply(*state, r);
  ASSERT_FALSE(result.Rejected());
  EXPECT_EQ(result.refresh, LarchSetupPane);
  EXPECT_EQ(result.followUp, nullptr);
  EXPECT_EQ(state->DeviceState, 2);
  EXPECT_EQ(state->BatteryLow, 1);
  EXPECT_EQ(state->DeleteAfterDownload, 1);
  EXPECT_EQ(state->StartDelay, 300u);
  EXPECT_EQ(state->LogCapacity, 2000u);
  EXPECT_EQ(state->PowerSaving, 1);
  EXPECT_EQ(state->AlarmHigh[0], 350);
  EXPECT_EQ(state->AlarmLow[1], 100);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[0], 5.0f);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[1], -17.0f);
  EXPECT_EQ(state->AlarmHigh[2], 0);
  EXPECT_EQ(state->AlarmLow[2], 0);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[2], 0.0f);
  EXPECT_EQ(state->UnitText[0], "oC");

  // The fraction is dropped toward zero for this type: -1.7 is sent as -1, where rounding would
  // give -2.
  state->ChannelOffsets[0] = -1.7f;
  const auto frame = LarchConfigWrite(*state, SampleTime());
  ASSERT_EQ(frame.size(), 84u);
  EXPECT_TRUE(IsSealed(frame));
  EXPECT_EQ(frame[48], 10);
  EXPECT_EQ(frame[53], 1);
  EXPECT_EQ(frame[54], 1);
  // The delay moves from 62 in the reply to 56 in the frame, six lower, but the limits from 77 to
  // 63, fourteen lower: eight reply bytes between them are not sent back.
  EXPECT_EQ(S32At(frame, 56), 300);
  EXPECT_EQ(S32At(frame, 63), 350);
  EXPECT_EQ(S16At(frame, 73), 100);
  EXPECT_EQ(S16At(frame, 75), -1);
  EXPECT_EQ(S16At(frame, 77), -17);
}

TEST(LarchBlocks, Type48OffsetsAreBytesRoundedHalfToEven) {
  auto state = PresetState(Family::Larch, 48, 3);
  ReplyBytes r = LarchReply(99, 48);
  // Three pairs of two-byte limits fill the same twelve bytes, 77 to 88, as the mixed widths
  // above, so the offsets still start at 89. They are single unsigned bytes: 250 decodes to 250.0,
  // not to -6.0.
  r.S16(77, 30).S16(79, -3).S16(81, 80).S16(83, 8).S16(85, 700).S16(87, 70).U8(89, 4).U8(90, 250).U8(91, 0);
  ASSERT_FALSE(DecodeLarchConfigReply(*state, r).Rejected());
  EXPECT_EQ(state->AlarmHigh[2], 700);
  EXPECT_EQ(state->AlarmLow[0], -3);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[1], 250.0f);

  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. Rounding away from
  // zero would give 3, 4 and -1.
  state->ChannelOffsets[0] = 2.5f;
  state->ChannelOffsets[1] = 3.5f;
  state->ChannelOffsets[2] = -0.5f;
  const auto frame = LarchConfigWrite(*state, SampleTime());
  ASSERT_EQ(frame.size(), 84u);
  EXPECT_EQ(S16At(frame, 63), 30);
  EXPECT_EQ(S16At(frame, 73), 70);
  EXPECT_EQ(frame[75], 2);
  EXPECT_EQ(frame[76], 4);
  EXPECT_EQ(frame[77], 0);
  EXPECT_EQ(frame[78], 0);
}

TEST(LarchBlocks, NamelessTypesSendZerosInPlaceOfTheName) {
  for (unsigned type : {74u, 75u, 77u}) {
    auto state = PresetState(Family::Larch, type, 2);
    const auto frame = LarchConfigWrite(*state, SampleTime());
    for (std::size_t pos = 23; pos <= 46; ++pos) EXPECT_EQ(frame[pos], 0) << type << " at " << pos;
  }
  auto named = PresetState(Family::Larch, 73, 1);
  EXPECT_EQ(LarchConfigWrite(*named, SampleTime())[23], 'b');
}

TEST(LarchBlocks, UnitByteOfType107DecidesTheFirstChannel) {
  for (std::uint8_t unit : {0, 1}) {
    auto state = PresetState(Family::Larch, 107, 2);
    state->ChannelKinds = {KindTemperature, KindHumidity};
    ReplyBytes r = LarchReply(99, 107);
    // The unit byte at 60 pushes the rest up by one: the first limit is at 78 instead of 77, the
    // offsets start at 90, and the frame has 85 bytes instead of 84.
    r.U8(60, unit).U8(61, 1).S32(78, 250).S16(90, 12).S16(92, -3);
    ASSERT_FALSE(DecodeLarchConfigReply(*state, r).Rejected());
    EXPECT_EQ(state->TemperatureUnit, unit);
    EXPECT_EQ(state->DelayedStart, 1);
    EXPECT_EQ(state->AlarmHigh[0], 250);
    EXPECT_FLOAT_EQ(state->ChannelOffsets[0], 12.0f);
    EXPECT_FLOAT_EQ(state->ChannelOffsets[1], -3.0f);
    // The literal is split because F is also a hex digit: unsplit, \xE3F would be read as one
    // escape.
    EXPECT_EQ(state->UnitText[0], unit == 0 ? "\xA1\xE3" "F" : "oC");
    EXPECT_EQ(state->UnitText[1], "%RH");

    const auto frame = LarchConfigWrite(*state, SampleTime());
    ASSERT_EQ(frame.size(), 85u);
    EXPECT_EQ(frame[54], unit);
    EXPECT_EQ(frame[55], 1);
    EXPECT_EQ(S32At(frame, 64), 250);
    EXPECT_EQ(S16At(frame, 76), 12);
    EXPECT_EQ(S16At(frame, 78), -3);
  }
}

TEST(LarchBlocks, EightOffsetReplyLeavesUpperChannelLimits) {
  auto state = PresetState(Family::Larch, 97, 8);
  ReplyBytes r = LarchReply(110, 97);
  r.S32(77, 300).S16(85, 95);
  for (std::size_t c = 0; c < 8; ++c) r.S16(89 + 2 * c, static_cast<std::int16_t>(c * 10 - 20));
  ASSERT_FALSE(DecodeLarchConfigReply(*state, r).Rejected());
  for (std::size_t c = 0; c < 8; ++c) EXPECT_FLOAT_EQ(state->ChannelOffsets[c], c * 10.0f - 20.0f);
  EXPECT_EQ(state->AlarmHigh[0], 300);
  // This layout has limits for two channels only, so from the third on the state keeps the 77 it
  // held before.
  for (std::size_t c = 2; c < 8; ++c) EXPECT_EQ(state->AlarmHigh[c], 77);

  const auto frame = LarchConfigWrite(*state, SampleTime());
  // Six offsets more than in a two-channel frame add twelve bytes: 84 + 12 = 96.
  ASSERT_EQ(frame.size(), 96u);
  EXPECT_TRUE(IsSealed(frame));
  for (std::size_t c = 0; c < 8; ++c) EXPECT_EQ(S16At(frame, 75 + 2 * c), static_cast<std::int16_t>(c * 10 - 20));
}

TEST(LarchBlocks, TypeVariantsOfTheLimitArea) {
  {
    auto state = PresetState(Family::Larch, 76, 2);
    ASSERT_FALSE(DecodeLarchConfigReply(*state, LarchReply(99, 76).S16(93, -1234)).Rejected());
    EXPECT_EQ(LarchSettings::Of(*state).Type76Setting, -1234);
    const auto frame = LarchConfigWrite(*state, SampleTime());
    ASSERT_EQ(frame.size(), 86u);
    EXPECT_EQ(S16At(frame, 79), -1234);
  }
  {
    auto state = PresetState(Family::Larch, 8, 3);
    // Bytes 89 to 92, which hold offsets for other types, are the third channel's limits here.
    ASSERT_FALSE(DecodeLarchConfigReply(*state, LarchReply(98, 8).S16(89, 1100).S16(91, 900)).Rejected());
    EXPECT_EQ(state->AlarmHigh[2], 1100);
    EXPECT_FLOAT_EQ(state->ChannelOffsets[0], 0.5f) << "no offsets in this block";
    const auto frame = LarchConfigWrite(*state, SampleTime());
    ASSERT_EQ(frame.size(), 84u);
    EXPECT_EQ(S16At(frame, 75), 1100);
    EXPECT_EQ(S16At(frame, 77), 900);
  }
  {
    auto state = PresetState(Family::Larch, 66, 3);
    ReplyBytes r = LarchReply(99, 66);
    r.S16(89, 60).S16(91, 6).S16(93, 7).S16(95, -8).S16(97, 9);
    ASSERT_FALSE(DecodeLarchConfigReply(*state, r).Rejected());
    EXPECT_FLOAT_EQ(state->ChannelOffsets[1], -8.0f);
    const auto frame = LarchConfigWrite(*state, SampleTime());
    ASSERT_EQ(frame.size(), 90u);
    EXPECT_EQ(S16At(frame, 75), 60);
    EXPECT_EQ(S16At(frame, 83), 9);
  }
  {
    auto state = PresetState(Family::Larch, 69, 4);
    ReplyBytes r = LarchReply(104 + 1, 69);
    r.S16(89, 1).S16(91, 2).S16(93, 30).S16(95, 3).S16(97, 40).S16(99, 4).S16(101, 5).S16(103, 6);
    ASSERT_TRUE(DecodeLarchConfigReply(*state, r).Rejected()) << "105 is not a Larch length";
    ReplyBytes r104 = LarchReply(104, 69);
    // A two-byte value at 103 would need 105 bytes, the length just refused. In the 104-byte block
    // the fourth channel's offset is therefore the single byte 103, while the third still has two.
    r104.S16(89, 1).S16(91, 2).S16(93, 30).S16(95, 3).S16(97, 40).U8(99, 4).U8(100, 0).S16(101, 5).U8(103, 6);
    ASSERT_FALSE(DecodeLarchConfigReply(*state, r104).Rejected());
    EXPECT_EQ(state->AlarmHigh[3], 40);
    EXPECT_EQ(state->AlarmLow[3], 4);
    EXPECT_FLOAT_EQ(state->ChannelOffsets[2], 5.0f);
    EXPECT_FLOAT_EQ(state->ChannelOffsets[3], 6.0f);
  }
}

TEST(LarchBlocks, SeparateUnitTypesAskForTheUnitAndTakeItsReply) {
  auto state = PresetState(Family::Larch, 147, 2);
  const auto result = DecodeLarchConfigReply(*state, LarchReply(100, 147));
  EXPECT_EQ(result.followUp, ReadLarchTemperatureUnit);

  const auto read = LarchUnitReadRequest(*state);
  ASSERT_EQ(read.size(), 20u);
  EXPECT_EQ(read[14], 0x60);
  state->TemperatureUnit = 0;
  const auto write = LarchUnitWriteRequest(*state);
  ASSERT_EQ(write.size(), 21u);
  EXPECT_EQ(write[14], 0x62);
  EXPECT_EQ(write[15], 0);

  ReplyBytes good(22, 0x61);
  good.U8(15, 1).U8(16, 0);
  EXPECT_EQ(DecodeLarchUnitReply(*state, good).refresh, LarchSetupPane);
  EXPECT_EQ(state->ChannelKinds[0], KindFahrenheit);
  EXPECT_EQ(state->ChannelKinds[1], KindFahrenheit);
  EXPECT_EQ(state->UnitText[1], "\xA1\xE3" "F");

  ReplyBytes refused(22, 0x61);
  // Byte 15 at 0 marks a refusal, so the unit 1 in byte 16 must not replace the stored 0, though
  // the pane is refreshed all the same.
  refused.U8(15, 0).U8(16, 1);
  EXPECT_EQ(DecodeLarchUnitReply(*state, refused).refresh, LarchSetupPane);
  EXPECT_EQ(state->TemperatureUnit, 0);
}

TEST(LarchBlocks, NinetyEightBytesOfTypes73To77NeedNoUnitTexts) {
  auto state = PresetState(Family::Larch, 73, 1);
  state->UnitText[0] = "unchanged";
  EXPECT_FALSE(DecodeLarchConfigReply(*state, LarchReply(98, 73)).Rejected());
  EXPECT_EQ(state->UnitText[0], "unchanged");
}

}  // namespace
}  // namespace tarvin::test
