/*
 * Settles which alarm limits a command uses: the ones typed, else those stored in the file, else
 * none. Typed texts are parsed one by one into the slot of their channel, and the first bad one
 * ends the choice without a result.
 */
#include "cli/LimitsOption.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "cli/CliContext.h"
#include "core/state/LoggerState.h"

namespace tarvin::cli {
namespace {

bool ParseLimits(const std::string& text, std::size_t channels, LimitSet& limits) {
  // Takes plain decimals such as -2, 2. or 2.5, but not .5 or 1e3.
  static const std::regex pattern(R"(([0-9]{1,2})=(-?[0-9]+(?:\.[0-9]*)?):(-?[0-9]+(?:\.[0-9]*)?))");
  std::smatch match;
  if (!std::regex_match(text, match, pattern)) {
    Fail("--limits takes CH=LOW:HIGH, e.g. 1=2:8; not \"" + text + "\".");
    return false;
  }
  const std::size_t channel = std::stoul(match[1]);
  // Turning down 0 here keeps channel - 1 from wrapping round below.
  if (channel < 1 || channel > channels) {
    Fail("--limits " + text + ": channel " + match[1].str() + " is not a channel of this file (1.." +
         std::to_string(channels) + ").");
    return false;
  }
  const ChannelLimits parsed{std::strtod(match[2].str().c_str(), nullptr), std::strtod(match[3].str().c_str(), nullptr)};
  if (parsed.low > parsed.high) {
    Fail("--limits " + text + ": the low limit is above the high limit.");
    return false;
  }
  // 1=2:8 puts low 2 and high 8 into limits[0]; a later text for the same channel replaces it.
  limits[channel - 1] = parsed;
  return true;
}

}  // namespace

std::optional<ChosenLimits> ChooseLimits(const std::vector<std::string>& texts, const LoggerState& state) {
  ChosenLimits chosen;
  // Typed limits are not mixed with the file's: with 1=2:8 alone, the other channels have none.
  if (!texts.empty()) {
    const std::size_t channels = std::min<std::size_t>(state.ChannelCount, MaxChannels);
    for (const std::string& text : texts) {
      if (!ParseLimits(text, channels, chosen.limits)) return std::nullopt;
    }
    chosen.source = "options";
  } else if (state.FileMetadata && state.FileMetadata->HasLimits()) {
    chosen.limits = state.FileMetadata->limits;
    chosen.source = "file";
  }
  return chosen;
}

}  // namespace tarvin::cli
