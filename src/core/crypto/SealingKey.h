#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace tarvin {

class InstallationKey;

// The key this process seals the readings it takes from loggers with: this
// installation's, kept in the folder the front end names once at start (the
// settings folder, or a service's state folder). Until a folder is named,
// nothing is sealed.
void SetSealKeyFolder(const std::filesystem::path& folder);
std::filesystem::path SealKeyFolder();

struct SealKeyFetch {
  // None when no folder is named or the key can be neither read nor made.
  std::shared_ptr<const InstallationKey> key;
  // Why there is no key, given only the first time it is missing (so the
  // user is told once per run); empty otherwise.
  std::string failure;
};

// The key, read or made at the first call and kept.
SealKeyFetch FetchSealKey();

}  // namespace tarvin
