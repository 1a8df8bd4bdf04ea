// Request bytes and reply decoding of the GSM, GPRS, CO2 calibration,
// universal-input and Birch channel exchanges.
#include <gtest/gtest.h>

#include <memory>

#include "core/accessory/BirchChannelExchange.h"
#include "core/accessory/Co2CalibrationExchange.h"
#include "core/accessory/GprsExchange.h"
#include "core/accessory/GsmExchange.h"
#include "core/accessory/SegmentFont.h"
#include "core/accessory/UniversalInputExchange.h"
#include "core/link/Frame.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Holds a logger state with a known serial, from which the requests are built, and a shared check
// of the finished frame. No transport or clock is involved: the tests look only at bytes going in
// and out.
class AccessoryFrames : public ::testing::Test {
 protected:
  AccessoryFrames() {
    const char serial[] = "SER0000042";
    // Copies the ten characters without the zero that ends the literal.
    std::copy_n(serial, 10, state->SerialNumber.begin());
  }
  // Every request is a whole frame whose check byte covers serial to data.
  static void ExpectSealed(const Bytes& frame, std::size_t length, std::uint8_t code) {
    // A wrong length ends this helper at once, so the indexes below are not read from a frame that
    // is too short. The calling test carries on after it.
    ASSERT_EQ(frame.size(), length);
    EXPECT_EQ(frame[14], code);
    EXPECT_TRUE(CheckFrame(frame.data(), frame.size()));
    EXPECT_TRUE(std::equal(FrameTrailer.begin(), FrameTrailer.end(), frame.end() - 4));
  }
  std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
};

// A reply frame of `length` bytes with `code` and the fields set by `fill`.
Bytes ReplyFrame(std::size_t length, std::uint8_t code, const std::function<void(Bytes&)>& fill) {
  // Everything not set here or by `fill` stays zero, so unset text fields read as empty and unset
  // numbers as 0.
  Bytes frame(length, 0);
  std::copy(FrameHeader.begin(), FrameHeader.end(), frame.begin());
  frame[14] = code;
  frame[15] = 1;
  // Runs before the check byte is computed, so what it writes is covered. It must leave the last
  // five bytes alone, as the check byte and trailer overwrite them.
  fill(frame);
  frame[length - 5] = FrameChecksum(frame.data(), length);
  std::copy(FrameTrailer.begin(), FrameTrailer.end(), frame.end() - 4);
  return frame;
}

TEST_F(AccessoryFrames, GsmWriteCountsFilledNumbersCutsThemAndKeepsTheIntervalAtLeastAMinute) {
  GsmSettings gsm;
  gsm.numbers = {"", "1234567890123456789012345", ""};
  // Below the minimum: the frame is expected to carry 60, low byte first, in bytes 16 and 17.
  gsm.intervalSeconds = 30;
  const Bytes frame = GsmWriteRequest(*state, gsm);
  ExpectSealed(frame, 84, 0x80);
  EXPECT_EQ(frame[15], 0x01);
  EXPECT_EQ(frame[16], 60);
  EXPECT_EQ(frame[17], 0);
  EXPECT_EQ(frame[18], 1);  // one number filled in
  // An empty number keeps its slot of 20 zero bytes, so the second number still starts at 39. Its
  // 25 digits are cut to the 20 that fit.
  EXPECT_EQ(Bytes(frame.begin() + 19, frame.begin() + 39), Bytes(20, 0));
  EXPECT_EQ(std::string(frame.begin() + 39, frame.begin() + 59), "12345678901234567890");
  gsm.intervalSeconds = 4464;  // 70000 modulo 65536 is what a 16-bit field holds
  EXPECT_EQ(GsmWriteRequest(*state, gsm)[16], 4464 & 0xFF);
  ExpectSealed(GsmReadRequest(*state), 21, 0x8A);
}

TEST_F(AccessoryFrames, GsmReadReplyGivesNumbersUpToTheirFirstZeroAndTheInterval) {
  const Bytes reply = ReplyFrame(84, 0x8B, [](Bytes& f) {
    // Low byte first: 0x012C is 300 seconds.
    f[16] = 0x2C;
    f[17] = 0x01;
    const std::string one = "13800000001";
    std::copy(one.begin(), one.end(), f.begin() + 19);
    // The third slot, 19 + 2 * 20 = 59. The second one at 39 stays zero and must come back as an
    // empty text.
    f[59] = '9';
  });
  const auto gsm = DecodeGsmReadReply(reply);
  ASSERT_TRUE(gsm);
  EXPECT_EQ(gsm->intervalSeconds, 300);
  EXPECT_EQ(gsm->numbers[0], "13800000001");
  EXPECT_EQ(gsm->numbers[1], "");
  EXPECT_EQ(gsm->numbers[2], "9");
  Bytes refused = reply;
  refused[15] = 0;
  EXPECT_FALSE(DecodeGsmReadReply(refused));
}

TEST_F(AccessoryFrames, GprsLayoutsFollowTheReadReplyLength) {
  const struct {
    std::size_t length;
    GprsLayout layout;
    std::size_t ipWidth;
  } cases[] = {{72, GprsLayout::Short, 15}, {85, GprsLayout::Long, 32}, {80, GprsLayout::Short, 15}};
  // A reply of 85 bytes selects the long layout. The length 80 shows that a length in between
  // falls back to the short one.
  for (const auto& c : cases) {
    const std::size_t w = c.ipWidth;
    const Bytes reply = ReplyFrame(c.length, 0x8F, [w](Bytes& f) {
      // Fills the address field to its last byte with no zero to end it, so the decoder has to
      // stop at the field's width and not run on into the port.
      for (std::size_t i = 0; i < w; ++i) f[16 + i] = 'a';
      f[16 + w] = '8';
      // The port field is four bytes wide in both layouts, and the access point name follows it.
      f[16 + w + 4] = 'n';
    });
    const auto read = DecodeGprsReadReply(reply);
    ASSERT_TRUE(read) << c.length;
    EXPECT_EQ(read->layout, c.layout);
    EXPECT_EQ(read->settings.ip, std::string(w, 'a'));
    EXPECT_EQ(read->settings.port, "8");
    EXPECT_EQ(read->settings.apn, "n");
  }
  GprsSettings gprs{"host.example.com.long", "50001", "apn"};
  const Bytes shortWrite = GprsWriteRequest(*state, gprs, GprsLayout::Short);
  ExpectSealed(shortWrite, 72, 0x8C);
  // The address has 21 characters and is cut to the 15 of the short layout. The port 50001 is cut
  // to its first four digits in the same way.
  EXPECT_EQ(std::string(shortWrite.begin() + 16, shortWrite.begin() + 31), "host.example.co");
  EXPECT_EQ(std::string(shortWrite.begin() + 31, shortWrite.begin() + 35), "5000");
  EXPECT_EQ(std::string(shortWrite.begin() + 35, shortWrite.begin() + 38), "apn");
  const Bytes longWrite = GprsWriteRequest(*state, gprs, GprsLayout::Long);
  ExpectSealed(longWrite, 85, 0x8C);
  // The long layout has 32 bytes for the address, so all 21 characters fit. The access point name
  // then starts at 16 + 32 + 4 = 52.
  EXPECT_EQ(std::string(longWrite.begin() + 16, longWrite.begin() + 37), "host.example.com.long");
  EXPECT_EQ(longWrite[52], 'a');
  ExpectSealed(GprsReadRequest(*state), 20, 0x8E);
}

TEST_F(AccessoryFrames, Co2CalibrationCarriesItsValueLittleEndianAt31) {
  const Bytes write = Co2CalibrationWriteRequest(*state, 400);
  ExpectSealed(write, 39, 0x12);
  EXPECT_EQ(write[15], 0x01);
  EXPECT_EQ(Bytes(write.begin() + 16, write.begin() + 30), Bytes(14, 0));
  EXPECT_EQ(write[30], 0x01);
  // 400 is 0x0190, so 0x90 goes first and 0x01 after it.
  EXPECT_EQ(write[31], 0x90);
  EXPECT_EQ(write[32], 0x01);
  EXPECT_EQ(write[33], 0x00);
  ExpectSealed(Co2CalibrationReadRequest(*state), 21, 0x10);
  const Bytes reply = ReplyFrame(39, 0x11, [](Bytes& f) {
    f[31] = 0xE8;
    f[32] = 0x03;
  });
  // The reply bytes give 0x03E8, which is 1000. An empty result compares unequal to any number, so
  // this also checks that the reply was accepted.
  EXPECT_EQ(DecodeCo2CalibrationReply(reply), 1000);
}

TEST_F(AccessoryFrames, UniversalReadKeepsWholeUnitsAndWriteSendsThemAsTyped) {
  const Bytes reply = ReplyFrame(81, 0xA7, [](Bytes& f) {
    f[16] = 'm';
    f[17] = 'A';
    f[28] = 2;          // channel 1: thermocouple input
    f[32] = 6;          // type B
    f[36] = 0xA0;       // measure low 4000
    f[37] = 0x0F;
    f[38] = 0x20;       // measure high 20000
    f[39] = 0x4E;
    f[52] = 0x78;       // display low -5000
    f[53] = 0xEC;
    f[54] = 0xA0;       // display high 100000
    f[55] = 0x86;
    f[56] = 0x01;
  });
  const auto inputs = DecodeUniversalInputReply(reply);
  ASSERT_TRUE(inputs);
  const UniversalInput& first = (*inputs)[0];
  EXPECT_EQ(first.unit, "mA");
  EXPECT_EQ(first.inputType, 2);
  EXPECT_EQ(first.thermocoupleType, 6);
  // The reply carries thousandths: 0x0FA0 is 4000 and reads as 4. The display low 0xEC78 is taken
  // as a signed 16-bit value, -5000, and reads as -5. The display high of 100000 needs more than
  // two bytes.
  EXPECT_EQ(first.measureLow, 4);
  EXPECT_EQ(first.measureHigh, 20);
  EXPECT_EQ(first.displayLow, -5);
  EXPECT_EQ(first.displayHigh, 100);

  UniversalInputs edited = *inputs;
  edited[3].unit = "degC";  // cut to three characters
  const Bytes write = UniversalInputWriteRequest(*state, edited);
  ExpectSealed(write, 81, 0xA4);
  // The length is given so that the zero which pads the unit to three bytes takes part in the
  // comparison.
  EXPECT_EQ(std::string(write.begin() + 16, write.begin() + 19), std::string("mA\0", 3));
  // Units take three bytes each, so the fourth channel's starts at 16 + 3 * 3 = 25.
  EXPECT_EQ(std::string(write.begin() + 25, write.begin() + 28), "deg");
  // In the write a channel's fields follow each other from byte 28, whereas the reply above has
  // the thermocouple type at 32. The values are sent as whole units, not thousandths: -5 is 0xFB
  // 0xFF and 100 is just 100 in four bytes.
  EXPECT_EQ(Bytes(write.begin() + 28, write.begin() + 40),
            (Bytes{2, 6, 4, 0, 20, 0, 0xFB, 0xFF, 100, 0, 0, 0}));
}

TEST_F(AccessoryFrames, BirchWriteLaysOutSegmentsCurrentsUnitsAndMultiplier) {
  BirchChannelSetup setup;
  setup.currents[0] = {4, 20, -5, 100};
  setup.currents[1] = {0, 20, 0, 2000};
  setup.workMode = 1;
  setup.multiplier = 1.5f;
  const BirchUnits units{"mA", "%", "Hz"};
  const Bytes frame = BirchChannelWriteRequest(*state, setup, units);
  ExpectSealed(frame, 66, 'm');
  const auto segments = UnitSegmentBytes("mA", "%");
  // Eleven bytes of display segments come first, worked out from the first two units only.
  EXPECT_EQ(Bytes(frame.begin() + 16, frame.begin() + 27), Bytes(segments.begin(), segments.end()));
  // One byte for each end of the current range, then both display values as 32-bit numbers, low
  // byte first. -5 therefore fills its upper bytes with 0xFF.
  EXPECT_EQ(Bytes(frame.begin() + 27, frame.begin() + 37), (Bytes{4, 20, 0xFB, 0xFF, 0xFF, 0xFF, 100, 0, 0, 0}));
  // The second channel has the same ten-byte layout; 2000 is 0x07D0.
  EXPECT_EQ(Bytes(frame.begin() + 37, frame.begin() + 47), (Bytes{0, 20, 0, 0, 0, 0, 0xD0, 0x07, 0, 0}));
  EXPECT_EQ(frame[47], 1);
  EXPECT_EQ(Bytes(frame.begin() + 48, frame.begin() + 57), (Bytes{'m', 'A', 0, '%', 0, 0, 'H', 'z', 0}));
  // The multiplier is sent as a whole number of ten-thousandths: 1.5 * 10000 = 15000, which is
  // 0x3A98.
  EXPECT_EQ(Bytes(frame.begin() + 57, frame.begin() + 61), (Bytes{0x98, 0x3A, 0x00, 0x00}));
  // A unit of four characters is reported as an error by this check, in contrast to the universal
  // inputs, where the write cuts it to three.
  EXPECT_EQ(CheckBirchUnits({"mA", "degC", ""}).error(), "Error: The UNIT SYMBOL must be no more than 3 characters.");
  EXPECT_TRUE(CheckBirchUnits(units).ok());
}

TEST_F(AccessoryFrames, BirchReadReplyScalesTheMultiplierBack) {
  const Bytes reply = ReplyFrame(55, 'j', [](Bytes& f) {
    f[16] = 4;
    f[17] = 20;
    f[18] = 0xFB;
    // Only the lower two bytes of the value are set, and it is still expected to read as -5. Taken
    // as a 32-bit number the same bytes would give 65531.
    f[19] = 0xFF;
    f[22] = 100;
    // The second channel starts ten bytes after the first, at 26, so this is its upper current.
    f[27] = 20;
    f[36] = 1;
    f[37] = 'm';
    f[38] = 'A';
    // The units start at 37 with three bytes each, which puts the third one at 43. The second is
    // left empty.
    f[43] = 'r';
    // 0x3A98 is 15000 and must be divided by 10000 again to give 1.5.
    f[46] = 0x98;
    f[47] = 0x3A;
  });
  const auto read = DecodeBirchChannelReply(reply);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->setup.currents[0].currentLow, 4);
  EXPECT_EQ(read->setup.currents[0].displayLow, -5);
  EXPECT_EQ(read->setup.currents[0].displayHigh, 100);
  EXPECT_EQ(read->setup.currents[1].currentHigh, 20);
  EXPECT_EQ(read->setup.workMode, 1);
  EXPECT_EQ(read->units[0], "mA");
  EXPECT_EQ(read->units[2], "r");
  EXPECT_FLOAT_EQ(read->setup.multiplier, 1.5f);
}

TEST(SegmentFont, PatternsLightTheSegmentsOfTheirCharacters) {
  const auto lit = [](char c) {
    std::string bits;
    // Turns the pattern into text, segment 0 first, so that a failed comparison shows which
    // segment differs.
    for (bool on : SegmentsOf(c)) bits += on ? '1' : '0';
    return bits;
  };
  EXPECT_EQ(lit('m'), "00101010001010");
  EXPECT_EQ(lit('A'), "11101110001000");
  // The letter O and the digit 0 share one pattern.
  EXPECT_EQ(lit('O'), lit('0'));
  EXPECT_EQ(lit('t'), "00000001010110");  // the first 14 of its 15
  EXPECT_EQ(lit(' '), "00000000000000");
  // A character outside ASCII is negative where char is signed, so it must not be used as a table
  // index as it stands; it lights nothing.
  EXPECT_EQ(lit('\xA1'), "00000000000000");
  // "  A" then "   ": only character 3's segments are lit.
  const auto bytes = UnitSegmentBytes("  A", "");
  // Index 0 corresponds to byte 16 of the write frame, where the segments begin, so index 3 below
  // is byte 19.
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[2], 0);
  // Byte 19 bits 7..4: P3[4] P3[6] P3[7] P3[5] of 'A' "11101110001000".
  EXPECT_EQ(bytes[3], 0xD0);
}

}  // namespace
}  // namespace tarvin
