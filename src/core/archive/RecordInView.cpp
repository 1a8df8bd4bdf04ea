/*
 * Ties an acknowledgement or a signature to the record file behind the readings shown. Both go
 * through FindRecordBehindView, which compares the file's hash with the one from its opening,
 * loads the file into a copy of the state and checks that the shown readings are a run of it. Only
 * then is an audit entry written, with the hash and serial number taken from the file and not from
 * the view.
 */
#include "core/archive/RecordInView.h"

#include <algorithm>
#include <memory>

#include "core/base/ControlBytes.h"
#include "core/base/Cp936.h"
#include "core/records/RecordFileReader.h"
#include "core/records/RecordSeal.h"
#include "core/state/LoggerState.h"
#include "core/view/NumberedExcursions.h"

namespace tarvin {
namespace {

// Places in the record where the readings in view may begin; a file whose
// times repeat without end is not searched for ever.
constexpr int MaxStartsTried = 64;

// The state is held by pointer, so moving this result does not copy the readings.
struct RecordBehindView {
  std::string sha256;
  std::unique_ptr<LoggerState> whole;  // the file's readings, all of them
};

// The readings in view are a run of the record's readings, as a zoom or a
// query leaves them.
bool HoldsReadingsInView(const LoggerState& whole, const LoggerState& view) {
  // Negative counts are raised to 0 first, since a cast of -1 to an unsigned type would give a
  // huge count.
  const auto shown = static_cast<std::size_t>(std::max(view.ReadingCount, 0));
  const auto total = static_cast<std::size_t>(std::max(whole.ReadingCount, 0));
  if (whole.ChannelCount != view.ChannelCount || shown == 0 || shown > total) return false;
  const auto first = view.ReadingTimes.begin();
  int tried = 0;
  // With 10 readings in the file and 4 shown, starts 0 to 6 are possible. Only starts whose time
  // equals the first shown time count towards the limit; once it is used up the answer is false.
  for (std::size_t start = 0; start + shown <= total && tried < MaxStartsTried; ++start) {
    if (whole.ReadingTimes[start] != *first) continue;
    ++tried;
    if (std::equal(first, first + static_cast<std::ptrdiff_t>(shown),
                   whole.ReadingTimes.begin() + static_cast<std::ptrdiff_t>(start))) {
      return true;
    }
  }
  return false;
}

Result<RecordBehindView> FindRecordBehindView(const LoggerState& view, std::string_view opened) {
  if (view.OpenFilePath.empty() || opened.empty() || view.ReadingCount <= 0) {
    return Failure{"The readings in view are not those of a saved record file: save them first."};
  }
  const std::string name = std::filesystem::path(view.OpenFilePath).filename().string();
  // Only the SHA-256 of this check is used here.
  const Result<SealCheck> check = CheckRecordFileSeal(view.OpenFilePath, std::nullopt);
  if (!check) return Failure{"The record file " + name + " cannot be read: " + check.error()};
  if (check->sha256 != opened) {
    return Failure{"The record file " + name + " has changed since it was opened: open it again first."};
  }
  // The file is read into a copy so that the view keeps its zoom or query. The copy brings
  // OpenFilePath with it, as the reader is handed no path of its own.
  auto whole = std::make_unique<LoggerState>(view);
  const Result<LoadedRecord> loaded = RecordFileReader(*whole, true);
  if (!loaded) return Failure{"The record file " + name + " cannot be read: " + loaded.error()};
  if (!HoldsReadingsInView(*whole, view)) {
    return Failure{"The readings in view are no longer those of " + name +
                   " (realtime sampling or a download replaced them): open the file again first."};
  }
  return RecordBehindView{check->sha256, std::move(whole)};
}

}  // namespace

// The text ends at the first NUL, or at the end of the array when the serial number fills it.
std::string SerialInView(const LoggerState& state) {
  const auto end = std::find(state.SerialNumber.begin(), state.SerialNumber.end(), '\0');
  return EscapeControls(ShownText(std::string(state.SerialNumber.begin(), end)));
}

Result<RecordAttestations> AttestationsOfFile(const std::string& dataFolder, const std::filesystem::path& file) {
  const Result<SealCheck> check = CheckRecordFileSeal(file, std::nullopt);
  // A file that fails the check gives an empty result and no error, while trouble with the archive
  // itself is still reported as a Failure.
  if (!check) return RecordAttestations{};
  return AttestationsOf(dataFolder, check->sha256);
}

Result<AuditEntry> AcknowledgeInView(const LoggerState& view, std::string_view opened,
                                     const StatisticsOptions& options, const NumberedExcursion& shown,
                                     const std::string& comment) {
  Result<RecordBehindView> record = FindRecordBehindView(view, opened);
  if (!record) return Failure{record.error()};
  const LoggerState& whole = *record->whole;
  // Excursions are worked out again over the whole file, with the options the shown one was
  // numbered under, so that the two can be compared.
  const std::vector<NumberedExcursion> excursions = NumberExcursions(whole, ComputeReadingStatistics(whole, options));
  // The number is left out of the comparison because a part of the record may be numbered
  // differently. An excursion from 08:00 to 10:00 seen through a zoom from 09:00 starts at 09:00
  // in view, matches nothing and is refused.
  const auto same = std::find_if(excursions.begin(), excursions.end(), [&shown](const NumberedExcursion& e) {
    return e.channel == shown.channel && e.start == shown.start && e.end == shown.end &&
           e.excursion.aboveHigh == shown.excursion.aboveHigh;
  });
  if (same == excursions.end()) {
    return Failure{"This excursion is cut off by the zoom or the query: show the whole record (Original) to "
                   "acknowledge it."};
  }
  // The record's own excursion is passed on, so the entry carries its number in the whole file and
  // not the one in view.
  return AcknowledgeExcursion(view.DataFolder, SerialInView(whole), record->sha256, *same, comment);
}

Result<RecordSignature> SignInView(const LoggerState& view, std::string_view opened, const std::string& name,
                                   const std::string& meaning, const std::string& report) {
  Result<RecordBehindView> record = FindRecordBehindView(view, opened);
  if (!record) return Failure{record.error()};
  return SignRecord(view.DataFolder, SerialInView(*record->whole), record->sha256, name, meaning, report);
}

}  // namespace tarvin
