/*
 * Turns the logger's stored fields into the strings the graph shows. Dates and times are cut by
 * position from a stamp of digits, year first, and joined with separators; nothing is parsed or
 * checked.
 */
#include "render/GraphTexts.h"

#include <cstdio>
#include <string>

#include "core/state/ChannelCaption.h"
#include "core/state/LoggerState.h"
#include "render/GraphStyle.h"

namespace tarvin::render {
namespace {

QString Digits(const TimeStamp& stamp, int first, int count) {
  QString text;
  for (int i = first; i < first + count; ++i) text += QLatin1Char(stamp[static_cast<std::size_t>(i)]);
  return text;
}

}  // namespace

QString GraphTitleText(const LoggerState& state) {
  std::string name;
  for (char c : state.LoggerName) {
    // The name ends at the first zero or 0xFF byte. The cast matters where char is signed, since
    // 0xFF would then compare as -1.
    if (c == '\0' || static_cast<unsigned char>(c) == 0xFF) break;
    name += c;
  }
  std::string serial;
  for (char c : state.SerialNumber) {
    // Zero bytes are skipped rather than ending the serial number, so characters after one still
    // count.
    if (c != '\0') serial += c;
  }
  return QStringLiteral("%1 Logs Graph (SN:%2)").arg(StoredText(name), QString::fromLatin1(serial.data(), static_cast<qsizetype>(serial.size())));
}

QString StampDate(const TimeStamp& stamp) {
  // The stamp 20240131235959 gives 2024-01-31 here and 23:59:59 in StampTime.
  return Digits(stamp, 0, 4) + '-' + Digits(stamp, 4, 2) + '-' + Digits(stamp, 6, 2);
}

QString StampTime(const TimeStamp& stamp) {
  return Digits(stamp, 8, 2) + ':' + Digits(stamp, 10, 2) + ':' + Digits(stamp, 12, 2);
}

QString StampDateTime(const TimeStamp& stamp) { return StampDate(stamp) + ' ' + StampTime(stamp); }

QString StatisticText(float value, std::int32_t decimals) {
  const char* format = decimals == 3 ? "%4.3f" : decimals == 2 ? "%4.2f" : "%4.1f";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
  return QString::fromLatin1(buffer);
}

QString SensorName(const LoggerState& state, int channel) {
  return QString::fromStdString(ChannelName(state, static_cast<std::size_t>(channel)));
}

}  // namespace tarvin::render
