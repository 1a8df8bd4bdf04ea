/*
 * Turns a logger's readings into delimited text and writes it to a file. ExportCsv checks the
 * delimiter and that there are readings before CsvText builds the whole text in memory, so a
 * refused export leaves the target untouched. CsvText itself takes the delimiter as given.
 */
#include "core/export/CsvExport.h"

#include <algorithm>
#include <array>

#include "core/export/WorkbookLayout.h"
#include "core/base/FileBytes.h"
#include "core/state/LoggerState.h"
#include "core/view/DataListCells.h"

namespace tarvin {
namespace {

void AppendField(std::string& line, std::string_view field, char delimiter) {
  // Only a field that needs it is quoted, and inner quotes are doubled: 5" becomes "5""".
  if (field.find_first_of(std::string{delimiter, '"', '\r', '\n'}) == std::string_view::npos) {
    line += field;
    return;
  }
  line += '"';
  for (const char c : field) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

}  // namespace

bool IsUsableCsvDelimiter(char delimiter) {
  const auto byte = static_cast<unsigned char>(delimiter);
  if (delimiter == '\t') return true;
  // Space (0x20) and comma pass; control characters, DEL (0x7F) and bytes of multi-byte UTF-8
  // characters do not.
  return byte >= 0x20 && byte < 0x7F && std::string_view("0123456789.-+:\"").find(delimiter) == std::string_view::npos;
}

std::string CsvText(const LoggerState& state, char delimiter) {
  // Both counts are held to the array limits, and a negative reading count becomes 0, which yields
  // the header line alone.
  const std::size_t channels = std::min<std::size_t>(state.ChannelCount, MaxChannels);
  const auto count = static_cast<std::size_t>(std::clamp<std::int32_t>(state.ReadingCount, 0, MaxReadings));
  std::string text;
  // An estimate that saves regrowth: 1000 readings of 4 channels reserve 64 + 1000 * 80 = 80064
  // bytes.
  text.reserve(64 + count * (32 + 12 * channels));
  for (std::size_t column = 0; column < FirstValueColumn + channels; ++column) {
    if (column > 0) text += delimiter;
    AppendField(text, column < FirstValueColumn ? std::string(FixedColumnHeaders[column])
                                                : ChannelHeader(state, column - FirstValueColumn),
                delimiter);
  }
  text += "\r\n";
  std::array<int, MaxChannels> decimals{};
  // Decimals depend on the channel alone, so they are worked out once instead of for each reading.
  for (std::size_t c = 0; c < channels; ++c) decimals[c] = ExportedDecimals(state.Decimals[c]);
  ValueTextBuffer buffer;
  for (std::size_t r = 0; r < count; ++r) {
    text += std::to_string(r + 1);
    text += delimiter;
    AppendField(text, DateCell(state.ReadingTimes[r]), delimiter);
    text += delimiter;
    AppendField(text, TimeCell(state.ReadingTimes[r]), delimiter);
    for (std::size_t c = 0; c < channels; ++c) {
      text += delimiter;
      // Values are added without quoting, which relies on the delimiter not occurring in a number.
      text += FormatValue(state.ReadingValues[r][c], decimals[c], buffer);
    }
    text += "\r\n";
  }
  return text;
}

Result<void> ExportCsv(const LoggerState& state, const std::filesystem::path& file, char delimiter) {
  if (!IsUsableCsvDelimiter(delimiter)) {
    return Failure{"The delimiter must be one printable character other than a digit, '.', '-', '+', ':' or '\"'."};
  }
  if (state.ReadingCount < 1 || state.ChannelCount < 1) return Failure{"There are no readings to save."};
  std::error_code error;
  if (!WriteFileReplacing(file, CsvText(state, delimiter), ExistingFile::Replace, &error)) {
    return Failure{"Cannot write " + file.string() + (error ? ": " + error.message() : std::string()) + "."};
  }
  return {};
}

}  // namespace tarvin
