/*
 * Describes where a simulated logger puts its sensor values in stored records, manual logs and
 * realtime samples, and encodes a value into such a place. The public functions pick a layout by
 * family first and then, for some families, by device type, channel count or block variant. A
 * layout is plain data: a size in bytes and a list of fields with offset, type, scale and sensor
 * number. The caller provides a buffer of at least that size and passes the fields to PutSimField
 * one at a time. Bytes that no field covers, such as the time word, are left to the caller.
 */
#include "sim/SimRecordFormats.h"

#include <cmath>
#include <cstring>

namespace tarvin {
namespace {

using enum SimFieldType;

// Nothing checks that the fields fit, so a new table entry must keep offset plus field width
// within the byte count.
SimRecordFormat Record(std::size_t bytes, std::vector<SimField> fields) { return {bytes, std::move(fields)}; }

// Fields of one type and scale at the given offsets, sensors 0, 1, 2, ...
std::vector<SimField> Run(SimFieldType type, double scale, std::initializer_list<std::size_t> offsets) {
  std::vector<SimField> fields;
  std::size_t sensor = 0;
  for (std::size_t offset : offsets) fields.push_back({offset, type, scale, sensor++});
  return fields;
}

// A long temperature and short values after it, as the temperature/humidity
// loggers store them.
std::vector<SimField> LongThenShorts(std::initializer_list<std::size_t> shortOffsets, std::size_t longOffset = 4) {
  // The long value is sensor 0 and the shorts count on from 1: offsets {8, 10, 12} give sensor 0
  // at 4 to 7 and sensors 1, 2 and 3 behind it.
  std::vector<SimField> fields{{longOffset, S32, 10, 0}};
  std::size_t sensor = 1;
  for (std::size_t offset : shortOffsets) fields.push_back({offset, S16, 10, sensor++});
  return fields;
}

SimRecordFormat WillowGroupRecord(std::uint16_t type) {
  switch (type) {
    case 2: return Record(14, Run(S16, 10, {4, 8}));
    case 4: return Record(14, Run(S16, 10, {4, 8, 10, 12}));
    case 40:
    case 41: return Record(20, Run(S32, 100, {4, 8, 12, 16}));
    case 51:
    case 53:
    case 54:
    case 57: return Record(20, Run(S32, 10000, {4, 8, 12, 16}));
    case 50:
    case 80:
    // Eight two-byte values fill the record exactly: 4 bytes of time plus 8 * 2 make 20.
    case 81: return Record(20, Run(S16, 10, {4, 6, 8, 10, 12, 14, 16, 18}));
    // The order is reversed here: sensor 0 lies behind sensor 1, so the sensor numbers are written
    // out instead of coming from Run.
    case 112: return Record(20, {{6, S16, 10, 0}, {4, S16, 10, 1}});
    default: return Record(14, LongThenShorts({8, 10, 12}));
  }
}

SimRecordFormat GasGroupRecord(std::uint16_t type) {
  switch (type) {
    case 57:
    case 98:
    case 101:
    case 129: return Record(20, Run(S32, 10000, {4, 8, 12, 16}));
    case 64:
    case 65:
    case 66:
    // Three long values end at byte 16, yet the record keeps its 20 bytes; the size sets the
    // distance between records in a download.
    case 128: return Record(20, Run(S32, 10000, {4, 8, 12}));
    case 102:
    case 103: return Record(8, Run(S16, 10, {4, 6}));
    case 104: return Record(20, Run(F32, 1, {4, 8, 12}));
    case 114:
    case 115:
    case 116: return Record(18, {{4, S16, 10, 0}, {6, S16, 10, 1}, {8, S16, 100, 2}});
    // An unlisted type stores the time word alone, without sensor values.
    default: return Record(4, {});
  }
}

SimRecordFormat LarchRecord(const SimLoggerModel& m) {
  switch (m.deviceType) {
    case 102: return Record(8, {{4, U16, 10, 0}, {6, S16, 10, 1}});
    case 78: return Record(20, LongThenShorts({8}));
    case 77: return Record(20, Run(S32, 10000, {4}));
    case 97: return Record(32, Run(U16, 10, {4, 6, 16, 18, 20, 22, 24, 26}));
    // These three types hold the same kinds of field at different offsets, and sensor 0 is not the
    // first in the record. With scale 1000 an unsigned 16-bit field reaches 65.535.
    case 70: return Record(14, {{8, U16, 1000, 0}, {10, U16, 1000, 1}, {12, U16, 1, 2}});
    case 71: return Record(14, {{8, U16, 1000, 0}, {4, U16, 10, 1}, {6, U16, 10, 2}});
    case 72: return Record(14, {{10, U16, 1000, 0}, {4, U16, 10, 1}, {6, U16, 10, 2}});
    case 57:
    case 129: return Record(20, Run(S32, 10000, {4, 8, 12, 16}));
    default: break;
  }
  // Types 69 and 96 have their own layout with four channels; with another channel count they fall
  // through to the 12-byte record.
  if (m.deviceType == 69 && m.channelCount == 4)
    return Record(14, {{4, S16InU32, 10, 0}, {8, S16, 10, 1}, {10, S16, 10, 2}, {12, U16, 10, 3}});
  if (m.deviceType == 96 && m.channelCount == 4)
    return Record(20, {{4, S32, 10, 0}, {8, S16, 10, 1}, {12, S32, 100000, 2}, {16, S32, 100000, 3}});
  // The 12-byte record: a long value, then two short ones.
  return Record(12, LongThenShorts({8, 10}));
}

}  // namespace

SimRecordFormat LogRecordFormat(const SimLoggerModel& m) {
  switch (m.family) {
    case Family::Willow:
    case Family::WillowB:
    case Family::WillowC:
    case Family::WillowD:
    case Family::CedarOcto: return WillowGroupRecord(m.deviceType);
    case Family::Spruce:
      return m.channelCount >= 2 ? Record(8, Run(S16, 10, {4, 6})) : Record(6, Run(S16, 10, {4}));
    // Both variants hold two shorts after the time word; the 10-byte record has two more bytes
    // that no field covers.
    case Family::Alder: return Record(m.alderModel == 50 ? 8 : 10, Run(S16, 10, {4, 6}));
    case Family::Rowan: return Record(10, Run(S32, 10, {4}));
    case Family::Birch: return Record(12, {{4, S16, 10, 0}, {8, S16, 10, 1}, {10, S16, 1, 2}});
    case Family::CedarDuo: return Record(8, Run(S16, 10, {4, 6}));
    case Family::Juniper:
      // Offsets start at 0 because these records carry no time word, so the size is just the
      // values: one short or two.
      return m.channelCount == 1 ? Record(2, Run(S16, 10, {0})) : Record(4, Run(S16, 10, {0, 2}));
    case Family::SpruceB:
    case Family::AlderB: return Record(4, Run(S16, 10, {0, 2}));
    case Family::Gas:
      // The gas meters (70..72) stream Larch records after the log query.
      return m.deviceType >= 70 && m.deviceType <= 72 ? LarchRecord(m) : GasGroupRecord(m.deviceType);
    case Family::Larch: return LarchRecord(m);
    default: return Record(4, {});
  }
}

SimRecordFormat ManualRecordFormat(const SimLoggerModel& m) {
  // Types 2 and 4 keep their log layout. Other types get one long and three shorts here, even
  // where their log record differs, as with type 40.
  SimRecordFormat format =
      m.deviceType == 2 || m.deviceType == 4 ? WillowGroupRecord(m.deviceType) : Record(14, LongThenShorts({8, 10, 12}));
  format.bytes = 15;
  return format;
}

// Sample values start at byte 16 of the frame, or 17 for Birch. Size 0 means that the family has
// no sample, and ServeReadings then installs no answer for 'g'.
SimRecordFormat SampleFormat(const SimLoggerModel& m) {
  switch (m.family) {
    case Family::Willow:
    case Family::WillowB:
    case Family::WillowD: return Record(31, LongThenShorts({20, 22, 24}, 16));
    case Family::Birch: return Record(29, Run(S16, 10, {17, 21, 23}));
    case Family::Larch:
      if (m.deviceType == 96) return Record(37, {{16, S32, 10, 0}, {20, S16, 10, 1}, {24, S32, 10, 2}, {28, S32, 10, 3}});
      if (m.channelCount >= 4) return Record(33, LongThenShorts({20, 24, 26}, 16));
      return Record(29, LongThenShorts({20, 22}, 16));
    case Family::Gas:
      switch (m.deviceType) {
        case 64:
        case 129: return Record(37, Run(S32, 10000, {16, 20, 24}));
        // For types 70 to 72 the sample offsets are the log record offsets plus 12, for example 8
        // becomes 20. Change the two tables together.
        case 70: return Record(37, {{20, U16, 1000, 0}, {22, U16, 1000, 1}, {24, U16, 1, 2}});
        case 71: return Record(37, {{20, U16, 1000, 0}, {16, U16, 10, 1}, {18, U16, 10, 2}});
        case 72: return Record(37, {{22, U16, 1000, 0}, {16, U16, 10, 1}, {18, U16, 10, 2}});
        // The size stays above 0 without fields, so the request is still answered by the readings
        // responder.
        default: return Record(37, {});
      }
    case Family::CedarOcto: {
      std::vector<SimField> fields;
      // Channel ch lies at 16 + 2 * ch, so channel 3 is at 22. Channels past the eighth are
      // dropped.
      for (std::size_t ch = 0; ch < m.channelCount && ch < 8; ++ch) fields.push_back({16 + 2 * ch, U16, 10, ch});
      return Record(37, fields);
    }
    default: return Record(0, {});
  }
}

SimRecordFormat PushedSampleFormat() { return Record(37, Run(S32, 10000, {16, 20, 24, 28})); }

void PutSimField(std::uint8_t* at, const SimField& field, double value) {
  std::uint8_t* p = at + field.offset;
  auto put = [p](std::uint32_t raw, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>(raw >> (8 * i));
  };
  // Halves round away from zero. A result too large for the field is cut to its low bytes, not
  // clamped. For example -12.34 at scale 10 gives -123, stored in an S16 as 85 FF.
  const auto raw = static_cast<std::int64_t>(std::llround(value * field.scale));
  switch (field.type) {
    case S16:
    case U16: put(static_cast<std::uint32_t>(raw), 2); break;
    case S32: put(static_cast<std::uint32_t>(raw), 4); break;
    // The mask clears the upper half: -5.0 at scale 10 is -50 and is stored as CE FF 00 00, where
    // S32 would store CE FF FF FF.
    case S16InU32: put(static_cast<std::uint32_t>(raw) & 0xFFFFu, 4); break;
    // Floats store the value itself, not the scaled number, so their scale is given as 1. The bit
    // pattern goes out low byte first: 1.0 becomes 00 00 80 3F.
    case F32: {
      const auto single = static_cast<float>(value);
      std::uint32_t bits;
      std::memcpy(&bits, &single, sizeof bits);
      put(bits, 4);
      break;
    }
  }
}

}  // namespace tarvin
