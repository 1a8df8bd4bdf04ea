/*
 * Saves the readings in view under a name derived from them and turns failures into dialog text.
 * Both public functions refuse an empty set first and then share SaveUnder, which writes the file
 * and updates the state only after success. Only the standard save creates the folder beforehand.
 */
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

// The message followed by what the system said went wrong, and where.
std::string WithReason(const char* message, const std::filesystem::path& where, const std::error_code& error) {
  // No system error is set when the readings themselves were refused, so the message stands alone.
  if (!error) return message;
  return std::string(message) + "\r\n" + where.string() + ": " + error.message() + ".";
}

Result<std::filesystem::path> SaveUnder(LoggerState& state, const std::string& name, const char* failure,
                                        const SaveProgress& progress, ExistingFile existing) {
  const std::filesystem::path path = RecordFolder(state) / name;
  if (progress) progress("Save the logs to " + name + "...");
  std::error_code error;
  if (!RecordFileWriter(state, path, existing, &error)) {
    // A name already taken under Keep is an expected outcome and gets its own text; other errors
    // go through WithReason.
    if (existing == ExistingFile::Keep && error == std::errc::file_exists) {
      return Failure{"\r\n" + name + " already exists and was kept; these readings were not saved over it."};
    }
    return Failure{WithReason(failure, path, error)};
  }
  // Reached only after RecordFileWriter has set OpenFilePath, so title and path change together.
  // With 120 readings the total becomes 121.
  state.OpenFileTitle = name;
  state.TotalReadingCount = state.ReadingCount + 1;
  return path;
}

}  // namespace

Result<std::filesystem::path> SaveReadings(LoggerState& state, const SaveProgress& progress, ExistingFile existing) {
  // The name comes from the last reading, so there must be one.
  if (state.ReadingCount < 1) return Failure{NothingToSave};
  std::error_code error;
  if (!EnsureRecordFolder(state, &error)) return Failure{WithReason(SaveFailed, RecordFolder(state), error)};
  return SaveUnder(state, StandardRecordName(state), SaveFailed, progress, existing);
}

Result<std::filesystem::path> SaveConvertedCopy(LoggerState& state, const SaveProgress& progress) {
  if (state.ReadingCount < 1) return Failure{NothingToSave};
  // Replaces an earlier copy of the same name without asking the caller.
  return SaveUnder(state, ConvertedCopyName(state), CopyFailed, progress, ExistingFile::Replace);
}

}  // namespace tarvin
