#pragma once
#include <optional>
#include <string>

#include "core/crypto/PublicKey.h"

namespace tarvin::cli {

// The public key (PEM) in `file`; on failure says why and gives none.
std::optional<PublicKey> ReadPublicKeyFile(const std::string& file);

}  // namespace tarvin::cli
