/*
 * Finds how a logger model lays out its stored records and realtime frames, and writes single
 * values into such a layout. The lookups fetch the model's family row and call its layout
 * function, or return a layout without fields if the row has none. PutSimField then stores a value
 * at its field's offset, low byte first.
 */
#include "sim/SimRecordFormats.h"

#include <cmath>
#include <cstring>

#include "sim/SimFamily.h"

namespace tarvin {

using enum SimFieldType;

std::vector<SimField> SimFieldRun(SimFieldType type, double scale, std::initializer_list<std::size_t> offsets) {
  std::vector<SimField> fields;
  std::size_t sensor = 0;
  for (std::size_t offset : offsets) fields.push_back({offset, type, scale, sensor++});
  return fields;
}

std::vector<SimField> SimLongThenShorts(std::initializer_list<std::size_t> shortOffsets, std::size_t longOffset) {
  std::vector<SimField> fields{{longOffset, S32, 10, 0}};
  std::size_t sensor = 1;
  for (std::size_t offset : shortOffsets) fields.push_back({offset, S16, 10, sensor++});
  return fields;
}

SimRecordFormat LogRecordFormat(const SimLoggerModel& m) {
  const auto record = SimFamilyOf(m.family).logRecord;
  return record != nullptr ? record(m) : SimRecordFormat{4, {}};
}

SimRecordFormat SampleFormat(const SimLoggerModel& m) {
  const auto sample = SimFamilyOf(m.family).sample;
  return sample != nullptr ? sample(m) : SimRecordFormat{0, {}};
}

SimRecordFormat PushedSampleFormat() { return {37, SimFieldRun(S32, 10000, {16, 20, 24, 28})}; }

void PutSimField(std::uint8_t* at, const SimField& field, double value) {
  std::uint8_t* p = at + field.offset;
  auto put = [p](std::uint32_t raw, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>(raw >> (8 * i));
  };
  // 21.5 at scale 10 becomes 215 and is stored as D7 00 in a 16-bit field.
  const auto raw = static_cast<std::int64_t>(std::llround(value * field.scale));
  switch (field.type) {
    case S16:
    case U16: put(static_cast<std::uint32_t>(raw), 2); break;
    case S32: put(static_cast<std::uint32_t>(raw), 4); break;
    // The mask drops the sign extension: -5.0 at scale 10 is -50, or FFFFFFCE, and goes out as CE
    // FF 00 00.
    case S16InU32: put(static_cast<std::uint32_t>(raw) & 0xFFFFu, 4); break;
    case F32: {
      // Takes the value itself, so a float field's scale has no effect.
      const auto single = static_cast<float>(value);
      std::uint32_t bits;
      std::memcpy(&bits, &single, sizeof bits);
      put(bits, 4);
      break;
    }
  }
}

}  // namespace tarvin
