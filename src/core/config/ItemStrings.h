#pragma once
#include <string_view>

namespace tarvin {

// Property items are numbered; the number names a string whose first line is
// the item's caption and whose remainder is its description (help text).
// Numbers without a string give an empty caption and description.
std::string_view ItemString(int itemId);
std::string_view ItemCaption(int itemId);
std::string_view ItemDescription(int itemId);

// Item numbers shared by several panes.
namespace item {
inline constexpr int Name = 106;
inline constexpr int Type = 107;
inline constexpr int Model = 108;
inline constexpr int Serial = 109;
inline constexpr int Firmware = 110;
inline constexpr int Mode = 111;
inline constexpr int Battery = 112;
inline constexpr int SamplingInterval = 113;
inline constexpr int LogInterval = 114;
inline constexpr int Downmode = 115;
inline constexpr int StartMode = 118;
inline constexpr int StopMode = 119;
inline constexpr int DelayTime = 120;
inline constexpr int Logs = 121;
inline constexpr int Total = 122;
inline constexpr int Alarm = 123;
inline constexpr int Lcd = 124;
inline constexpr int Power = 125;
inline constexpr int Manual = 155;
inline constexpr int TemperatureType = 165;
inline constexpr int FireRate = 174;
inline constexpr int SetStartTime = 263;
inline constexpr int WorkMode = 267;
inline constexpr int LogMode = 268;

// Per channel (index 0..7); 0 where the channel has no such item.
int HighLimit(int channel);
int LowLimit(int channel);
int Offset(int channel);
int ChannelName(int channel);
// Channel of a limit, offset or name item, or -1.
int HighLimitChannel(int itemId);
int LowLimitChannel(int itemId);
int OffsetChannel(int itemId);
int ChannelNameChannel(int itemId);
}  // namespace item

}  // namespace tarvin
