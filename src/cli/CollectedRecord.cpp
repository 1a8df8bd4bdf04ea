/*
 * Reads the saved record into a fresh state, compares it with the readings still in memory, and
 * computes limits and statistics from the file's copy. With nothing saved or an unreadable file it
 * returns early, leaving `saved` null and the statistics unset. A mismatch is no such stop: the
 * statistics are still computed, and `readBackProblem` tells what differs.
 */
#include "cli/CollectedRecord.h"

#include <algorithm>
#include <cstring>

#include "cli/CliContext.h"
#include "cli/CliSession.h"
#include "cli/StatisticsJson.h"
#include "core/records/RecordFileReader.h"
#include "core/state/LoggerState.h"

namespace tarvin::cli {
namespace {

// The array may be full with no terminator; the search then stops at `size` instead of running
// past it.
std::string Field(const char* bytes, std::size_t size) {
  return Printable(std::string_view(bytes, static_cast<std::size_t>(std::find(bytes, bytes + size, '\0') - bytes)));
}

// What differs between the readings downloaded and those read back; empty
// when nothing does.
std::string Difference(const LoggerState& downloaded, const LoggerState& saved) {
  // Counts are compared first because the loop below indexes both records by the downloaded count.
  if (saved.ReadingCount != downloaded.ReadingCount) {
    return "the file holds " + std::to_string(saved.ReadingCount) + " readings, " +
           std::to_string(downloaded.ReadingCount) + " were downloaded";
  }
  if (saved.ChannelCount != downloaded.ChannelCount) return "the file holds another channel count";
  const std::size_t channels = std::min<std::size_t>(static_cast<std::size_t>(downloaded.ChannelCount), MaxChannels);
  for (std::size_t i = 0; i < static_cast<std::size_t>(downloaded.ReadingCount); ++i) {
    // Values are compared bit by bit, so identical NaNs match, which `==` would deny. Slots beyond
    // the channel count are ignored.
    if (saved.ReadingTimes[i] != downloaded.ReadingTimes[i] ||
        std::memcmp(saved.ReadingValues[i].data(), downloaded.ReadingValues[i].data(), channels * sizeof(float)) != 0) {
      return "reading " + std::to_string(i + 1) + " differs";
    }
  }
  return {};
}

ChosenLimits LimitsFor(const CollectProfile& profile, const std::string& serial, const LoggerState& saved) {
  const LoggerOverrides* overrides = profile.For(serial);
  // Overrides without limits count as none; if no limits can be chosen from the file, default ones
  // are used.
  if (overrides == nullptr || !overrides->hasLimits) return ChooseLimits({}, saved).value_or(ChosenLimits{});
  ChosenLimits chosen;
  chosen.source = "profile";
  const std::size_t channels = std::min<std::size_t>(static_cast<std::size_t>(saved.ChannelCount), MaxChannels);
  std::copy_n(overrides->limits.begin(), channels, chosen.limits.begin());
  return chosen;
}

}  // namespace

CollectedRecord ReadBackRecord(const CommonOptions& common, const LoggerState& downloaded, DownloadResult download,
                               const CollectProfile& profile) {
  CollectedRecord record;
  record.download = std::move(download);
  record.serial = Field(downloaded.SerialNumber.data(), downloaded.SerialNumber.size());
  record.model = Field(downloaded.ModelText.data(), downloaded.ModelText.size());
  if (!record.download.saved) return record;
  auto saved = MakeCliState(common);
  saved->OpenFilePath = record.download.path.string();
  const Result<LoadedRecord> loaded = RecordFileReader(*saved, false);
  if (!loaded) {
    record.readBackProblem = TerminalText(loaded.error());
    return record;
  }
  // A model named in the file replaces the one the logger gave, unless it is empty.
  if (saved->FileMetadata && !saved->FileMetadata->model.empty()) record.model = saved->FileMetadata->model;
  record.readBackProblem = Difference(downloaded, *saved);
  record.matchesDownload = record.readBackProblem.empty();
  record.limits = LimitsFor(profile, record.serial, *saved);
  StatisticsOptions options;
  options.limits = record.limits.limits;
  record.statistics = ComputeReadingStatistics(*saved, options);
  record.statisticsJson = StatisticsJson(*saved, record.statistics, record.limits.source);
  // Moved last, since the steps above still read through `saved`.
  record.saved = std::move(saved);
  return record;
}

}  // namespace tarvin::cli
