#pragma once

namespace tarvin {

struct LoggerState;

// What happened to the readings since the last recompute.
enum class ReadingsChange {
  Replaced,     // anything: loaded, downloaded, zoomed, converted, or only shown flags
  OneAppended,  // one reading added at the end, as realtime sampling does
};

// Recomputes the GraphStatistics of the readings in view and chooses the
// display mode. Call after any change of the readings or the shown flags.
// With temperature, humidity and dew point and ShowDewPoint off it reduces
// ChannelCount to 2 (the dew point leaves the graph, the data list and the
// exports until the file is read again). The envelope of the readings is
// built again, or after OneAppended only completed with the new reading.
void RecomputeGraphStatistics(LoggerState& state, ReadingsChange change = ReadingsChange::Replaced);

}  // namespace tarvin
