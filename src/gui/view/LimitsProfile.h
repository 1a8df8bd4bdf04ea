#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "core/state/ChannelLimits.h"
#include "core/state/Limits.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::gui {

using ChannelLimitSet = std::array<std::optional<ChannelLimits>, MaxChannels>;

// Limits as the user entered them, each with the kind its channel had then,
// so that they follow the readings into the other temperature unit.
struct EnteredLimits {
  ChannelLimitSet limits{};
  // None where the profile noted no kind: taken in the channel's unit.
  std::array<std::optional<std::uint8_t>, MaxChannels> kinds{};
};

// Alarm limits the user entered for a logger, kept in the window's profile
// under the logger's serial number so they come back with its files.
class LimitsProfile {
 public:
  LimitsProfile(QString organisation, QString application);
  // The limits entered for this serial number; none when nothing was entered.
  std::optional<EnteredLimits> Entered(const QString& serial) const;
  // Keeps `limits`, given in the units of the channels of `enteredFor`.
  void Store(const QString& serial, const ChannelLimitSet& limits, const LoggerState& enteredFor) const;
  // Forgets what was entered: the file's own limits apply again.
  void Forget(const QString& serial) const;

 private:
  QString organisation_;
  QString application_;
};

// The serial number of the readings in view, as the profile keys it.
QString SerialOf(const LoggerState& state);

bool SameLimits(const ChannelLimitSet& a, const ChannelLimitSet& b);

// What the graph and the statistics use, in the units of the readings in
// view: limits entered for the logger win over the ones its file holds.
ChannelLimitSet LimitsInForce(const LoggerState& state, const std::optional<EnteredLimits>& entered);

}  // namespace tarvin::gui
