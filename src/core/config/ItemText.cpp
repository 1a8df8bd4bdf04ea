/*
 * Formats numbers and fixed character fields as item texts and parses typed texts back into
 * numbers. Both parsers trim blanks and a leading plus, then accept the text only if from_chars
 * consumes all of it, so a partly numeric entry yields nullopt instead of a truncated value.
 */
#include "core/config/ItemText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tarvin {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// from_chars accepts no leading '+', which people type.
std::string_view DropPlus(std::string_view text) {
  // "+5" becomes "5". A lone "+" and "+-5" are kept whole so that parsing refuses them; dropping
  // the plus would let "+-5" pass as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

}  // namespace

std::string FormatWhole(long long value) { return std::to_string(value); }

std::string FormatFixed(double value, int width, int precision) {
  char buffer[64];
  // The result is the length needed without the terminating zero, even when the buffer was too
  // small. With width 6 and precision 2, 3.14159 gives "  3.14".
  const int n = std::snprintf(buffer, sizeof buffer, "%*.*f", width, precision, value);
  if (n < 0) return {};
  if (static_cast<std::size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<std::size_t>(n));
  // Huge values need more room than the buffer.
  std::string wide(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(wide.data(), wide.size(), "%*.*f", width, precision, value);
  // Drops the extra byte that snprintf needed for its zero.
  wide.resize(static_cast<std::size_t>(n));
  return wide;
}

std::string TextUpToZero(const char* data, std::size_t size) {
  std::size_t n = 0;
  while (n < size && data[n] != '\0') ++n;
  return std::string(data, n);
}

std::string TextByBytes(const char* data, std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    // Later characters are still taken after a zero, so the bytes A, 0, B show as "AB".
    if (data[i] != '\0') text.push_back(data[i]);
  }
  return text;
}

std::optional<long long> ParseWholeNumber(std::string_view text) {
  text = DropPlus(TrimBlanks(text));
  if (text.empty()) return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses "12a", and the error covers texts without digits and values beyond long
  // long.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseRealNumber(std::string_view text) {
  text = DropPlus(TrimBlanks(text));
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // The fixed format leaves the exponent of "1e5" unread, so the end check refuses it. from_chars
  // does accept "inf" and "nan", which isfinite turns away.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace tarvin
