/*
 * Looks up the text of a numbered property item and converts between channel indexes and item
 * numbers, all by scanning small fixed tables. The caption and description functions both start
 * from ItemString and split its result at the first newline. What they return are views into
 * string literals, so nothing is allocated and the views stay valid for the whole run.
 */
#include "core/config/ItemStrings.h"

#include <array>
#include <utility>

namespace tarvin {
namespace {

// Lookup scans from the top and stops at the first match, so the order of rows is free, but a
// repeated number would hide its later row.
constexpr std::pair<int, std::string_view> kStrings[] = {
    {106, "Name"},
    {107, "Type"},
    {108, "Model"},
    {109, "SN "},
    {110, "Firmware"},
    {111, "Mode"},
    {112, "Battery"},
    {113, "Sampling Interval(s)\n 1-240"},
    {114, "Logging Interval(s)\n CedarAir-Quad: 60-86400; \n Cedar-Quad: 1-86400; \n Others: 2-86400."},
    {115, "Downmode"},
    {118, "Start Mode\n (1)No Delay (2)Delay"},
    {119, "Stop Mode"},
    {120, "Delay Time(s)"},
    {121, "Logs"},
    {122, "Total"},
    {123, "Alarm"},
    {124, "LCD"},
    {125, "Power"},
    {126, "CH1 High"},
    {127, "CH1 Low"},
    {129, "CH2 High"},
    {130, "CH2 Low"},
    {147, "CH3 Low"},
    {148, "CH3 High"},
    {149, "CH4 High"},
    {150, "CH4 Low"},
    {151, "CH1"},
    {152, "CH2"},
    {153, "CH3"},
    {154, "CH4"},
    {155, "Manu"},
    {158, "Read"},
    {159, "Write"},
    {165, "Temperature Type"},
    {168, "Sync Time"},
    {169, "CH5"},
    {170, "CH6"},
    {171, "CH7"},
    {172, "CH8"},
    {174, "Firerate"},
    {176, "Name 1"},
    {177, "Name 2"},
    {178, "Name 3"},
    {179, "Name 4"},
    {180, "Name 5"},
    {181, "Name 6"},
    {182, "Name 7"},
    {183, "Name 8"},
    // The loggers' own table names these settings nowhere; a row without a
    // caption could not be told from the next one.
    {248, "Setting 76"},
    {263, "Set Start Time\n HHMMSS e.g 170000 means 17:00:00"},
    {264, "Start Threshold"},
    {266, "Start Range"},
    {267, "Work Mode"},
    {268, "Log Mode"},
    {269, "Switch B"},
    {270, "Switch A"},
    {272, "Aux Interval(s)"},
    {274, "Startup Value"},
    {32912, "Logging Interval(s)\n 2-43200"},
};

// Indexed by channel from 0, with 0 marking a channel that has no such item. The numbers follow no
// pattern: the third channel has its low limit at 147 and its high at 148, while the fourth has
// high at 149 and low at 150.
constexpr std::array<int, 8> kHigh = {126, 129, 148, 149, 0, 0, 0, 0};
constexpr std::array<int, 8> kLow = {127, 130, 147, 150, 0, 0, 0, 0};
constexpr std::array<int, 8> kOffset = {151, 152, 153, 154, 169, 170, 171, 172};
constexpr std::array<int, 8> kName = {176, 177, 178, 179, 180, 181, 182, 183};

int At(const std::array<int, 8>& table, int channel) {
  return channel >= 0 && channel < 8 ? table[static_cast<std::size_t>(channel)] : 0;
}

// The test against 0 keeps item number 0 from matching an empty slot; without it, 0 looked up in
// kHigh would give channel 4 instead of -1.
int ChannelOf(const std::array<int, 8>& table, int itemId) {
  for (std::size_t c = 0; c < table.size(); ++c) {
    if (table[c] != 0 && table[c] == itemId) return static_cast<int>(c);
  }
  return -1;
}

}  // namespace

std::string_view ItemString(int itemId) {
  for (const auto& [id, text] : kStrings) {
    if (id == itemId) return text;
  }
  return {};
}

std::string_view ItemCaption(int itemId) {
  const std::string_view text = ItemString(itemId);
  return text.substr(0, text.find('\n'));
}

// The npos case needs its own branch, since npos + 1 wraps to 0 and a text without a newline would
// return its caption as the description. Item 118 gives " (1)No Delay (2)Delay", with the leading
// blank kept.
std::string_view ItemDescription(int itemId) {
  const std::string_view text = ItemString(itemId);
  const std::size_t cut = text.find('\n');
  return cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
}

namespace item {
int HighLimit(int channel) { return At(kHigh, channel); }
int LowLimit(int channel) { return At(kLow, channel); }
int Offset(int channel) { return At(kOffset, channel); }
int ChannelName(int channel) { return At(kName, channel); }
int HighLimitChannel(int itemId) { return ChannelOf(kHigh, itemId); }
int LowLimitChannel(int itemId) { return ChannelOf(kLow, itemId); }
int OffsetChannel(int itemId) { return ChannelOf(kOffset, itemId); }
int ChannelNameChannel(int itemId) { return ChannelOf(kName, itemId); }
}  // namespace item

}  // namespace tarvin
