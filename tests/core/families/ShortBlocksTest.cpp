/*
 * Feeds hand-built configuration replies to the decoders of several logger families and checks
 * what lands in the logger state, then encodes that state and checks the write frame at fixed byte
 * positions. The state links the two halves: a decoder fills it, the test may edit it and the
 * writer reads it, so later expectations depend on earlier calls in the same scope. Fields that a
 * reply does not carry keep their preset values, which is why 9, 99, "before" or "keep" turn up
 * without being set here. Positions count from the start of the whole reply or frame, and channel
 * offsets travel as signed tenths.
 */
#include <gtest/gtest.h>

#include "core/families/alder/AlderConfigBlock.h"
#include "core/families/alder/AlderPane.h"
#include "core/families/alder/AlderSettings.h"
#include "core/families/cedar_duo/CedarDuoConfigBlock.h"
#include "core/families/cedar_octo/CedarOctoConfigBlock.h"
#include "core/families/juniper/JuniperConfigBlock.h"
#include "core/families/juniper/JuniperSettings.h"
#include "core/families/rowan/RowanConfigBlock.h"
#include "core/families/rowan/RowanPane.h"
#include "core/families/spruce/SpruceConfigBlock.h"
#include "core/families/spruce/SprucePane.h"
#include "support/BlockFixture.h"

namespace tarvin::test {
namespace {

TEST(SpruceBlocks, CapacityDivisorFollowsTheTypeAndReadGoesOnWithTheInterval) {
  // Both types get the same raw capacity of 80 at byte 55. Type 13 divides it by 8 and gets 10;
  // type 1 divides it by 6 and gets 13, with the remainder dropped.
  for (unsigned type : {13u, 1u}) {
    auto state = PresetState(Family::Spruce, type, 2);
    ReplyBytes r(76);
    r.Text(16, "spruce").U8(40, static_cast<std::uint8_t>(type)).Text(41, "SP-001").S32(47, 300).S32(51, 12);
    r.S32(55, 80).S16(59, -15).S16(61, 25).S16(63, 0).U8(65, 1).U8(66, 2).S32(67, 170000);
    const auto result = DecodeSpruceConfigReply(*state, r);
    // The decoder names the next read instead of sending it. The sampling interval arrives in that
    // second reply, so setup is not complete after this block.
    EXPECT_EQ(result.followUp, ReadSpruceRefreshInterval);
    EXPECT_EQ(state->LogCapacity, type == 13 ? 10u : 13u);
    EXPECT_EQ(state->LogInterval, 300u);
    EXPECT_FLOAT_EQ(state->ChannelOffsets[0], -1.5f);
    EXPECT_EQ(state->StartMode, 2);
    // With start mode 2 the parameter is a clock time written as the decimal digits hhmmss, so
    // 170000 means 17:00:00. It is a number of that shape, not a count of seconds.
    EXPECT_EQ(state->StartParameter, 170000u);
    EXPECT_EQ(state->SamplingInterval, 9) << "the block carries no sampling interval";
  }
}

TEST(SpruceBlocks, SpruceBTakesOnlySeventySixBytes) {
  auto state = PresetState(Family::SpruceB, 37, 3);
  // The length alone decides here, as both replies carry no content. At 76 bytes SpruceB ends
  // without a further read, unlike Spruce, which asks for the refresh interval after the same
  // length.
  EXPECT_EQ(DecodeSpruceConfigReply(*state, ReplyBytes(76)).followUp, nullptr);
  const auto refused = DecodeSpruceConfigReply(*state, ReplyBytes(77));
  EXPECT_EQ(refused.message, "Communication error, code 01.");
}

TEST(SpruceBlocks, RefreshIntervalReplyAndWrite) {
  auto state = PresetState(Family::Spruce, 1, 2);
  ReplyBytes good(25, 0x60);
  // Byte 15 tells whether the logger accepted the request and byte 16 carries the interval. The
  // refused reply below holds 99 there, which must not replace the 30 stored by this one.
  good.U8(15, 1).U8(16, 30);
  EXPECT_EQ(DecodeSpruceRefreshIntervalReply(*state, good).refresh, SpruceSetupPane);
  EXPECT_EQ(state->SamplingInterval, 30);
  ReplyBytes refused(25, 0x60);
  refused.U8(15, 0).U8(16, 99);
  EXPECT_FALSE(DecodeSpruceRefreshIntervalReply(*state, refused).refresh.has_value());
  EXPECT_EQ(state->SamplingInterval, 30);

  // These values are chosen to show how the writer narrows them. The limits shrink to their low
  // byte, so -20 becomes 0xEC and 300 becomes 44. The offset -0.35 is -3.5 tenths and is sent as
  // -3, because the half tenth is dropped.
  state->AlarmHigh[0] = -20;
  state->AlarmLow[0] = 300;
  state->ChannelOffsets[1] = -0.35f;
  state->StartMode = 1;
  state->StartParameter = 3600;
  const auto frame = SpruceConfigWrite(*state);
  ASSERT_EQ(frame.size(), 65u);
  EXPECT_TRUE(IsSealed(frame));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&frame[16]), 6), "before");
  EXPECT_EQ(S32At(frame, 40), 99);
  EXPECT_EQ(S16At(frame, 46), -3);
  EXPECT_EQ(frame[51], 0xEC);
  EXPECT_EQ(frame[52], 300 & 0xFF);
  // The start mode takes one byte and its 32-bit parameter follows directly at 56, so moving one
  // moves the other.
  EXPECT_EQ(frame[55], 1);
  EXPECT_EQ(S32At(frame, 56), 3600);
}

TEST(JuniperBlocks, OffsetTravelsTwice) {
  auto state = PresetState(Family::Juniper, 23, 1);
  ReplyBytes r(79);
  // Unlike the Spruce capacity, the 32000 at byte 61 is stored undivided. The 12 at byte 65 is in
  // tenths and becomes 1.2 degrees or units of the channel.
  r.U8(40, 23).U8(52, 2).S32(53, 60).S32(57, 1).S32(61, 32000).S16(65, 12).U8(67, 50).U8(68, 1).U8(69, 1);
  r.S32(70, 120);
  ASSERT_FALSE(DecodeJuniperConfigReply(*state, r).Rejected());
  EXPECT_EQ(JuniperSettings::Of(*state).FireRate, 50);
  EXPECT_EQ(state->LogCapacity, 32000u);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[0], 1.2f);

  state->ChannelOffsets[0] = -2.5f;
  const auto frame = JuniperConfigWrite(*state);
  ASSERT_EQ(frame.size(), 61u);
  EXPECT_TRUE(IsSealed(frame));
  // -2.5 is sent as -25, which is 0xFFE7 in 16 bits, low byte first: 0xE7 and then 0xFF. The same
  // pair must appear again at 49, with the fire rate at 47 between the two copies.
  EXPECT_EQ(frame[45], 0xE7);
  EXPECT_EQ(frame[46], 0xFF);
  EXPECT_EQ(frame[49], 0xE7);
  EXPECT_EQ(frame[50], 0xFF);
  EXPECT_EQ(frame[47], 50);
  EXPECT_EQ(S32At(frame, 52), 120);
}

TEST(RowanBlocks, WriteAlwaysSendsUnitOne) {
  auto state = PresetState(Family::Rowan, 22, 1);
  ReplyBytes r(71);
  // The raw capacity 1000 is divided by 10 for this family, which gives 100.
  r.U8(40, 22).S32(47, 10).S32(51, 4).S32(55, 1000).S16(59, -30);
  ASSERT_FALSE(DecodeRowanConfigReply(*state, r).Rejected());
  EXPECT_EQ(state->LogCapacity, 100u);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[0], -3.0f);
  // Zero is set on purpose to differ from what is sent. The writer puts 1 in the frame and also
  // stores it in the state, so encoding a Rowan block changes its argument and a caller cannot
  // treat it as read-only.
  state->TemperatureUnit = 0;
  const auto frame = RowanConfigWrite(*state);
  ASSERT_EQ(frame.size(), 56u);
  EXPECT_TRUE(IsSealed(frame));
  EXPECT_EQ(frame[50], 1);
  EXPECT_EQ(state->TemperatureUnit, 1);
  EXPECT_EQ(S16At(frame, 44), -30);
}

ReplyBytes AlderReply(std::size_t length, unsigned type = 13) {
  // The type byte at 40 stays 13 by default even where a test presets its state with type 2 or 1.
  // The model chosen in those blocks therefore follows the type held in the state, not this byte.
  ReplyBytes r(length);
  r.Text(16, "alder").U8(40, static_cast<std::uint8_t>(type));
  return r;
}

TEST(AlderBlocks, ModelBlocksAreChosenByLengthsAndType) {
  {
    auto state = PresetState(Family::Alder, 2, 1);
    // The length of the earlier identification reply is an input to the choice as well, so it has
    // to be set before the decoder runs. With 47 here, type 2 and a 72-byte reply, the block is
    // read as model 10.
    state->IdentReplyLength = 47;
    ReplyBytes r = AlderReply(72);
    r.U8(47, 4).S32(48, 60).S32(52, 3).S32(56, 500).S16(60, 11).U8(66, 1);
    EXPECT_EQ(DecodeAlderConfigReply(*state, r).refresh, AlderSetupPane);
    EXPECT_EQ(AlderSettings::Of(*state).Model, 10);
    EXPECT_EQ(state->SamplingInterval, 4);
    // The raw 500 is divided by 10 for this model; the model 50 block further down divides by 8,
    // so 800 gives 100.
    EXPECT_EQ(state->LogCapacity, 50u);
    EXPECT_FLOAT_EQ(state->ChannelOffsets[0], 1.1f);
    const auto frame = AlderConfigWrite(*state, SampleTime());
    ASSERT_EQ(frame.size(), 57u);
    EXPECT_TRUE(IsSealed(frame));
    EXPECT_EQ(frame[40], 4);
    EXPECT_EQ(S32At(frame, 41), 60);
    EXPECT_EQ(S16At(frame, 45), 11);
    EXPECT_EQ(frame[51], 1);
  }
  {
    // The same reply from a type-1 logger is the generic block.
    auto state = PresetState(Family::Alder, 1, 3);
    state->IdentReplyLength = 47;
    // A model is planted beforehand so that the test can tell "left alone" from "set": the generic
    // block must not touch it. Byte 47 starts the 32-bit log interval here, while in the model 10
    // block it is the one-byte sampling interval.
    AlderSettings::Of(*state).Model = 40;
    ASSERT_FALSE(DecodeAlderConfigReply(*state, AlderReply(72).S32(47, 77)).Rejected());
    EXPECT_EQ(AlderSettings::Of(*state).Model, 40);
    EXPECT_EQ(AlderSettings::Of(*state).SamplingInBlock, 1);
    EXPECT_EQ(state->LogInterval, 77u);
  }
  {
    auto state = PresetState(Family::Alder, 13, 3);
    state->IdentReplyLength = 47;
    ReplyBytes r = AlderReply(101);
    r.U8(47, 5).S32(48, 30).U8(66, 0).U8(67, 2).S32(68, 83000);
    ASSERT_FALSE(DecodeAlderConfigReply(*state, r).Rejected());
    EXPECT_EQ(AlderSettings::Of(*state).Model, 40);
    EXPECT_EQ(state->StartParameter, 83000u);
    const auto frame = AlderConfigWrite(*state, SampleTime());
    // The frame is five bytes longer than the 57 of model 10, which matches the start mode byte at
    // 52 and the four-byte parameter at 53.
    ASSERT_EQ(frame.size(), 62u);
    EXPECT_EQ(frame[52], 2);
    EXPECT_EQ(S32At(frame, 53), 83000);
  }
  {
    auto state = PresetState(Family::Alder, 13, 3);
    state->IdentReplyLength = 47;
    ASSERT_FALSE(DecodeAlderConfigReply(*state, AlderReply(71).S32(47, 15).U8(65, 1)).Rejected());
    EXPECT_EQ(AlderSettings::Of(*state).Model, 30);
    // This block has no sampling interval, and the cleared flag records that. The log interval
    // therefore starts at 40 in the frame instead of 41, and the frame is one byte shorter than
    // that of model 40.
    EXPECT_EQ(AlderSettings::Of(*state).SamplingInBlock, 0);
    EXPECT_EQ(state->LogInterval, 15u);
    const auto frame = AlderConfigWrite(*state, SampleTime());
    ASSERT_EQ(frame.size(), 61u);
    EXPECT_EQ(S32At(frame, 40), 15);
    EXPECT_EQ(frame[50], 1);
  }
  {
    auto state = PresetState(Family::Alder, 2, 1);
    // The shorter identification reply leads to model 50, whose write frame has its own compact
    // layout: 32 bytes in all, with the log interval at 23.
    state->IdentReplyLength = 22;
    ASSERT_FALSE(DecodeAlderConfigReply(*state, AlderReply(64).S32(47, 20).S32(55, 800)).Rejected());
    EXPECT_EQ(AlderSettings::Of(*state).Model, 50);
    EXPECT_EQ(state->LogCapacity, 100u);
    EXPECT_EQ(state->TemperatureUnit, 1);
    const auto frame = AlderConfigWrite(*state, SampleTime());
    ASSERT_EQ(frame.size(), 32u);
    EXPECT_TRUE(IsSealed(frame));
    EXPECT_EQ(frame[16], 0x30);
    EXPECT_EQ(S32At(frame, 23), 20);
  }
}

TEST(AlderBlocks, AlderBRepliesTurnTheConnectionIntoFamilySix) {
  auto state = PresetState(Family::Alder, 25, 1);
  state->IdentReplyLength = 47;
  AlderSettings::Of(*state).Model = 20;
  ReplyBytes r = AlderReply(74, 25);
  r.Text(41, "AB-25-XY").U8(49, 6).S32(50, 90).S32(58, 700).S16(62, -4).U8(68, 0);
  ASSERT_FALSE(DecodeAlderConfigReply(*state, r).Rejected());
  // The family changes while decoding, so code that looked at the family before the call must look
  // again afterwards. The second reply below is decoded with the state already switched.
  EXPECT_EQ(state->LoggerFamily, Family::AlderB);
  EXPECT_EQ(AlderSettings::Of(*state).Family6Reply100, 0);
  EXPECT_EQ(AlderSettings::Of(*state).SamplingInBlock, 1);
  EXPECT_EQ(state->SamplingInterval, 6);
  EXPECT_EQ(state->LogCapacity, 70u);
  EXPECT_EQ(std::string(state->ModelText.data(), 8), "AB-25-XY");
  EXPECT_EQ(AlderSettings::Of(*state).Model, 20) << "the model of the last model-specific block stays";

  // A 100-byte reply sets the flag that the 74-byte reply left at 0, and it reads the start mode
  // from byte 66.
  ASSERT_FALSE(DecodeAlderConfigReply(*state, AlderReply(100, 25).U8(66, 1)).Rejected());
  EXPECT_EQ(AlderSettings::Of(*state).Family6Reply100, 1);
  EXPECT_EQ(state->StartMode, 1);

  // With no model block read, the generic write follows the flags.
  AlderSettings::Of(*state).Model = 0;
  AlderSettings::Of(*state).SamplingInBlock = 1;
  const auto frame = AlderConfigWrite(*state, SampleTime());
  ASSERT_EQ(frame.size(), 57u) << "AlderB: sampling, interval, offsets, unit";
  state->LoggerFamily = Family::Alder;
  AlderSettings::Of(*state).SamplingInBlock = 0;
  // The size follows from the flags: leaving out the sampling byte and adding five bytes of start
  // mode and parameter turns 57 into 57 - 1 + 5 = 61.
  EXPECT_EQ(AlderConfigWrite(*state, SampleTime()).size(), 61u) << "Alder: interval, offsets, unit, start";
}

TEST(AlderBlocks, RowanTypeGoesToTheRowanPaneAnd76BytesChangeNothing) {
  auto state = PresetState(Family::Alder, 22, 1);
  state->IdentReplyLength = 47;
  EXPECT_EQ(DecodeAlderConfigReply(*state, AlderReply(71)).refresh, RowanSetupPane);

  auto untouched = PresetState(Family::Alder, 13, 1);
  const std::string before = Fingerprint(*untouched);
  // The 5 at byte 47 would show up in the state if this length were decoded. The reply is neither
  // rejected nor followed by a pane refresh, so the unchanged fingerprint is the evidence that it
  // was ignored.
  const auto result = DecodeAlderConfigReply(*untouched, AlderReply(76).S32(47, 5));
  EXPECT_FALSE(result.refresh.has_value());
  EXPECT_FALSE(result.Rejected());
  EXPECT_EQ(Fingerprint(*untouched), before);
}

TEST(CedarDuoBlocks, NamesUpToTheirZeroByteAndPaddedOnWriting) {
  auto state = PresetState(Family::CedarDuo, 39, 2);
  ReplyBytes r(115);
  r.Text(16, "duo").Text(41, "CD-39-AB").U8(49, 3).S32(50, 60).S32(58, 990).S16(62, 7).U8(68, 1).U8(69, 1).S32(70, 90);
  // The name fields are 16 bytes each, at 78 and 94. The first is filled completely and has no
  // zero byte, so the decoder must stop at the field's end or it would run on into "Room".
  r.Text(78, "0123456789ABCDEF").Text(94, "Room");
  ASSERT_FALSE(DecodeCedarDuoConfigReply(*state, r).Rejected());
  EXPECT_EQ(state->ChannelNames[0], "0123456789ABCDEF");
  EXPECT_EQ(state->ChannelNames[1], "Room");
  EXPECT_EQ(state->LogCapacity, 99u);

  state->ChannelNames[0] = "Abc";
  state->AlarmHigh[1] = 300;
  const auto frame = CedarDuoConfigWrite(*state);
  ASSERT_EQ(frame.size(), 106u);
  EXPECT_TRUE(IsSealed(frame));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&frame[16]), 8), "CD-39-AB");
  // The explicit length 4 keeps the zero byte in the expected string; without it the comparison
  // would cover three characters and miss the padding.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&frame[24]), 4), std::string("duo\0", 4));
  EXPECT_EQ(frame[48], 3);
  EXPECT_EQ(S16At(frame, 53), 7);
  EXPECT_EQ(frame[60], 1);
  EXPECT_EQ(frame[67], 300 & 0xFF);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&frame[69]), 3), "Abc");
  // "Abc" takes 69 to 71, and the rest of its 16-byte field, 72 to 84, must be zero so that no old
  // bytes reach the logger.
  for (std::size_t pos = 72; pos < 85; ++pos) EXPECT_EQ(frame[pos], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&frame[85]), 4), "Room");
}

TEST(CedarOctoBlocks, ThreeReplyLayouts) {
  const struct {
    std::size_t length;
    std::size_t sampling;
    std::size_t offsets;
    std::size_t names;
  } cases[] = {{121, 54, 100, 0}, {217, 54, 68, 84}, {218, 55, 69, 85}};
  for (const auto& c : cases) {
    auto state = PresetState(Family::CedarOcto, 81, 8);
    ReplyBytes r(c.length);
    // The order of the setters matters: in the two shorter layouts the sampling interval also lies
    // at 54 and overwrites the 1 written just before. In the longest layout that 1 stays and the
    // interval goes to 55.
    r.U8(40, 81).U8(54, 1).U8(c.sampling, 2).S32(c.sampling + 1, 60).S32(c.sampling + 9, 4000);
    for (std::size_t ch = 0; ch < 8; ++ch) r.S16(c.offsets + 2 * ch, static_cast<std::int16_t>(ch + 1));
    if (c.names != 0) r.Text(c.names + 16 * 7, "Tank8");
    ASSERT_FALSE(DecodeCedarOctoConfigReply(*state, r).Rejected()) << c.length;
    EXPECT_EQ(state->SamplingInterval, 2) << c.length;
    EXPECT_EQ(state->LogCapacity, 4000u) << c.length;
    // The last channel is checked because a wrong start or step between channels would show there:
    // it holds 8 tenths.
    EXPECT_FLOAT_EQ(state->ChannelOffsets[7], 0.8f) << c.length;
    EXPECT_EQ(state->ChannelNames[7], c.names != 0 ? "Tank8" : "keep") << c.length;
  }
}

TEST(CedarOctoBlocks, FixedLimitTypesIgnoreTheStoredLimits) {
  auto state = PresetState(Family::CedarOcto, 80, 8);
  state->ChannelOffsets[7] = -1.0f;
  const auto frame = CedarOctoConfigWrite(*state, SampleTime());
  ASSERT_EQ(frame.size(), 106u);
  EXPECT_TRUE(IsSealed(frame));
  for (std::size_t c = 0; c < 8; ++c) {
    // Four bytes per channel hold two 16-bit limits. This type sends 100 and 0, except for the
    // second channel, which gets 0 and 0. The table ends at 53 + 4 * 8 = 85, and the offset of
    // channel 8 follows at 85 + 14 = 99.
    EXPECT_EQ(S16At(frame, 53 + 4 * c), c == 1 ? 0 : 100) << c;
    EXPECT_EQ(S16At(frame, 55 + 4 * c), 0) << c;
  }
  EXPECT_EQ(S16At(frame, 99), -10);

  auto named = PresetState(Family::CedarOcto, 81, 8);
  named->TemperatureUnit = 1;
  const auto withUnit = CedarOctoConfigWrite(*named, SampleTime());
  ASSERT_EQ(withUnit.size(), 203u);
  EXPECT_EQ(withUnit[48], 1);
  EXPECT_EQ(withUnit[49], 9);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&withUnit[70]), 4), "keep");
  // Type 50 has no unit byte, so everything from 48 on moves down by one: the sampling interval
  // goes from 49 to 48, the names from 70 to 69, and the frame from 203 to 202 bytes.
  named->DeviceTypeCode = 50;
  const auto plain = CedarOctoConfigWrite(*named, SampleTime());
  ASSERT_EQ(plain.size(), 202u);
  EXPECT_EQ(plain[48], 9);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&plain[69 + 16 * 7]), 4), "keep");
}

}  // namespace
}  // namespace tarvin::test
