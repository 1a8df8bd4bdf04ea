#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/archive/AuditTrail.h"
#include "core/base/Result.h"
#include "core/view/NumberedExcursions.h"

namespace tarvin {

// What people have put their name to about one record file, kept as audit
// entries tied to the record's SHA-256 (so they cannot be lifted onto
// another record, and a record changed after them no longer shows them).

// "acknowledge": an excursion declared over and looked into.
struct Acknowledgement {
  std::int32_t channel = 0;  // from 1
  std::string start;         // 14-digit local stamp of its first reading
  std::string end;
  std::string by;            // the operating-system user
  std::string at;            // ISO 8601 with the offset of the computer's clock
  std::string comment;
};

// "sign": a report signed with a printed name and what the signature means.
struct RecordSignature {
  std::string name;
  std::string meaning;  // "reviewed", "approved", ...
  std::string by;       // the operating-system user who signed
  std::string at;       // ISO 8601 with the offset of the computer's clock
};

struct RecordAttestations {
  std::vector<Acknowledgement> acknowledgements;  // oldest first
  std::vector<RecordSignature> signatures;
};

// The attestations the trail in the archive of `dataFolder` holds for the
// record whose SHA-256 is `record`; none when the folder has no archive.
Result<RecordAttestations> AttestationsOf(const std::string& dataFolder, const std::string& record);

// The latest acknowledgement of the excursion of `channel` (from 1) that
// starts at `start`; null when there is none.
const Acknowledgement* AcknowledgementOf(const RecordAttestations& attestations, std::int32_t channel,
                                         std::string_view start);

// Acknowledges `excursion` of the record `record` (its SHA-256) with
// `comment`. Refuses a blank comment and an excursion still going on.
Result<AuditEntry> AcknowledgeExcursion(const std::string& dataFolder, const std::string& serial,
                                        const std::string& record, const NumberedExcursion& excursion,
                                        const std::string& comment);

// Signs the record `record` as `name` with `meaning`; `report` names the
// file the signature is printed in. The signature is returned as it is to
// be printed.
Result<RecordSignature> SignRecord(const std::string& dataFolder, const std::string& serial, const std::string& record,
                                   const std::string& name, const std::string& meaning, const std::string& report);

}  // namespace tarvin
