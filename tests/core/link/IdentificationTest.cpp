/*
 * Checks how ApplyIdentification turns a logger's reply into family, channel layout, alarm limits
 * and unit texts in LoggerState. Reply builds a well-formed frame of a chosen length and type,
 * which the tests pass in as it is or after changing bytes. Length matters as much as type, since
 * the same type code can mean another family at another length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/link/Frame.h"
#include "core/link/Identification.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An identification reply as a logger of this model sends it.
Bytes Reply(std::size_t n, std::uint8_t type, std::uint8_t code = 'R', std::uint8_t status = 1) {
  // Needs n of at least 22: 17 bytes of header, serial, code, status and type, one check byte and
  // four of trailer. The check byte is set last because it covers what was written before it.
  Bytes frame(n, 0);
  const Bytes header{0x01, 0x16, 0x7B, 0x28, 'S', 'N', '1', '2', '3', '4', '5', '6', '7', '8', code, status, type};
  std::copy(header.begin(), header.end(), frame.begin());
  const Bytes trailer{0x29, 0x7D, 0x7E, 0x04};
  std::copy(trailer.begin(), trailer.end(), frame.end() - 4);
  frame[n - 5] = FrameChecksum(frame.data(), n);
  return frame;
}

// Expected layout for one type and length. `kinds` and `decimals` go by slot and need at least
// `channels` entries, since the test indexes them up to that count.
struct Row {
  std::uint8_t type;
  std::size_t length;
  bool dewPoint;
  Family family;
  std::uint32_t channels;
  Bytes kinds;
  std::vector<std::int32_t> decimals;  // -7: left as it was
};

class DeviceTypes : public ::testing::TestWithParam<Row> {};

TEST_P(DeviceTypes, ReplySetsFamilyAndChannelLayout) {
  const Row& row = GetParam();
  auto s = std::make_unique<LoggerState>();
  // A value no row expects from a real setting, so a slot the code did not touch can be told from
  // one set to 0.
  s->Decimals.fill(-7);
  s->ShowDewPoint = row.dewPoint ? 1 : 0;
  const Bytes reply = Reply(row.length, row.type);
  ASSERT_EQ(ApplyIdentification(*s, reply.data(), reply.size()), IdentOutcome::Identified);
  EXPECT_EQ(s->LoggerFamily, row.family);
  EXPECT_EQ(s->DeviceTypeCode, row.type);
  EXPECT_EQ(s->IdentReplyLength, static_cast<std::int32_t>(row.length));
  // Must stop the test on a mismatch, because the loop below relies on this count.
  ASSERT_EQ(s->ChannelCount, row.channels);
  for (std::size_t i = 0; i < row.channels; ++i) {
    EXPECT_EQ(s->ChannelKinds[i], row.kinds[i]) << "slot " << i;
    EXPECT_EQ(s->Decimals[i], row.decimals[i]) << "slot " << i;
    EXPECT_EQ(s->ChannelShown[i], 1);
  }
}

// Type 2 shows the role of length: 47 bytes give Alder with one channel, 22 give Willow with two.
// Type 6 shows that of ShowDewPoint, which adds a kind 7 slot to each pair and turns four channels
// into six.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceTypes,
    ::testing::Values(Row{64, 22, false, Family::Gas, 3, {2, 0, 1}, {0, 1, 1}},
                      Row{2, 47, false, Family::Alder, 1, {0}, {1}},
                      Row{2, 22, false, Family::Willow, 2, {0, 0}, {1, 1}},
                      Row{1, 23, false, Family::Larch, 3, {0, 1, 7}, {1, 1, 1}},
                      Row{1, 51, false, Family::Spruce, 1, {0}, {1}},
                      Row{6, 22, false, Family::Willow, 4, {0, 1, 0, 1}, {1, 1, 1, 1}},
                      Row{6, 22, true, Family::Willow, 6, {0, 1, 7, 0, 1, 7}, {1, 1, 1, 1, 1, 1}},
                      Row{13, 47, false, Family::Alder, 3, {0, 1, 7}, {1, 1, 1}},
                      Row{21, 22, false, Family::Birch, 3, {17, 18, 19}, {1, 1, 0}},
                      Row{22, 22, false, Family::Rowan, 1, {4}, {-7}},
                      Row{40, 22, false, Family::WillowC, 4, {0, 0, 0, 10}, {2, 2, 2, 2}},
                      Row{54, 22, false, Family::WillowD, 4, {8, 8, 8, 8}, {3, 3, 3, 3}},
                      Row{66, 22, false, Family::Gas, 3, {2, 0, 1}, {3, 1, 1}},
                      Row{66, 51, false, Family::Larch, 3, {0, 0, 0}, {1, 1, 1}},
                      Row{75, 23, false, Family::Larch, 2, {0, 0}, {1, -7}},
                      Row{81, 22, false, Family::CedarOcto, 8, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}},
                      Row{107, 23, false, Family::Larch, 2, {0, 1}, {1, 1}},
                      Row{129, 22, false, Family::Gas, 4, {13, 13, 0, 1}, {0, 0, 1, 1}},
                      Row{147, 23, false, Family::Larch, 2, {0, 0}, {1, 1}},
                      Row{200, 47, false, Family::Alder, 1, {0}, {-7}},
                      Row{0, 22, false, Family::Gas, 1, {0}, {-7}}));

// Limits are signed bytes, high before low for each channel: 0x3C is 60, and 0xF6 is 246 - 256 =
// -10.
TEST(Identification, FiftyOneByteReplyCarriesAlarmLimits) {
  auto s = std::make_unique<LoggerState>();
  Bytes reply = Reply(51, 1);
  reply[42] = 0x3C;
  reply[43] = 0xF6;
  reply[44] = 0x50;
  reply[45] = 0x0A;
  // Reply computed the check while these bytes were still zero, so it has to be renewed; byte 46
  // is 51 - 5.
  reply[46] = FrameChecksum(reply.data(), 51);
  ASSERT_EQ(ApplyIdentification(*s, reply.data(), reply.size()), IdentOutcome::Identified);
  EXPECT_EQ(s->AlarmHigh[0], 60);
  EXPECT_EQ(s->AlarmLow[0], -10);
  EXPECT_EQ(s->AlarmHigh[1], 80);
  EXPECT_EQ(s->AlarmLow[1], 10);
  EXPECT_EQ(s->LoggerFamily, Family::Spruce);
  EXPECT_EQ(std::string(s->SerialNumber.data(), 10), "SN12345678");
  EXPECT_EQ(s->UnitText[0], "oC");
}

// Each reply fails at a different point, and each gets a fresh state so that no case sees
// another's changes. The 300 bytes pass as too long for a check and are refused by length alone,
// while the 24-byte reply has a valid check and still has the wrong length.
TEST(Identification, Outcomes) {
  struct Case {
    Bytes reply;
    IdentOutcome outcome;
  };
  Bytes badCheck = Reply(22, 64);
  // Byte 17 is the check byte of a 22-byte reply, so only the check is wrong.
  badCheck[17] ^= 1;
  const Case cases[] = {
      {Bytes(19, 0), IdentOutcome::TooShort},
      {badCheck, IdentOutcome::BadChecksum},
      {Reply(24, 64), IdentOutcome::WrongLength},
      {Bytes(300, 0x42), IdentOutcome::WrongLength},
      {Reply(22, 64, 'R', 2), IdentOutcome::Refused},
      {Reply(23, 64, 'S'), IdentOutcome::Unconfirmed},
  };
  for (const Case& c : cases) {
    auto s = std::make_unique<LoggerState>();
    EXPECT_EQ(ApplyIdentification(*s, c.reply.data(), c.reply.size()), c.outcome) << c.reply.size();
  }
}

// The code 'S' in place of 'R' keeps type 64 from being applied: count, kinds and type code stay
// as preset. The family still follows from the 23 bytes, and the unit text is filled from the kept
// kind 1 in slot 0.
TEST(Identification, UnconfirmedReplyKeepsTheLayoutButTakesTheFamilyOfItsLength) {
  auto s = std::make_unique<LoggerState>();
  s->ChannelCount = 2;
  s->ChannelKinds = {1, 0};
  s->DeviceTypeCode = 5;
  const Bytes reply = Reply(23, 64, 'S');
  ASSERT_EQ(ApplyIdentification(*s, reply.data(), reply.size()), IdentOutcome::Unconfirmed);
  EXPECT_EQ(s->LoggerFamily, Family::Larch);
  EXPECT_EQ(s->ChannelCount, 2u);
  EXPECT_EQ(s->ChannelKinds[0], 1);
  EXPECT_EQ(s->DeviceTypeCode, 5);
  EXPECT_EQ(s->UnitText[0], "%RH");
}

}  // namespace
}  // namespace tarvin
