/*
 * Turns an identification reply into the logger's family, serial number and channel layout.
 * ApplyIdentification first checks length and checksum, then takes a provisional family from the
 * reply length, and for an accepted reply lets the device-type row override it through
 * ApplyDeviceType. Units are set after that because they depend on the channel kinds the row
 * supplies.
 */
#include "core/link/Identification.h"

#include <algorithm>

#include "core/link/Frame.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::size_t StatusAt = 15;
constexpr std::size_t TypeAt = 16;
constexpr std::size_t AlarmsAt = 42;

void ApplyDeviceType(LoggerState& state, const DeviceTypeRow& row) {
  if (row.family != Family::None) state.LoggerFamily = row.family;
  state.ChannelCount = std::min<std::uint32_t>(row.channels, MaxChannels);
  // Slots beyond ChannelCount keep their earlier kinds and decimals.
  for (std::size_t slot = 0; slot < state.ChannelCount; ++slot) {
    state.ChannelKinds[slot] = row.kinds[slot];
    if (row.decimals[slot] != DecimalsKept) state.Decimals[slot] = row.decimals[slot];
  }
}

}  // namespace

std::optional<Family> FamilyOfReplyLength(std::size_t n) {
  switch (n) {
    case 22: return Family::Gas;
    case 23: return Family::Larch;
    case 47: return Family::Alder;
    case 51: return Family::Spruce;
    default: return std::nullopt;
  }
}

IdentOutcome ApplyIdentification(LoggerState& state, const std::uint8_t* reply, std::size_t n) {
  if (n < MinIdentReplyLength) return IdentOutcome::TooShort;
  if (!CheckFrame(reply, n)) return IdentOutcome::BadChecksum;
  const std::optional<Family> family = FamilyOfReplyLength(n);
  if (!family) return IdentOutcome::WrongLength;
  // Written before the code and status are examined, so a Refused reply still changes these two
  // fields.
  state.LoggerFamily = *family;
  state.IdentReplyLength = static_cast<std::int32_t>(n);

  const bool confirmed = reply[CodeOffset] == IdentReplyCode;
  if (confirmed) {
    if (reply[StatusAt] != 1) return IdentOutcome::Refused;
    std::copy_n(reply + SerialOffset, SerialLength, state.SerialNumber.begin());
    state.DeviceTypeCode = reply[TypeAt];
    ApplyDeviceType(state, FindDeviceTypeRow(reply[TypeAt], n, state.ShowDewPoint != 0));
  }
  // The limits are signed bytes, so 0xF6 reads as -10. They are taken from unconfirmed replies
  // too.
  if (n == 51) {
    state.AlarmHigh[0] = static_cast<std::int8_t>(reply[AlarmsAt]);
    state.AlarmLow[0] = static_cast<std::int8_t>(reply[AlarmsAt + 1]);
    state.AlarmHigh[1] = static_cast<std::int8_t>(reply[AlarmsAt + 2]);
    state.AlarmLow[1] = static_cast<std::int8_t>(reply[AlarmsAt + 3]);
  }
  // An unconfirmed reply leaves the count and kinds as they were, so the units are set for the
  // earlier layout.
  const std::size_t channels = std::min<std::size_t>(state.ChannelCount, MaxChannels);
  for (std::size_t slot = 0; slot < channels; ++slot) {
    SetChannelUnits(state, state.ChannelKinds[slot], slot);
    state.ChannelShown[slot] = 1;
  }
  state.FirstConnectPending = false;
  return confirmed ? IdentOutcome::Identified : IdentOutcome::Unconfirmed;
}

}  // namespace tarvin
