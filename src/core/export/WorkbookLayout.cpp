/*
 * Gives the texts an exported sheet shows: logger name, serial number, channel headers and values.
 * The stored texts are code page 936 bytes, cut at their end marker before they are converted to
 * UTF-8. Header name and unit are joined first and converted together.
 */
#include "core/export/WorkbookLayout.h"

#include <charconv>

#include "core/records/RecordLayout.h"
#include "core/state/LoggerState.h"
#include "core/base/Cp936.h"

namespace tarvin {
namespace {

// Without the end character find gives npos, so the whole text is returned.
std::string_view UpTo(std::string_view text, char end) { return text.substr(0, text.find(end)); }

}  // namespace

std::string ShownLoggerName(const LoggerState& state) {
  const std::string_view name(state.LoggerName.data(), state.LoggerName.size());
  return Cp936ToUtf8(UpTo(UpTo(name, '\0'), '\xFF'));
}

std::string ShownSerialNumber(const LoggerState& state) {
  return Cp936ToUtf8(UpTo({state.SerialNumber.data(), state.SerialNumber.size()}, '\0'));
}

std::string ChannelHeader(const LoggerState& state, std::size_t channel) {
  const std::string_view unit = UpTo(state.UnitText[channel], '\0');
  if (!StoresChannelNames(state.ChannelCount, state.DeviceTypeCode)) return Cp936ToUtf8(unit);
  std::string stored(UpTo(state.ChannelNames[channel], '\0'));
  stored += '-';
  stored += unit;
  return Cp936ToUtf8(stored);
}

int ExportedDecimals(std::int32_t decimals) { return decimals == 0 || decimals == 2 || decimals == 3 ? decimals : 1; }

// The result points into `buffer`, so it is valid only until the buffer is reused or gone. It is
// empty if the text does not fit.
std::string_view FormatValue(float value, int decimals, ValueTextBuffer& buffer) {
  char* const end = buffer.text + sizeof buffer.text;
  const auto result = std::to_chars(buffer.text, end, static_cast<double>(value), std::chars_format::fixed, decimals);
  if (result.ec != std::errc{}) return {};
  return {buffer.text, static_cast<std::size_t>(result.ptr - buffer.text)};
}

}  // namespace tarvin
