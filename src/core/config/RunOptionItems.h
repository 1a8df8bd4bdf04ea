#pragma once
#include <optional>
#include <string_view>

#include "core/config/ConfigPane.h"

namespace tarvin {

struct LoggerState;

// Items of the start, stop, alarm and power options (111-125) as the Birch,
// Larch and gas panes show and take them.

namespace item {
inline constexpr int Larch76Setting = 248;
inline constexpr int GasSwitchB = 269;
inline constexpr int GasSwitchA = 270;
inline constexpr int AuxInterval = 272;
inline constexpr int GasStartupValue = 274;
}  // namespace item

inline constexpr std::string_view kOn = "On";
inline constexpr std::string_view kOff = "Off";

// "Log", "Standby", "Stop" or "Unknown" for DeviceState.
std::string_view RunModeText(std::uint8_t deviceState);

// The Birch and Larch items in grid order: 111 and 112 (read-only), 113,
// 114, 115; then 118, 119, 120; then 123, 124, 125.
void AddSamplingOptionItems(PaneModel& model);
void AddStartStopItems(PaneModel& model);
void AddSwitchItems(PaneModel& model);

// Writes the values of 111, 113-115, 118-125 that are in the model.
void RefreshRunOptions(PaneModel& model, const LoggerState& state);

// An edit of 113, 114, 115, 118, 119, 120, 123, 124 or 125; nullopt for any
// other item.
std::optional<EditResult> StoreRunOption(int itemId, std::string_view text, LoggerState& state);

}  // namespace tarvin
