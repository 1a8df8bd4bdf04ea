#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "core/archive/RecordAttestations.h"
#include "core/base/Result.h"
#include "core/view/ReadingStatistics.h"

namespace tarvin {

struct LoggerState;

// Attesting what a front end shows: the readings in view, taken from the
// record file OpenFilePath names. An attestation is tied to that file's
// SHA-256, so it is only made while the file is as it was when taken into
// view (`opened`, its SHA-256 then) and still holds the readings in view
// (a zoom or query may show a part of them; realtime samples or a download
// that was not saved are none of them).

// The serial number of the record in view, as shown.
std::string SerialInView(const LoggerState& state);

// The attestations the trail in the archive of `dataFolder` holds for the
// record file `file` as it is now; none when it is no record file.
Result<RecordAttestations> AttestationsOfFile(const std::string& dataFolder, const std::filesystem::path& file);

// Acknowledges the excursion `shown` (numbered under `options` in the
// readings in view) with `comment`. It must be whole in view: one that a
// zoom or query cuts off is refused, as the record's own excursion starts
// or ends elsewhere.
Result<AuditEntry> AcknowledgeInView(const LoggerState& view, std::string_view opened,
                                     const StatisticsOptions& options, const NumberedExcursion& shown,
                                     const std::string& comment);

// Signs the report `report` of the readings in view as `name` with `meaning`.
Result<RecordSignature> SignInView(const LoggerState& view, std::string_view opened, const std::string& name,
                                   const std::string& meaning, const std::string& report);

}  // namespace tarvin
