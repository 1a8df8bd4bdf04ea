/*
 * Drives the config decoders and writers of the logger families with replies of refused lengths,
 * filler bytes and out-of-range edits. The first two tests walk reply lengths against a preset
 * state and compare its Fingerprint, so a refused reply that changed a field along the way would
 * show up. Lengths that are accepted are checked just for not being rejected; what they decode to
 * is not looked at here. The last two tests look at field widths: names that fill their field on
 * reading, and numbers or names too large for their field on writing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "core/families/alder/AlderConfigBlock.h"
#include "core/families/birch/BirchConfigBlock.h"
#include "core/families/cedar_duo/CedarDuoConfigBlock.h"
#include "core/families/cedar_octo/CedarOctoConfigBlock.h"
#include "core/families/gas/GasConfigBlock.h"
#include "core/families/juniper/JuniperConfigBlock.h"
#include "core/families/larch/LarchConfigBlock.h"
#include "core/families/rowan/RowanConfigBlock.h"
#include "core/families/spruce/SpruceConfigBlock.h"
#include "support/BlockFixture.h"

namespace tarvin::test {
namespace {

using Decoder = std::function<ConfigReadResult(LoggerState&, std::span<const std::uint8_t>)>;

// One decoder with the logger type that selects its layout. The message is compared character for
// character, so its spelling in the table has to match the decoder's text exactly.
struct Case {
  const char* name;
  Family family;
  unsigned type;
  Decoder decode;
  std::string_view message;
  std::vector<std::size_t> accepted;  // every other length is refused
};

// Every length from empty to past the longest block, filled with 0xFF
// (names without terminators, numbers at the edges of their widths).
TEST(RejectedReplies, EveryWrongLengthLeavesTheStateAndSaysTheFamilysMessage) {
  const Case cases[] = {
      {"gas", Family::Gas, 64, DecodeGasConfigReply, "ERROR003: Failed, please try again.", {100, 101}},
      {"birch", Family::Birch, 21, DecodeBirchConfigReply, "ERROR003: Failed, please try again.", {98, 100}},
      {"larch", Family::Larch, 3, DecodeLarchConfigReply, "Communication errorr, code 08.", {98, 99, 100, 104, 110}},
      {"spruceB", Family::SpruceB, 37, DecodeSpruceConfigReply, "Communication error, code 01.", {76}},
      {"juniper", Family::Juniper, 23, DecodeJuniperConfigReply,
       "An error occured when reading configuration from the logger. Please try again.", {79}},
      {"rowan", Family::Rowan, 22, DecodeRowanConfigReply, "Communication errorr, code 05.", {71}},
      {"alder", Family::Alder, 13, DecodeAlderConfigReply, "Communication errorr, code 05.", {71, 72, 74, 76, 100}},
      {"cedarOcto", Family::CedarOcto, 81, DecodeCedarOctoConfigReply, "Failed, please try again.", {121, 217, 218}},
  };
  for (const Case& c : cases) {
    // A refused reply leaves the state as it was, so one state serves them all.
    auto state = PresetState(c.family, c.type, 3);
    // Taken once, before the first reply. Comparing each refused length with this one snapshot
    // also catches a change that builds up over several replies.
    const std::string before = Fingerprint(*state);
    for (std::size_t n = 0; n <= 260; ++n) {
      const std::vector<std::uint8_t> reply(n, 0xFF);
      const bool accepted = std::find(c.accepted.begin(), c.accepted.end(), n) != c.accepted.end();
      if (accepted) {
        // An accepted reply may overwrite fields, so it gets a state of its own. Decoding it into
        // the shared one would make the next refused length fail against the old snapshot.
        auto fresh = PresetState(c.family, c.type, 3);
        EXPECT_FALSE(c.decode(*fresh, reply).Rejected()) << c.name << " " << n;
        continue;
      }
      EXPECT_EQ(c.decode(*state, reply).message, c.message) << c.name << " " << n;
      // A changed state would fail at the following refused lengths too, so the test stops at the
      // first one and names it.
      ASSERT_EQ(Fingerprint(*state), before) << c.name << " " << n;
    }
  }
}

// Layouts taken at any length still need the bytes of their fields.
TEST(RejectedReplies, AnyLengthLayoutsRefuseRepliesTooShortForTheirFields) {
  const struct {
    const char* name;
    Family family;
    unsigned type;
    Decoder decode;
    // The first length that is taken. For gas 102, lengths 0 to 95 must be refused and 96 to 98
    // accepted.
    std::size_t shortest;
  } cases[] = {
      {"gas 102", Family::Gas, 102, DecodeGasConfigReply, 96},
      {"gas 114", Family::Gas, 114, DecodeGasConfigReply, 97},
      {"gas 133", Family::Gas, 133, DecodeGasConfigReply, 96},
      {"spruce", Family::Spruce, 1, DecodeSpruceConfigReply, 71},
      {"cedarDuo", Family::CedarDuo, 39, DecodeCedarDuoConfigReply, 110},
  };
  for (const auto& c : cases) {
    // One state is enough here although accepted replies are decoded into it: the lengths rise, so
    // the refused ones all come before the first accepted one.
    auto state = PresetState(c.family, c.type, 2);
    const std::string before = Fingerprint(*state);
    for (std::size_t n = 0; n < c.shortest + 3; ++n) {
      std::vector<std::uint8_t> reply(n, 0x80);
      // Byte 40 is where replies carry the type code. A reply of 40 bytes or fewer has no such
      // byte, hence the guard.
      if (n > 40) reply[40] = static_cast<std::uint8_t>(c.type);
      const ConfigReadResult result = c.decode(*state, reply);
      ASSERT_EQ(result.Rejected(), n < c.shortest) << c.name << " " << n;
      if (result.Rejected()) {
        ASSERT_EQ(Fingerprint(*state), before) << c.name << " " << n;
      }
    }
  }
}

TEST(RejectedReplies, NamesWithoutTerminatorsStayInsideTheirFields) {
  auto state = PresetState(Family::CedarOcto, 81, 8);
  // No byte is zero, so the end of a name can come just from its field width.
  std::vector<std::uint8_t> reply(218, 0xA1);
  ASSERT_FALSE(DecodeCedarOctoConfigReply(*state, reply).Rejected());
  // The logger name fills bytes 16 to 39 of the reply, 24 in all, so index 24 has to be the
  // terminator.
  EXPECT_EQ(state->LoggerName[24], '\0');
  for (const std::string& name : state->ChannelNames) EXPECT_EQ(name.size(), 16u);
}

// The one extreme state goes through three writers, by changing its type code and, for Larch, its
// family. Infinity and NaN have no integer value, and converting them directly is undefined in
// C++, so a writer has to deal with them before the cast. The frame sizes show that no oversized
// value lengthens the frame.
TEST(RejectedReplies, WritesHoldExtremeEditsWithinTheirFields) {
  auto state = PresetState(Family::Gas, 70, 3);
  state->AlarmHigh.fill(std::numeric_limits<std::int32_t>::max());
  state->AlarmLow.fill(std::numeric_limits<std::int32_t>::min());
  state->ChannelOffsets.fill(std::numeric_limits<float>::infinity());
  state->ChannelOffsets[1] = std::numeric_limits<float>::quiet_NaN();
  state->ChannelNames[0] = std::string(40, 'x');
  EXPECT_EQ(GasConfigWrite(*state, SampleTime()).size(), 88u);
  state->DeviceTypeCode = 48;
  state->LoggerFamily = Family::Larch;
  EXPECT_EQ(LarchConfigWrite(*state, SampleTime()).size(), 84u);
  state->DeviceTypeCode = 81;
  const auto octo = CedarOctoConfigWrite(*state, SampleTime());
  ASSERT_EQ(octo.size(), 203u);
  // Names start at 70, so byte 86 is the first of the second name, the preset "keep". An overrun
  // of the 40 characters would leave an 'x' here.
  EXPECT_EQ(octo[70 + 16], 'k') << "a long name is cut to its 16 bytes";
  // Offsets start at 54 with two bytes per channel, which puts channel 1, the NaN, at 56.
  EXPECT_EQ(S16At(octo, 56), 0) << "NaN travels as 0";
}

}  // namespace
}  // namespace tarvin::test
