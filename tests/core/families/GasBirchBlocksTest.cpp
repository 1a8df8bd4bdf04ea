/*
 * Decodes configuration replies of gas and birch loggers into a LoggerState, encodes configuration
 * writes from such a state, and checks both by byte position. A test starts from PresetState and
 * either places values at fixed offsets in a ReplyBytes and decodes them, or sets the fields
 * itself. Tests that go both ways must decode first, because the write takes its values from the
 * same state. The preset values matter too: a field that a layout does not carry must still hold
 * its preset afterwards. Reply and write use different offsets for the same value.
 */
#include <gtest/gtest.h>

#include "core/families/birch/BirchConfigBlock.h"
#include "core/families/birch/BirchPane.h"
#include "core/families/gas/GasConfigBlock.h"
#include "core/families/gas/GasPane.h"
#include "core/families/gas/GasSettings.h"
#include "support/BlockFixture.h"

namespace tarvin::test {
namespace {

// Supplies the part the 101-byte tests share, the name at 16 and the type at 40. The decoder picks
// positions and divisors by that type byte, so tests give the same type here and to PresetState.
ReplyBytes Gas101(unsigned type) {
  ReplyBytes r(101);
  r.Text(16, "gas logger").U8(40, static_cast<std::uint8_t>(type));
  return r;
}

TEST(GasBlocks, Layout101CopiesTheSecondThresholdIntoEveryOtherLimit) {
  auto state = PresetState(Family::Gas, 64, 3);
  ReplyBytes r = Gas101(64);
  r.Text(41, "GM-64 AB").Text(49, "V1.02").U8(54, 5).S32(55, 60).S32(59, 1234).S32(63, 40000).U8(67, 3);
  // Both thresholds arrive in tenths and lose their fraction: 455 becomes 45, 1000 becomes 100.
  // The first goes to AlarmHigh[0] alone, the second to the remaining high and low limits.
  r.S32(68, 455).S32(72, 1000);
  ASSERT_FALSE(DecodeGasConfigReply(*state, r).Rejected());
  EXPECT_STREQ(state->LoggerName.data(), "gas logger");
  EXPECT_EQ(std::string(state->ModelText.data(), 8), "GM-64 AB");
  EXPECT_EQ(std::string(state->FirmwareText.data(), 5), "V1.02");
  EXPECT_EQ(state->SamplingInterval, 5);
  EXPECT_EQ(state->LogInterval, 60u);
  EXPECT_EQ(state->LogCount, 1234u);
  EXPECT_EQ(state->LogCapacity, 40000u);
  EXPECT_EQ(state->ManualLogCount, 3);
  EXPECT_EQ(state->AlarmHigh[0], 45);
  for (std::size_t c = 0; c < 4; ++c) {
    if (c > 0) {
      EXPECT_EQ(state->AlarmHigh[c], 100);
    }
    EXPECT_EQ(state->AlarmLow[c], 100);
  }

  // The copies go back as they are.
  const auto frame = GasConfigWrite(*state, SampleTime());
  ASSERT_EQ(frame.size(), 86u);
  EXPECT_EQ(S32At(frame, 53), 45);
  EXPECT_EQ(S32At(frame, 57), 100);
  // Six 16-bit limits follow the two 32-bit ones, at 61, 63, 65, 67, 69 and 71.
  for (std::size_t pos = 61; pos < 73; pos += 2) EXPECT_EQ(S16At(frame, pos), 100);
}

// Here the model text has six characters instead of eight, and firmware, sampling interval and
// threshold move with it: the interval sits at 53 rather than 54, the threshold at 71 rather than
// 72. The one threshold of 1000 is divided by 10 for the first two channels, giving 100, and by
// 1000 for the next two, giving 1.
TEST(GasBlocks, ShiftedLayout101DividesTheUpperThresholdsByThousand) {
  auto state = PresetState(Family::Gas, 70, 3);
  ReplyBytes r = Gas101(70);
  r.Text(41, "GM-70 ").Text(47, "V2.00").U8(53, 7).S32(71, 1000);
  ASSERT_FALSE(DecodeGasConfigReply(*state, r).Rejected());
  EXPECT_EQ(state->SamplingInterval, 7);
  EXPECT_EQ(std::string(state->FirmwareText.data(), 5), "V2.00");
  EXPECT_EQ(state->AlarmLow[0], 100);
  EXPECT_EQ(state->AlarmHigh[1], 100);
  EXPECT_EQ(state->AlarmLow[1], 100);
  EXPECT_EQ(state->AlarmHigh[2], 1);
  EXPECT_EQ(state->AlarmLow[2], 1);
  EXPECT_EQ(state->AlarmHigh[3], 1);
  EXPECT_EQ(state->AlarmLow[3], 1);
}

// The raw first offset is 0xFA, or 250. Type 65 divides it by 100, types 64 and 129 by 10, and
// type 66 by 1000. The second offset keeps a divisor of 10 whatever the type, so -15 gives -1.5.
TEST(GasBlocks, Layout101FirstOffsetDivisorFollowsTheType) {
  const struct {
    unsigned type;
    float first;
  } cases[] = {{65, 2.5f}, {64, 25.0f}, {129, 25.0f}, {66, 0.25f}};
  for (const auto& c : cases) {
    auto state = PresetState(Family::Gas, c.type, 3);
    ReplyBytes r = Gas101(c.type);
    r.U8(88, 0xFA).S16(90, -15);
    ASSERT_FALSE(DecodeGasConfigReply(*state, r).Rejected());
    EXPECT_FLOAT_EQ(state->ChannelOffsets[0], c.first) << c.type;
    EXPECT_FLOAT_EQ(state->ChannelOffsets[1], -1.5f) << c.type;
  }
  // Other types do not carry offsets: the earlier ones stay and are sent again.
  auto state = PresetState(Family::Gas, 98, 4);
  // The preset 0.5 survives the decode although byte 88 is filled, and the write sends it in
  // tenths as 5.
  ASSERT_FALSE(DecodeGasConfigReply(*state, Gas101(98).U8(88, 0xFA)).Rejected());
  EXPECT_FLOAT_EQ(state->ChannelOffsets[0], 0.5f);
  EXPECT_EQ(S16At(GasConfigWrite(*state, SampleTime()), 73), 5);
}

// The flag byte 0x0D has bits 0, 2 and 3 set, matching the three fields that read 1; bit 1 is
// clear, matching SwitchB. The write must build the same byte again from the four separate fields.
TEST(GasBlocks, FlagByteOfTypes102And103RoundTrips) {
  auto state = PresetState(Family::Gas, 102, 1);
  ReplyBytes r(100);
  r.U8(40, 102).U8(54, 2).S32(55, 30).U8(59, 0x0D).S32(60, 11).S32(64, 22).S32(68, -5).S32(72, -9).S16(76, 300);
  r.S16(88, 15);
  ASSERT_FALSE(DecodeGasConfigReply(*state, r).Rejected());
  EXPECT_EQ(state->AlarmEnabled, 1);
  EXPECT_EQ(GasSettings::Of(*state).SwitchB, 0);
  EXPECT_EQ(GasSettings::Of(*state).SwitchA, 1);
  EXPECT_EQ(state->StopWhenFull, 1);
  EXPECT_EQ(state->LogCount, 11u);
  EXPECT_EQ(state->LogCapacity, 22u);
  EXPECT_EQ(state->AlarmHigh[0], -5);
  EXPECT_EQ(state->AlarmLow[0], -9);
  EXPECT_EQ(state->AlarmHigh[1], 300);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[0], 1.5f);

  // The flag byte at 53 pushes what follows back by one: the first limit starts at 54, the first
  // offset at 74, and the frame has 87 bytes instead of 86.
  const auto frame = GasConfigWrite(*state, SampleTime());
  ASSERT_EQ(frame.size(), 87u);
  EXPECT_TRUE(IsSealed(frame));
  EXPECT_EQ(frame[48], 2);
  EXPECT_EQ(S32At(frame, 49), 30);
  EXPECT_EQ(frame[53], 0x0D);
  EXPECT_EQ(S32At(frame, 54), -5);
  EXPECT_EQ(S16At(frame, 62), 300);
  EXPECT_EQ(S16At(frame, 74), 15);
}

// The raw offset 125 reads as 1.25 for type 98 but as 12.5 for type 57, which counts in tenths.
TEST(GasBlocks, Layout100OffsetsAreHundredthsExceptType57) {
  for (unsigned type : {98u, 57u}) {
    auto state = PresetState(Family::Gas, type, 4);
    ReplyBytes r(100);
    r.U8(40, static_cast<std::uint8_t>(type)).S32(59, 5).S32(63, 6).S32(67, 250).S16(87, 125);
    ASSERT_FALSE(DecodeGasConfigReply(*state, r).Rejected());
    EXPECT_EQ(state->LogCount, 5u);
    EXPECT_EQ(state->AlarmHigh[0], 250);
    EXPECT_FLOAT_EQ(state->ChannelOffsets[0], type == 57 ? 12.5f : 1.25f);
  }
}

TEST(GasBlocks, TemperatureTypesSetTheUnitTextsAgain) {
  auto state = PresetState(Family::Gas, 114, 2);
  // The kinds are set before the decode because the unit texts are derived from them.
  state->ChannelKinds = {KindFahrenheit, KindKilolux};
  ReplyBytes r(101);
  r.U8(40, 114).U8(59, 1).U8(60, 0).S32(61, 7).S32(65, 8).S32(69, 40).S32(73, -10).S16(89, -25);
  ASSERT_FALSE(DecodeGasConfigReply(*state, r).Rejected());
  EXPECT_EQ(state->AlarmEnabled, 1);
  EXPECT_EQ(state->TemperatureUnit, 0);
  EXPECT_EQ(state->AlarmHigh[0], 40);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[0], -2.5f);
  // The literal is in two pieces because a hex escape takes every hex digit after it, so an F
  // written directly behind would become part of the escape.
  EXPECT_EQ(state->UnitText[0], "\xA1\xE3" "F");
  EXPECT_EQ(state->UnitText[1], "Klux");

  // Alarm switch and temperature unit take a byte each here, so limits start at 55 and offsets at
  // 75.
  const auto frame = GasConfigWrite(*state, SampleTime());
  ASSERT_EQ(frame.size(), 88u);
  EXPECT_EQ(frame[53], 1);
  EXPECT_EQ(frame[54], 0);
  EXPECT_EQ(S32At(frame, 55), 40);
  EXPECT_EQ(S16At(frame, 75), -25);
}

// The first channel's limits are in hundredths, 1250 for 12.5 and -350 for -3.5; the others are in
// tenths, 805 for 80.5. The reply holds the first pair as 32-bit numbers, while the write packs
// them into 16 bits at 62 and 64.
TEST(GasBlocks, RealValuedLimitsOfTypes133And134) {
  auto state = PresetState(Family::Gas, 133, 2);
  ReplyBytes r(96);
  r.U8(40, 133).Text(41, "GR-133").U8(52, 1).U8(53, 4).S32(54, 60).S32(58, 3600).U8(62, 1).S32(63, 9);
  r.S32(67, 10).U8(71, 1).U8(72, 1).U8(73, 42).S32(74, 1250).S32(78, -350).S16(82, 805).S16(84, 105);
  r.S16(86, 20).S16(88, -20).S16(90, 12).S16(92, -12).S16(94, 3);
  ASSERT_FALSE(DecodeGasConfigReply(*state, r).Rejected());
  EXPECT_EQ(GasSettings::Of(*state).AuxInterval, 3600u);
  EXPECT_EQ(GasSettings::Of(*state).StartupValue, 42);
  EXPECT_FLOAT_EQ(GasSettings::Of(*state).AlarmHighValue[0], 12.5f);
  EXPECT_FLOAT_EQ(GasSettings::Of(*state).AlarmLowValue[0], -3.5f);
  EXPECT_FLOAT_EQ(GasSettings::Of(*state).AlarmHighValue[1], 80.5f);
  EXPECT_FLOAT_EQ(GasSettings::Of(*state).AlarmLowValue[2], -2.0f);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[2], 0.3f);
  EXPECT_EQ(state->AlarmHigh[0], 77) << "whole-number limits are not written by this layout";

  const auto frame = GasConfigWrite(*state, SampleTime());
  ASSERT_EQ(frame.size(), 85u);
  EXPECT_EQ(frame[48], 1);
  EXPECT_EQ(frame[49], 4);
  EXPECT_EQ(S32At(frame, 54), 3600);
  EXPECT_EQ(frame[61], 42);
  EXPECT_EQ(S16At(frame, 62), 1250);
  EXPECT_EQ(S16At(frame, 64), -350);
  EXPECT_EQ(S16At(frame, 66), 805);
  EXPECT_EQ(S16At(frame, 72), -20);
  EXPECT_EQ(S16At(frame, 78), 3);
}

// Five high and low pairs run from 53, four bytes a pair, and five offsets from 73. The first pair
// is sent in tenths, 50 as 500; the fourth high limit in thousandths, 3 as 3000. Offsets change
// from tenths to thousandths at the third, so 0.25 is sent as 250.
TEST(GasBlocks, ShiftedTypesWriteTheirOwnLimitScales) {
  auto state = PresetState(Family::Gas, 70, 3);
  state->AlarmHigh = {50, 40, 302, 3, 4};
  state->AlarmLow = {-5, -4, -102, -3, -4};
  state->ChannelOffsets = {1.5f, -0.5f, 0.25f, 0.002f, -0.003f};
  const auto frame = GasConfigWrite(*state, SampleTime());
  ASSERT_EQ(frame.size(), 88u);
  EXPECT_TRUE(IsSealed(frame));
  EXPECT_EQ(S16At(frame, 53), 500);
  EXPECT_EQ(S16At(frame, 55), -50);
  EXPECT_EQ(S16At(frame, 61), 302);
  EXPECT_EQ(static_cast<std::uint16_t>(S16At(frame, 63)), static_cast<std::uint16_t>(-102000 & 0xFFFF));
  EXPECT_EQ(S16At(frame, 65), 3000);
  EXPECT_EQ(S16At(frame, 71), -4000);
  EXPECT_EQ(S16At(frame, 73), 15);
  EXPECT_EQ(S16At(frame, 75), -5);
  EXPECT_EQ(S16At(frame, 77), 250);
  EXPECT_EQ(S16At(frame, 79), 2);
  EXPECT_EQ(S16At(frame, 81), -3);
}

// The time takes seven bytes from 16, and the name has the 24 bytes from 23 up to the type at 47.
TEST(GasBlocks, WriteHeadCarriesTimeNameAndType) {
  auto state = PresetState(Family::Gas, 200, 1);
  const auto frame = GasConfigWrite(*state, SampleTime());
  ASSERT_EQ(frame.size(), 78u);
  EXPECT_TRUE(IsSealed(frame));
  const std::vector<std::uint8_t> time(frame.begin() + 16, frame.begin() + 23);
  EXPECT_EQ(time, (std::vector<std::uint8_t>{0x30, 0x20, 0x10, 0x15, 0x03, 0x20, 0x24}));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&frame[23]), 6), "before");
  EXPECT_EQ(frame[47], 200);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&frame[4]), 10), "1234567890");
}

// The factor is 10, 100 or 1000, and the fraction is cut: 1.25 in tenths is 12.5, sent as 12. Type
// 99 sends no offsets, so its frame is eight bytes shorter and its last column is not compared.
TEST(GasBlocks, WriteLengthAndFirstOffsetFactorByType) {
  const struct {
    unsigned type;
    std::size_t length;
    std::int16_t first;
  } cases[] = {{57, 86, 12}, {128, 86, 125}, {65, 86, 125}, {66, 86, 1250}, {101, 86, 12}, {99, 78, 0}};
  for (const auto& c : cases) {
    auto state = PresetState(Family::Gas, c.type, 1);
    state->ChannelOffsets[0] = 1.25f;
    const auto frame = GasConfigWrite(*state, SampleTime());
    ASSERT_EQ(frame.size(), c.length) << c.type;
    if (c.length == 86) {
      EXPECT_EQ(S16At(frame, 73), c.first) << c.type;
    }
  }
}

TEST(BirchBlocks, Birch98DecodesAndWritesTheLongBlock) {
  auto state = PresetState(Family::Birch, 21, 3);
  ReplyBytes r(98);
  r.Text(16, "birch").U8(40, 21).Text(41, "BR-21 ").Text(47, "V3.10").U8(52, 2).U8(53, 1).U8(54, 10).S32(55, 120);
  r.U8(59, 1).U8(60, 1).U8(61, 1).S32(62, 600).S32(66, 15).S32(70, 120000).U8(74, 1).U8(75, 1).U8(76, 1);
  r.S32(77, 400).S32(81, -100).S16(85, 90).S16(87, 10).S16(89, 29).S16(91, -29);
  const auto result = DecodeBirchConfigReply(*state, r);
  ASSERT_FALSE(result.Rejected());
  // Besides filling the state, a decode names the pane to refresh and the read to start next.
  EXPECT_EQ(result.refresh, BirchSetupPane);
  EXPECT_EQ(result.followUp, StartBirchChannelRead);
  EXPECT_EQ(state->LastModeSent, 2);
  EXPECT_EQ(state->BatteryLow, 1);
  EXPECT_EQ(state->StartDelay, 600u);
  // The reply has 120000 at 70, yet the state must hold 10000.
  EXPECT_EQ(state->LogCapacity, 10000u);
  EXPECT_EQ(state->DisplayOff, 1);
  EXPECT_EQ(state->AlarmHigh[0], 400);
  EXPECT_EQ(state->AlarmLow[1], 10);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[0], 29.0f);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[1], -29.0f);

  // The decoder keeps birch offsets undivided, 29 as 29.0. These fractions show that the write
  // does not scale either and cuts toward zero, 2.9 to 2 and -2.9 to -2.
  state->ChannelOffsets[0] = 2.9f;
  state->ChannelOffsets[1] = -2.9f;
  const auto frame = BirchConfigWrite(*state, SampleTime());
  ASSERT_EQ(frame.size(), 84u);
  EXPECT_TRUE(IsSealed(frame));
  EXPECT_EQ(frame[48], 10);
  EXPECT_EQ(S32At(frame, 49), 120);
  EXPECT_EQ(frame[53], 1);
  EXPECT_EQ(S32At(frame, 56), 600);
  EXPECT_EQ(frame[62], 1);
  EXPECT_EQ(S32At(frame, 63), 400);
  EXPECT_EQ(S32At(frame, 67), -100);
  EXPECT_EQ(S16At(frame, 71), 90);
  EXPECT_EQ(S16At(frame, 75), 2);
  EXPECT_EQ(S16At(frame, 77), -2);
}

// The length of the reply picks the layout here, not the family: with 100 bytes the first high
// limit is read at 67, as for gas loggers.
TEST(BirchBlocks, HundredByteReplyIsTheGasLayoutOnTheGasPane) {
  auto state = PresetState(Family::Birch, 21, 3);
  const auto result = DecodeBirchConfigReply(*state, ReplyBytes(100).U8(40, 21).S32(67, 33));
  EXPECT_EQ(result.refresh, GasSetupPane);
  EXPECT_EQ(state->AlarmHigh[0], 33);
}

}  // namespace
}  // namespace tarvin::test
