#include "cli/RecordAttestation.h"

#include <algorithm>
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
  const Result<SealCheck> check = CheckRecordFileSeal(file, std::nullopt);
  if (!check) return {};
  Result<RecordAttestations> attestations = AttestationsOf(state.DataFolder, check->sha256);
  if (!attestations) {
    std::cerr << attestations.error() << '\n';
    return {};
  }
  return std::move(attestations.value());
}

std::string SerialInView(const LoggerState& state) {
  const auto end = std::find(state.SerialNumber.begin(), state.SerialNumber.end(), '\0');
  return Printable(std::string(state.SerialNumber.begin(), end));
}

}  // namespace tarvin::cli
