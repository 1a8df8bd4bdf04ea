/*
 * Fetches a record file's hash and its attestations for other commands; a missing hash fails the
 * command, while unreadable attestations only give a warning and an empty set.
 */
#include "cli/RecordAttestation.h"

#include <iostream>

#include "cli/CliContext.h"
#include "core/records/RecordSeal.h"
#include "core/state/LoggerState.h"

namespace tarvin::cli {

std::optional<std::string> RecordHash(const std::string& file) {
  const Result<SealCheck> check = CheckRecordFileSeal(file, std::nullopt);
  if (!check) {
    Fail(check.error());
    return std::nullopt;
  }
  return check->sha256;
}

RecordAttestations AttestationsOfFile(const LoggerState& state, const std::string& file) {
  // The tarvin:: prefix is needed, since the bare name would find this function instead.
  Result<RecordAttestations> attestations = tarvin::AttestationsOfFile(state.DataFolder, file);
  if (!attestations) {
    std::cerr << attestations.error() << '\n';
    return {};
  }
  return std::move(attestations.value());
}

}  // namespace tarvin::cli
