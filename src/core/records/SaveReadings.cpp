#include "core/records/SaveReadings.h"

#include "core/records/RecordFileNames.h"
#include "core/records/RecordFileWriter.h"
#include "core/state/LoggerState.h"
#include "core/state/SettingsLocation.h"

namespace tarvin {
namespace {

const char* const NothingToSave = "\r\n No readings to save.";
const char* const SaveFailed =
    "\r\n Save Failed. File Path no found, Please configuration download path or delete file tarvin.ini.";
const char* const CopyFailed = "\r\n Failed.";
// So many records of one logger and minute are never made by hand.
constexpr int MostNumberedNames = 999;

// The message followed by what the system said went wrong, and where.
std::string WithReason(const char* message, const std::filesystem::path& where, const std::error_code& error) {
  // No system error is set when the readings themselves were refused, so the message stands alone.
  if (!error) return message;
  return std::string(message) + "\r\n" + where.string() + ": " + error.message() + ".";
}

// Writes the record as `name` in the Logfiles folder; on success the state
// names it as the file in view.
bool WriteRecord(LoggerState& state, const std::string& name, ExistingFile existing, std::error_code& error,
                 const Provenance& provenance = {}) {
  if (!RecordFileWriter(state, RecordFolder(state) / name, existing, &error, provenance)) return false;
  state.OpenFileTitle = name;
  state.TotalReadingCount = state.ReadingCount + 1;
  return true;
}

Result<std::filesystem::path> SaveUnder(LoggerState& state, const std::string& name, const char* failure,
                                        const SaveProgress& progress, ExistingFile existing,
                                        const Provenance& provenance = {}) {
  if (progress) progress("Save the logs to " + name + "...");
  std::error_code error;
  if (!WriteRecord(state, name, existing, error, provenance)) {
    if (existing == ExistingFile::Keep && error == std::errc::file_exists) {
      return Failure{"\r\n" + name + " already exists and was kept; these readings were not saved over it."};
    }
    return Failure{WithReason(failure, RecordFolder(state) / name, error)};
  }
  return RecordFolder(state) / name;
}

}  // namespace

Result<std::filesystem::path> SaveReadings(LoggerState& state, const SaveProgress& progress, ExistingFile existing,
                                           const Provenance& provenance) {
  // The name comes from the last reading, so there must be one.
  if (state.ReadingCount < 1) return Failure{NothingToSave};
  std::error_code error;
  if (!EnsureRecordFolder(state, &error)) return Failure{WithReason(SaveFailed, RecordFolder(state), error)};
  return SaveUnder(state, StandardRecordName(state), SaveFailed, progress, existing, provenance);
}

Result<std::filesystem::path> SaveReadingsAsNew(LoggerState& state, const SaveProgress& progress) {
  if (state.ReadingCount < 1) return Failure{NothingToSave};
  std::error_code error;
  if (!EnsureRecordFolder(state, &error)) return Failure{WithReason(SaveFailed, RecordFolder(state), error)};
  for (int number = 1; number <= MostNumberedNames; ++number) {
    const std::string name = NumberedRecordName(state, number);
    const std::filesystem::path path = RecordFolder(state) / name;
    // A name taken is skipped before any work; the write itself never
    // replaces one that appears meanwhile.
    const auto type = std::filesystem::symlink_status(path, error).type();
    if (!error && type != std::filesystem::file_type::not_found) continue;
    if (progress) progress("Save the logs to " + name + "...");
    if (WriteRecord(state, name, ExistingFile::Keep, error)) return path;
    if (error != std::errc::file_exists) return Failure{WithReason(SaveFailed, path, error)};
  }
  return Failure{"\r\n Save Failed: " + StandardRecordName(state) + " and the next " +
                 std::to_string(MostNumberedNames - 1) + " numbered names are all taken."};
}

Result<std::filesystem::path> SaveConvertedCopy(LoggerState& state, const SaveProgress& progress) {
  if (state.ReadingCount < 1) return Failure{NothingToSave};
  // Replaces an earlier copy of the same name without asking the caller.
  return SaveUnder(state, ConvertedCopyName(state), CopyFailed, progress, ExistingFile::Replace);
}

}  // namespace tarvin
