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

SaveResult SaveUnder(LoggerState& state, const std::string& name, const char* failure, const SaveProgress& progress) {
  const std::filesystem::path path = RecordFolder(state) / name;
  if (progress) progress("Save the logs to " + name + "...");
  if (!RecordFileWriter(state, path)) return {false, failure, {}};
  state.OpenFileTitle = name;
  state.TotalReadingCount = state.ReadingCount + 1;
  return {true, {}, path};
}

}  // namespace

SaveResult SaveReadings(LoggerState& state, const SaveProgress& progress) {
  // The name comes from the last reading, so there must be one.
  if (state.ReadingCount < 1) return {false, NothingToSave, {}};
  if (!EnsureRecordFolder(state)) return {false, SaveFailed, {}};
  return SaveUnder(state, StandardRecordName(state), SaveFailed, progress);
}

SaveResult SaveConvertedCopy(LoggerState& state, const SaveProgress& progress) {
  if (state.ReadingCount < 1) return {false, NothingToSave, {}};
  return SaveUnder(state, ConvertedCopyName(state), CopyFailed, progress);
}

}  // namespace tarvin
