#pragma once

namespace tarvin {

// Alarm limits of one channel, in the channel's unit.
struct ChannelLimits {
  double low = 0;
  double high = 0;
};

}  // namespace tarvin
