#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "core/session/Pane.h"
#include "core/state/LoggerFamily.h"

namespace tarvin {

// Each part is defined in the layer that uses it; a family folder fills them.
class FamilyHandler;         // core/session/FamilyHandler.h
class ConfigPane;            // core/config/ConfigPane.h
struct ConfigCodec;          // core/config/ConfigCodec.h
struct DownloadPlan;         // core/operations/DownloadPlan.h
struct RealtimeSamples;      // core/operations/RealtimeSamples.h
struct DeviceOperationRules; // core/operations/DeviceOperationRules.h

// The commands not every family has. The enable rules, the command line and
// the window ask the profile, so they agree on what a logger offers.
enum class FamilyCommand {
  Delete,          // delete the stored logs
  Realtime,        // sample in realtime
  LoggingModes,    // Log, Standby and Stop
  FactoryReset,    // restore the factory setting
  ChannelsSetup,   // the channel setup dialog
  GprsSetup,       // the GSM/GPRS module
  Calibrate,       // the calibration dialog
};

// Everything shared code needs to know about one family. Each family folder
// defines its profiles (core/families/<family>/<Family>Profile.cpp) and
// core/families/FamilyTable.cpp lists them, one row each. A null part means
// the family has none of it (no serial link, no download, ...). Variants
// within a family (device types, reply lengths, models) stay in the family's
// own tables; the parts take LoggerState where they depend on them.
struct FamilyProfile {
  Family family = Family::None;
  // Answers every reply while connected.
  const FamilyHandler* handler = nullptr;
  // The setup pane the Property command shows, and how to make its model
  // (families sharing a pane name the same one; one object is made per pane).
  Pane setupPane = Pane::Setup;
  std::unique_ptr<ConfigPane> (*makeSetupPane)() = nullptr;
  // Decoding and encoding the configuration, its messages, what follows a write.
  const ConfigCodec* config = nullptr;
  // How a logger of this device type downloads: how it starts, which
  // transfer style it uses and how it ends.
  const DownloadPlan* (*download)(std::uint16_t deviceType) = nullptr;
  // Realtime sample requests and layouts.
  const RealtimeSamples* realtime = nullptr;
  // Delete, logging modes, factory reset.
  const DeviceOperationRules* operations = nullptr;
  // Whether the logger of this device type offers the command.
  bool (*supports)(FamilyCommand command, std::uint16_t deviceType) = nullptr;

  bool Supports(FamilyCommand command, std::uint16_t deviceType) const {
    return supports != nullptr && supports(command, deviceType);
  }
};

// The list of profiles, keyed by family. The engine is handed one (made by
// core/families/FamilyTable.h) instead of knowing the families itself.
class FamilyTable {
 public:
  explicit FamilyTable(std::span<const FamilyProfile> profiles) : profiles_(profiles) {}
  // nullptr for a family without a profile (None, unassigned values).
  const FamilyProfile* Find(Family family) const {
    for (const FamilyProfile& profile : profiles_) {
      if (profile.family == family) return &profile;
    }
    return nullptr;
  }
  std::span<const FamilyProfile> All() const { return profiles_; }

 private:
  std::span<const FamilyProfile> profiles_;
};

}  // namespace tarvin
