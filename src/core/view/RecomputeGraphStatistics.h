#pragma once

namespace tarvin {

struct LoggerState;

// Recomputes the GraphStatistics of the readings in view and chooses the
// display mode. Call after any change of the readings or the shown flags.
// With temperature, humidity and dew point and ShowDewPoint off it reduces
// ChannelCount to 2 (the dew point leaves the graph, the data list and the
// exports until the file is read again).
void RecomputeGraphStatistics(LoggerState& state);

}  // namespace tarvin
