#include <gtest/gtest.h>

#include <memory>

#include "core/state/ChannelCaption.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

std::unique_ptr<LoggerState> Channels(std::initializer_list<std::uint8_t> kinds) {
  auto state = std::make_unique<LoggerState>();
  std::size_t slot = 0;
  for (std::uint8_t kind : kinds) {
    state->ChannelKinds[slot] = kind;
    SetChannelUnits(*state, kind, slot++);
  }
  state->ChannelCount = static_cast<std::uint32_t>(slot);
  return state;
}

TEST(ChannelCaption, OneCaptionWhereverTheReadingsCameFrom) {
  auto state = Channels({0, 1});
  EXPECT_EQ(ChannelCaption(*state, 0), "Temp(oC)");
  EXPECT_EQ(ChannelCaption(*state, 1), "Humi(%RH)");
  EXPECT_EQ(ChannelName(*state, 1), "Sensor 2");
  // A record file keeps the short unit only: the kind's label comes back.
  state->UnitLabel[0] = state->UnitText[0];
  EXPECT_EQ(ChannelCaption(*state, 0), "Temp(oC)");
  // A unit of the user's own is its own label.
  state->ChannelKinds[1] = KindUser1;
  state->UnitText[1] = state->UnitLabel[1] = "mA";
  EXPECT_EQ(ChannelCaption(*state, 1), "mA");
  // Names are kept for type 39 only among two-channel loggers.
  state->ChannelNames[0] = "Room";
  EXPECT_EQ(ChannelCaption(*state, 0), "Temp(oC)");
  state->DeviceTypeCode = 39;
  EXPECT_EQ(ChannelCaption(*state, 0), "Room-Temp(oC)");
  EXPECT_EQ(ChannelName(*state, 0), "Room");
  EXPECT_EQ(ChannelCaption(*state, 8), "");
}

TEST(ChannelCaption, ChannelsOfOneLabelAreToldApart) {
  auto state = Channels({0, 0, 0, 0, 0, 0, 0, 0});
  state->ChannelNames[2] = "Freezer";
  EXPECT_EQ(ChannelCaption(*state, 0), "Sensor 1-Temp(oC)");
  EXPECT_EQ(ChannelCaption(*state, 2), "Freezer-Temp(oC)");
  // An input without unit text shows its name alone.
  state = Channels({14, 0});
  EXPECT_EQ(ChannelCaption(*state, 0), "Sensor 1");
}

}  // namespace
}  // namespace tarvin
