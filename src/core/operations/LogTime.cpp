/*
 * Converts between a record's 32-bit packed time word, its six calendar fields and the 14-digit
 * stamp. Decoding only cuts out bits and formatting only prints digits, so impossible values such
 * as month 0 or hour 31 pass through unchanged. Encoding packs the fields from the lowest bits
 * upward.
 */
#include "core/operations/LogTime.h"

#include <cstdio>

#include "core/base/LittleEndian.h"

namespace tarvin {

LogTimeFields DecodePackedLogTime(std::uint32_t word) {
  LogTimeFields fields;
  fields.second = static_cast<std::int32_t>(word & 63);
  fields.minute = static_cast<std::int32_t>((word >> 6) & 63);
  fields.hour = static_cast<std::int32_t>((word >> 12) & 31);
  fields.day = static_cast<std::int32_t>((word >> 17) & 31);
  fields.month = static_cast<std::int32_t>((word >> 22) & 15);
  // No mask is needed here: after the unsigned shift only the top six bits are left, so the year
  // ends at 2063.
  fields.year = 2000 + static_cast<std::int32_t>(word >> 26);
  return fields;
}

std::uint32_t ReadPackedLogTime(std::span<const std::uint8_t> bytes) {
  // Too few bytes give word 0, which formats as "20000000000000".
  if (bytes.size() < 4) return 0;
  return ReadU32(bytes.data());
}

TimeStamp FormatLogTime(const LogTimeFields& fields) {
  // Each field is limited to two digits so the text is always 14 characters.
  auto twoDigits = [](std::int32_t value) { return static_cast<unsigned>(value < 0 ? 0 : value) % 100; };
  // The extra character holds the terminator snprintf writes; the copy below leaves it out.
  char text[TimeStampLength + 1];
  std::snprintf(text, sizeof text, "20%02u%02u%02u%02u%02u%02u", twoDigits(fields.year - 2000),
                twoDigits(fields.month), twoDigits(fields.day), twoDigits(fields.hour),
                twoDigits(fields.minute), twoDigits(fields.second));
  TimeStamp stamp;
  for (std::size_t i = 0; i < TimeStampLength; ++i) stamp[i] = text[i];
  return stamp;
}

TimeStamp PackedLogTimeStamp(std::uint32_t word) { return FormatLogTime(DecodePackedLogTime(word)); }

std::uint32_t EncodePackedLogTime(const LogTimeFields& fields) {
  // Bit layout of the logger's time word, least significant first:
  // 6 bits second, 6 bits minute, 5 bits hour, 5 bits day, 4 bits month,
  // 6 bits years since 2000.
  struct Field {
    std::int32_t value;
    unsigned width;
  };
  const Field layout[] = {{fields.second, 6}, {fields.minute, 6}, {fields.hour, 5},
                          {fields.day, 5},    {fields.month, 4},  {fields.year - 2000, 6}};
  std::uint32_t word = 0;
  unsigned shift = 0;
  for (const Field& field : layout) {
    // The mask stops a large value from spilling into the next field: second 64 is stored as 0.
    const std::uint32_t mask = (1u << field.width) - 1;
    word |= (static_cast<std::uint32_t>(field.value) & mask) << shift;
    shift += field.width;
  }
  return word;
}

}  // namespace tarvin
