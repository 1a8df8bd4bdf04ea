/*
 * Describes the capture in the state's metadata, fetches the sealing key and hands both to
 * SaveReadings; a missing key brings a warning, not a stop.
 */
#include "core/operations/SaveCapture.h"

#include "core/crypto/SealingKey.h"
#include "core/operations/CaptureMetadata.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {

Result<std::filesystem::path> SaveCapture(Engine& engine, const SaveProgress& progress, ExistingFile existing,
                                          const std::vector<std::uint32_t>& failedPackets) {
  LoggerState& state = engine.State();
  state.FileMetadata = DescribeCapture(state, engine.GetScheduler().Now());
  state.FileMetadata->failedPackets = failedPackets;
  const SealKeyFetch seal = FetchSealKey();
  if (!seal.failure.empty()) {
    engine.GetHost().MessageBox(seal.failure + "\r\nRecords are saved unsealed.", MessageIcon::Warning);
  }
  // SaveReadings gets a bare pointer to the key, so `seal` has to live until it returns.
  return SaveReadings(state, progress, existing, Provenance{.fromLogger = true, .sealKey = seal.key.get()});
}

}  // namespace tarvin
