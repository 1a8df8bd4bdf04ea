/*
 * Checks that the Larch realtime request is a 20-byte frame whose check byte is 0x5D for two
 * different serial numbers, so it does not follow the serial number as a computed sum would.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/families/larch/LarchSamples.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

TEST(LarchSamples, RequestCarriesAFixedCheckByte) {
  auto s = std::make_unique<LoggerState>();
  std::fill_n(s->SerialNumber.begin(), 10, '4');
  BuildLarchRealtimeRequest(*s);
  ASSERT_EQ(s->TxLength, 20);
  EXPECT_EQ(s->TxFrame[14], 'g');
  EXPECT_EQ(s->TxFrame[15], 0x5D);
  std::fill_n(s->SerialNumber.begin(), 10, '9');
  BuildLarchRealtimeRequest(*s);
  EXPECT_EQ(s->TxFrame[15], 0x5D);
}

}  // namespace
}  // namespace tarvin
