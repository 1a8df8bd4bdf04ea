/*
 * Turns raw fields of the logger state into the strings the report prints. Values and times are
 * appended to the caller's string, while the other text functions return a new one.
 * ReportStatisticLine formats through AppendReportValue, so a statistic is rounded and padded just
 * like a reading.
 */
#include "render/report/ReportTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/state/LoggerState.h"

namespace tarvin::render {
namespace {

constexpr int MinimumValueWidth = 3;

// Any other count prints whole numbers: 2 stays 2, while 4 or -1 gives 0.
int PrecisionFor(std::int32_t decimals) { return decimals >= 1 && decimals <= 3 ? decimals : 0; }

char Printable(char c) { return c >= 0x20 && c < 0x7F ? c : '?'; }

// Without a terminator the whole field is taken. The cast matters where char is signed: 0xFF would
// otherwise compare as -1 and never match.
std::string UpToTerminator(const char* bytes, std::size_t size, bool stopAtUnset) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    if (bytes[i] == '\0' || (stopAtUnset && static_cast<unsigned char>(bytes[i]) == 0xFF)) break;
    text += bytes[i];
  }
  return text;
}

}  // namespace

void AppendReportValue(std::string& out, float value, std::int32_t decimals) {
  const std::size_t start = out.size();
  if (std::isnan(value)) {
    out += "nan";
  } else if (std::isinf(value)) {
    out += value > 0 ? "inf" : "-inf";
  } else {
    // Fixed notation of the widest float: 39 digits, a sign, a point and 3 decimals.
    char buffer[64];
    // std::to_chars ignores the locale, so the decimal separator is always a point.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, PrecisionFor(decimals));
    if (result.ec == std::errc()) out.append(buffer, result.ptr);
  }
  const std::size_t written = out.size() - start;
  // Inserting at `start` pads this value alone and leaves earlier text in place: 5 without
  // decimals becomes two spaces and "5", while "21.5" is already wide enough.
  if (written < MinimumValueWidth) out.insert(start, MinimumValueWidth - written, ' ');
}

std::string ReportValueText(float value, std::int32_t decimals) {
  std::string text;
  AppendReportValue(text, value, decimals);
  return text;
}

void AppendReportTime(std::string& out, const TimeStamp& s) {
  // The array has no terminating zero, so sizeof is exactly the 19 characters to append.
  const char text[] = {Printable(s[0]),  Printable(s[1]),  Printable(s[2]),  Printable(s[3]), '-',
                       Printable(s[4]),  Printable(s[5]),  '-',              Printable(s[6]), Printable(s[7]),
                       ' ',              Printable(s[8]),  Printable(s[9]),  ':',             Printable(s[10]),
                       Printable(s[11]), ':',              Printable(s[12]), Printable(s[13])};
  out.append(text, sizeof text);
}

std::int32_t ReportReadingCount(const LoggerState& state) {
  return std::clamp<std::int32_t>(state.ReadingCount, 0, static_cast<std::int32_t>(MaxReadings));
}

std::string ReportLoggerName(const LoggerState& state) {
  return UpToTerminator(state.LoggerName.data(), state.LoggerName.size(), true);
}

std::string ReportSerialNumber(const LoggerState& state) {
  return UpToTerminator(state.SerialNumber.data(), state.SerialNumber.size(), false);
}

std::string ReportStatisticLine(const LoggerState& state, ReportStatistic which) {
  const GraphStatistics& stats = state.Statistics;
  const auto& values = which == ReportStatistic::Minimum   ? stats.minimum
                       : which == ReportStatistic::Maximum ? stats.maximum
                                                           : stats.average;
  const std::size_t count = std::min<std::size_t>(state.ChannelCount, MaxChannels);
  std::string line;
  for (std::size_t c = 0; c < count; ++c) {
    AppendReportValue(line, values[c], state.Decimals[c]);
    // With no channels the loop is skipped and the line stays empty.
    line += "(" + state.UnitText[c] + (c + 1 < count ? ")/" : ")");
  }
  return line;
}

}  // namespace tarvin::render
