/*
 * Builds record file names from the serial number and the last reading's time stamp. The standard,
 * numbered and converted names share one stem and differ only in what follows it.
 */
#include "core/records/RecordFileNames.h"

#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

char SafeNameByte(char c) {
  // As unsigned, bytes from 0x80 up compare as large values and not as negative ones.
  const auto byte = static_cast<unsigned char>(c);
  const bool unsafe = byte < 0x20 || byte >= 0x7F || c == '/' || c == '\\' || c == '.';
  return unsafe ? '-' : c;
}

void AppendSafe(std::string& name, const char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) name += SafeNameByte(bytes[i]);
}

// Serial number, '_', date of the last reading, '_', its hour and minute.
std::string NameStem(const LoggerState& state) {
  // With no readings the index would wrap round to a huge value, so callers must have at least
  // one.
  const TimeStamp& last = state.ReadingTimes[static_cast<std::size_t>(state.ReadingCount - 1)];
  std::string stem;
  AppendSafe(stem, state.SerialNumber.data(), state.SerialNumber.size());
  stem += '_';
  AppendSafe(stem, last.data(), 8);
  stem += '_';
  // Seconds are dropped: 20240305082917 gives 20240305_0829, so records ending in the same minute
  // share a stem.
  AppendSafe(stem, last.data() + 8, 4);
  return stem;
}

}  // namespace

std::string StandardRecordName(const LoggerState& state) { return NameStem(state) + std::string(RecordFileExtension); }

std::string NumberedRecordName(const LoggerState& state, int number) {
  if (number <= 1) return StandardRecordName(state);
  return NameStem(state) + "-" + std::to_string(number) + std::string(RecordFileExtension);
}

std::string ConvertedCopyName(const LoggerState& state) { return NameStem(state) + std::string(ConvertedCopySuffix); }

bool IsConvertedCopyPath(std::string_view path) { return path.find(ConvertedCopySuffix, 1) != std::string_view::npos; }

}  // namespace tarvin
