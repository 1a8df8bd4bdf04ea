/*
 * Checks the frame envelope from two sides: the checksum and frame check on hand-written bytes,
 * then the request builders, which write their frame into the logger state. The builders take the
 * serial number from that state, so it has to be filled in first. Expected check bytes come from a
 * separate XOR helper, not from the function under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/link/Frame.h"
#include "core/link/Requests.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies only the first TxLength bytes, since the buffer may be longer than the frame in it.
Bytes Tx(const LoggerState& s) { return Bytes(s.TxFrame.begin(), s.TxFrame.begin() + s.TxLength); }

std::uint8_t Xor(const Bytes& b, std::size_t from, std::size_t to) {
  std::uint8_t x = 0;
  for (std::size_t i = from; i < to; ++i) x ^= b[i];
  return x;
}

TEST(Frame, ChecksumCoversSerialCodeAndData) {
  const Bytes frame{0x01, 0x16, 0x7B, 0x28, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'Z', 0x01, 0x00,
                    0x29, 0x7D, 0x7E, 0x04};
  // Of 21 bytes, the header (0-3) and the last five, check byte and trailer, are left out, which
  // leaves 4 to 15.
  EXPECT_EQ(FrameChecksum(frame.data(), frame.size()), Xor(frame, 4, 16));
  // Nine bytes are just header, check byte and trailer, so nothing is left to sum.
  EXPECT_EQ(FrameChecksum(frame.data(), 9), 0);
}

TEST(Frame, CheckFrameAcceptsLongFramesUnchecked) {
  Bytes frame(201, 0);
  frame[196] = 0x77;  // wrong check byte
  EXPECT_TRUE(CheckFrame(frame.data(), 201));
  frame.resize(200);
  frame[195] = 0x77;
  EXPECT_FALSE(CheckFrame(frame.data(), 200));
  frame[195] = 0;
  // Zeros XOR to zero, so 0 is the right check byte. Byte 196 still holds 0x77 where the trailer
  // would be, which shows that this check looks at neither header nor trailer.
  EXPECT_TRUE(CheckFrame(frame.data(), 200));
  EXPECT_FALSE(CheckFrame(frame.data(), 4));
}

class Requests : public ::testing::Test {
 protected:
  void SetUp() override {
    const char serial[] = "SN00000042";
    // Copies ten characters and leaves the terminator out, because the serial field is not a C
    // string.
    std::copy_n(serial, 10, s->SerialNumber.begin());
  }
  std::unique_ptr<LoggerState> s = std::make_unique<LoggerState>();
};

TEST_F(Requests, EveryRequestIsEnvelopedAndChecked) {
  struct Case {
    void (*build)(LoggerState&);
    std::uint8_t code;
    Bytes data;
  };
  const Case cases[] = {
      {BuildDownloadRequest, 'W', {}},
      {BuildLogQueryRequest, 'Y', {}},
      {BuildDeleteAutoRequest, 'Y', {}},
      {BuildManualDownloadRequest, '[', {}},
      {BuildManualDeleteRequest, ']', {}},
      {BuildStreamStartRequest, ']', {0x01}},
      {BuildDeleteAllRequest, 'r', {}},
      {BuildGuardedDeleteAllRequest, 'r', {0x01, 0x5A, 0xA5}},
      {BuildRealtimeRequest, 'g', {}},
      {BuildRefreshIntervalReadRequest, '_', {}},
      {BuildUnitReadRequest, 0x60, {}},
      {[](LoggerState& st) { BuildUnitWriteRequest(st, 1); }, 0x62, {0x01}},
      {[](LoggerState& st) { BuildModeRequest(st, LoggerMode::Stop); }, 'W', {0x03}},
  };
  // All cases share one state, so a builder that kept the length or data of the previous request
  // would fail here.
  for (const Case& c : cases) {
    c.build(*s);
    const Bytes tx = Tx(*s);
    ASSERT_EQ(tx.size(), 20 + c.data.size()) << c.code;
    EXPECT_EQ(Bytes(tx.begin(), tx.begin() + 4), (Bytes{0x01, 0x16, 0x7B, 0x28}));
    EXPECT_EQ(std::string(tx.begin() + 4, tx.begin() + 14), "SN00000042");
    EXPECT_EQ(tx[14], c.code);
    EXPECT_EQ(Bytes(tx.begin() + 15, tx.end() - 5), c.data) << c.code;
    EXPECT_EQ(tx[tx.size() - 5], Xor(tx, 4, tx.size() - 5)) << c.code;
    EXPECT_EQ(Bytes(tx.end() - 4, tx.end()), (Bytes{0x29, 0x7D, 0x7E, 0x04}));
  }
}

TEST_F(Requests, FactoryResetLeavesTheSerialZero) {
  BuildFactoryResetRequest(*s);
  const Bytes tx = Tx(*s);
  // The stored serial is ignored. With ten zero bytes the XOR is the code itself, which is why
  // 0x99 appears twice.
  EXPECT_EQ(tx, (Bytes{0x01, 0x16, 0x7B, 0x28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x99, 0x99, 0x29, 0x7D, 0x7E, 0x04}));
}

TEST_F(Requests, TimeSetSendsBcdFields) {
  BuildTimeSetRequest(*s, LocalTime{2024, 12, 31, 23, 59, 58, 0});
  const Bytes tx = Tx(*s);
  ASSERT_EQ(tx.size(), 28u);
  // Packed BCD from seconds up to year, with the year split in two bytes: 2024 becomes 0x20 0x24.
  EXPECT_EQ(Bytes(tx.begin() + 14, tx.begin() + 23), (Bytes{'[', 0x01, 0x58, 0x59, 0x23, 0x31, 0x12, 0x20, 0x24}));
}

}  // namespace
}  // namespace tarvin
