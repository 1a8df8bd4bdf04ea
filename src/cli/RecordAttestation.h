#pragma once
#include <optional>
#include <string>

#include "core/archive/RecordInView.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::cli {

// The SHA-256 a record file's attestations are tied to (as `verify` prints
// it); on failure says why and gives none.
std::optional<std::string> RecordHash(const std::string& file);

// The attestations of `file` in the archive of the state's data folder; a
// failure to read them is said on standard error and gives none.
RecordAttestations AttestationsOfFile(const LoggerState& state, const std::string& file);

}  // namespace tarvin::cli
