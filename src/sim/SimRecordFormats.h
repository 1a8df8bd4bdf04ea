#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/state/LoggerFamily.h"

namespace tarvin {

// How the simulated logger writes one measured value into its records and
// sample frames. Written from the logger's record tables: each sensor value
// is multiplied by its scale, rounded and stored in the field's type.
enum class SimFieldType {
  S16,
  U16,
  S32,
  F32,
  // A signed 16-bit value stored in a 32-bit field without sign extension.
  S16InU32,
};

struct SimField {
  std::size_t offset;
  SimFieldType type;
  double scale;
  // Which of the logger's sensor values the field holds.
  std::size_t sensor;
};

struct SimRecordFormat {
  std::size_t bytes = 4;
  std::vector<SimField> fields;
};

// What the simulated logger is, as far as its stored readings go.
struct SimLoggerModel {
  Family family = Family::None;
  std::uint16_t deviceType = 0;
  std::uint32_t channelCount = 0;
  // The Alder block variant (10..50); model 50 stores shorter records.
  std::int32_t alderModel = 0;
};

// The record the logger stores per reading (time word at 0 included in
// `bytes`); for segmented streams the per-reading bytes without a time word.
SimRecordFormat LogRecordFormat(const SimLoggerModel& model);
// The realtime sample frame ('h'), offsets from the first frame byte; 0
// bytes when the logger samples no realtime.
SimRecordFormat SampleFormat(const SimLoggerModel& model);
// The sample a WillowD logger sends on its own.
SimRecordFormat PushedSampleFormat();

// Fields of one type and scale at the given offsets, holding sensors 0, 1, 2, ...
std::vector<SimField> SimFieldRun(SimFieldType type, double scale, std::initializer_list<std::size_t> offsets);
// A long temperature and short values after it, in tenths, as the
// temperature/humidity loggers store them.
std::vector<SimField> SimLongThenShorts(std::initializer_list<std::size_t> shortOffsets, std::size_t longOffset = 4);

// Writes `value` scaled into `field` of the bytes at `at`.
void PutSimField(std::uint8_t* at, const SimField& field, double value);

}  // namespace tarvin
