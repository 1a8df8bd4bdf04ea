/*
 * Reads the low and high alarm limits back from the texts a pane shows, either as usable ranges or
 * as a message that refuses a write. Both functions get their numbers through ShownNumber, so a
 * missing, hidden or unreadable limit counts as no limit in each. They part on equal limits: 5 and
 * 5 gives no range, yet brings no message either.
 */
#include "core/config/PaneLimits.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/config/ItemStrings.h"
#include "core/config/PaneModel.h"

namespace tarvin {
namespace {

// Leading blanks are skipped by hand because from_chars does not accept them, and a width-padded
// value such as " 5.0" starts with one. from_chars also reads "inf" and "nan" as numbers, which
// the isfinite test turns away.
std::optional<double> ShownNumber(const PaneModel& model, int id) {
  const PaneItem* item = id == 0 ? nullptr : model.Find(id);
  if (item == nullptr || item->hidden) return std::nullopt;
  const std::string& text = item->value;
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return std::nullopt;
  double value = 0;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc{} || end == first || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

}  // namespace

std::array<std::optional<ChannelLimits>, MaxChannels> LimitsShownIn(const PaneModel& model, std::size_t channels) {
  std::array<std::optional<ChannelLimits>, MaxChannels> limits{};
  // The cap keeps the index inside the result array when the caller passes a larger channel count.
  for (std::size_t c = 0; c < std::min(channels, MaxChannels); ++c) {
    const int channel = static_cast<int>(c);
    const std::optional<double> low = ShownNumber(model, item::LowLimit(channel));
    const std::optional<double> high = ShownNumber(model, item::HighLimit(channel));
    // Loggers refuse low >= high; 0 and 0 is a channel whose limits were never set.
    if (low && high && *low < *high) limits[c] = ChannelLimits{*low, *high};
  }
  return limits;
}

std::string CrossedLimitsProblem(const PaneModel& model, std::size_t channels) {
  for (std::size_t c = 0; c < std::min(channels, MaxChannels); ++c) {
    const int lowId = item::LowLimit(static_cast<int>(c));
    const int highId = item::HighLimit(static_cast<int>(c));
    const std::optional<double> low = ShownNumber(model, lowId);
    const std::optional<double> high = ShownNumber(model, highId);
    // Past this line both items are known to exist, because ShownNumber found a number in each, so
    // the Find results below can be dereferenced without a null check.
    if (!low || !high || *low <= *high) continue;
    return "CH" + std::to_string(c + 1) + ": the low limit " + Trimmed(model.Find(lowId)->value) +
           " is above the high limit " + Trimmed(model.Find(highId)->value) +
           ". Nothing was written to the logger.";
  }
  return {};
}

}  // namespace tarvin
