/*
 * Shares one signing key across the process behind a mutex: SetSealKeyFolder names the folder, and
 * FetchSealKey loads or makes the key there and caches it.
 */
#include "core/crypto/SealingKey.h"

#include <mutex>

#include "core/crypto/InstallationKey.h"

namespace tarvin {
namespace {

// Downloads may save from a worker thread while the window reads the folder.
struct SealingKeyStore {
  std::mutex lock;
  std::filesystem::path folder;
  std::shared_ptr<const InstallationKey> key;
  bool failureTold = false;
};

SealingKeyStore& Store() {
  static SealingKeyStore store;
  return store;
}

}  // namespace

void SetSealKeyFolder(const std::filesystem::path& folder) {
  SealingKeyStore& store = Store();
  const std::lock_guard<std::mutex> hold(store.lock);
  store.folder = folder;
  // Callers still holding the former key keep it alive through their shared_ptr.
  store.key.reset();
  store.failureTold = false;
}

std::filesystem::path SealKeyFolder() {
  SealingKeyStore& store = Store();
  const std::lock_guard<std::mutex> hold(store.lock);
  return store.folder;
}

SealKeyFetch FetchSealKey() {
  SealingKeyStore& store = Store();
  const std::lock_guard<std::mutex> hold(store.lock);
  // With no folder named, this returns a null key and no failure text.
  if (store.key || store.folder.empty()) return {store.key, {}};
  Result<std::shared_ptr<const InstallationKey>> key = InstallationKey::OpenOrCreate(store.folder);
  if (key) {
    store.key = std::move(key.value());
    return {store.key, {}};
  }
  // Each later call tries the folder again, but its failure is no longer reported.
  if (store.failureTold) return {};
  store.failureTold = true;
  return {nullptr, key.error()};
}

}  // namespace tarvin
