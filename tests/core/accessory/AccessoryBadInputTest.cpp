// Replies of every length and random content never crash an accessory
// decoder; through the session they leave LoggerState as it was and show the
// exchange's failure message.
#include <random>

#include "AccessoryFixture.h"
#include "core/accessory/BirchChannelExchange.h"
#include "core/accessory/Co2CalibrationExchange.h"
#include "core/accessory/GprsExchange.h"
#include "core/accessory/GsmExchange.h"
#include "core/accessory/UniversalInputExchange.h"
#include "core/accessory/WifiCommands.h"
#include "core/accessory/WifiScanList.h"

namespace tarvin::testing {
namespace {

// Uses the low eight bits of one generator call for each byte. The tests seed the generator with
// fixed numbers, so a failing input comes up again on the next run.
std::vector<std::uint8_t> RandomBytes(std::mt19937& random, std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// A frame that passes the envelope and check byte, with random content.
std::vector<std::uint8_t> RandomFrame(std::mt19937& random, std::size_t n, std::uint8_t code, std::uint8_t status) {
  // n must be at least 20, or the four trailer bytes would run into the code and status. At
  // exactly 20 the check byte falls on index 15, the place of the status; from 21 on the two are
  // separate.
  std::vector<std::uint8_t> frame = RandomBytes(random, n);
  std::copy(FrameHeader.begin(), FrameHeader.end(), frame.begin());
  const char serial[] = "ACC0000001";
  std::copy_n(serial, 10, frame.begin() + 4);
  frame[14] = code;
  frame[15] = status;
  // Computed after the serial, code and status are in place, because the check byte covers them; a
  // later change to those bytes would spoil the frame.
  frame[n - 5] = FrameChecksum(frame.data(), n);
  std::copy(FrameTrailer.begin(), FrameTrailer.end(), frame.end() - 4);
  return frame;
}

// The decoders' results are thrown away: the test is that each call returns without reading
// outside the buffer or crashing, whatever the length and content.
TEST(AccessoryDecoders, AnyLengthAndContentIsSafe) {
  std::mt19937 random(11);
  for (std::size_t n = 0; n <= 260; ++n) {
    for (int round = 0; round < 4; ++round) {
      std::vector<std::uint8_t> bytes = RandomBytes(random, n);
      for (const int code : {0x8B, 0x8F, 0x11, 0xA7, 0x6A}) {
        // Indexes 14 and 15 exist only from 16 bytes on. Setting a known reply code and the status
        // 1 gives the decoders input that looks plausible in these two places, not only pure
        // noise.
        if (n > 15) {
          bytes[14] = static_cast<std::uint8_t>(code);
          bytes[15] = 1;
        }
        // A view, not a copy: it shows the bytes as just patched for this code.
        const std::span<const std::uint8_t> reply(bytes);
        (void)DecodeGsmReadReply(reply);
        (void)DecodeGprsReadReply(reply);
        (void)DecodeCo2CalibrationReply(reply);
        (void)DecodeUniversalInputReply(reply);
        (void)DecodeBirchChannelReply(reply);
      }
      // The length is passed along, so zero bytes inside the random data do not end the text
      // early.
      const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      // However many lines the noise seems to contain, the list must stay within its fixed
      // maximum.
      EXPECT_LE(ParseWifiScan(text).size(), MaxWifiNetworks);
      (void)WifiQueryValue(text, "AT+WSTA");
    }
  }
}

TEST(AccessoryDecoders, ShortRepliesDecodeToNothing) {
  std::mt19937 random(5);
  const struct {
    // Each row pairs a reply code with the shortest frame its decoder accepts. The lambdas capture
    // nothing, so they convert to plain function pointers and reduce the different result types to
    // a yes or no.
    std::uint8_t code;
    std::size_t shortest;
    bool (*decodes)(std::span<const std::uint8_t>);
  } cases[] = {
      {0x8B, 84, [](std::span<const std::uint8_t> r) { return DecodeGsmReadReply(r).has_value(); }},
      {0x8F, 72, [](std::span<const std::uint8_t> r) { return DecodeGprsReadReply(r).has_value(); }},
      {0x11, 38, [](std::span<const std::uint8_t> r) { return DecodeCo2CalibrationReply(r).has_value(); }},
      {0xA7, 81, [](std::span<const std::uint8_t> r) { return DecodeUniversalInputReply(r).has_value(); }},
      {'j', 55, [](std::span<const std::uint8_t> r) { return DecodeBirchChannelReply(r).has_value(); }},
  };
  for (const auto& c : cases) {
    for (std::size_t n = 20; n <= 100; ++n) {
      // The frames are valid apart from their length, so the length alone decides. For code 0x11,
      // 37 bytes must give nothing, while 38 and every longer length up to 100 must decode.
      EXPECT_EQ(c.decodes(RandomFrame(random, n, c.code, 1)), n >= c.shortest) << int(c.code) << " " << n;
    }
  }
}

class AccessoryBadReplies : public AccessoryFixture {};

TEST_F(AccessoryBadReplies, UnusableReadRepliesKeepTheStateAndShowTheFailure) {
  Connect(21);  // Birch: its handler passes every accessory code on
  std::mt19937 random(3);
  // Values that differ from the defaults, so that a handler which clears the settings on a bad
  // reply is caught as well as one which fills them with noise.
  s.state->Gsm.numbers[0] = "123";
  s.state->UserUnitTexts[0] = "mA";
  // Copies only the AccessorySettings part of the logger state; the unit texts are saved
  // separately below.
  const AccessorySettings before = *s.state;
  const auto unitsBefore = s.state->UserUnitTexts;
  const struct {
    std::uint8_t code;
    std::size_t shortest;
    const char* failure;
    // Where this is false, only the frame that is too short is injected, and the case of a full
    // frame with another status is left out.
    bool checksStatus = true;
  } cases[] = {
      {0x8B, 84, "\r\nFailed to get GSM setup information. Please try again!"},
      {0x8F, 72, "\r\nFailed to get GPRS setup information. Please try again!"},
      {'j', 55, "\r\nFailed to get birch setup information. Please try again!"},
      {0xA7, 81, "\r\nFailed to get Cedar-Uni setup information. Please try again!", false},
      {0x11, 38, "\r\nFailed to get the calibration value. Please try again!", false},
  };
  for (const auto& c : cases) {
    // Steps of 7 from 20 stay below the shortest valid length. For 84 the last one tried is 83, a
    // single byte short.
    for (std::size_t n = 20; n < c.shortest; n += 7) {
      s.host.messages.clear();
      s.transport.Inject(RandomFrame(random, n, c.code, 1));
      // Here the length is sufficient and the status 2 is what makes the reply unusable.
      if (c.checksStatus) s.transport.Inject(RandomFrame(random, c.shortest, c.code, 2));
      // Lets the virtual clock run so that the injected frames are handled before the messages are
      // checked.
      Run(50);
      // Each injected frame must produce exactly one message. The list was cleared at the start of
      // this round, so a message too many shows up as well as a missing one.
      EXPECT_EQ(s.host.Texts(), std::vector<std::string>(c.checksStatus ? 2 : 1, c.failure)) << n;
    }
  }
  // The cast limits the comparison to the accessory settings, so other parts of the logger state
  // do not enter into it.
  EXPECT_TRUE(static_cast<const AccessorySettings&>(*s.state) == before);
  EXPECT_EQ(s.state->UserUnitTexts, unitsBefore);
}

}  // namespace
}  // namespace tarvin::testing
