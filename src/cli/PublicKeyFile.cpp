/*
 * Loads a PEM public key from a file of at most 16 KiB; an unreadable file and a text that does
 * not parse are each reported through Fail before nullopt is returned.
 */
#include "cli/PublicKeyFile.h"

#include "cli/CliContext.h"
#include "core/base/FileBytes.h"

namespace tarvin::cli {

std::optional<PublicKey> ReadPublicKeyFile(const std::string& file) {
  constexpr std::size_t MaxPublicKeyBytes = 16 * 1024;
  std::string pem;
  if (ReadFileBytes(file, MaxPublicKeyBytes, pem) != FileReadStatus::Ok) {
    Fail("Cannot read the public key " + file + ".");
    return std::nullopt;
  }
  Result<PublicKey> key = PublicKey::FromPem(pem);
  if (!key) {
    Fail(file + ": " + key.error());
    return std::nullopt;
  }
  return key.value();
}

}  // namespace tarvin::cli
