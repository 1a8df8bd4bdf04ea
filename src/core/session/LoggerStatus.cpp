/*
 * Builds the status line by cleaning the stored model and serial number with Trimmed and appending
 * the phrase Activity picks, reading only the state and flags passed in.
 */
#include "core/session/LoggerStatus.h"

#include "core/base/Cp936.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// Unset characters of a stored text read 0xFF; spaces pad it.
std::string Trimmed(std::string text) {
  // The 0xFF characters go first, because one left at the end would hide the padding before it:
  // "AB", two spaces and 0xFF becomes "AB".
  std::erase(text, '\xFF');
  const auto first = text.find_first_not_of(' ');
  // Text of nothing but spaces ends here; substr would throw if given npos as its start.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

const char* Activity(const LoggerState& state, bool downloading) {
  if (downloading) return "Downloading";
  switch (state.DeviceState) {
    case RunStateRealtime:
      return "Sampling in realtime";
    case RunStateLogging:
      return "Logging";
    case RunStateStopped:
      return "Stopped";
    case RunStateStandby:
      return "Ready";
    default:
      return "Connected";
  }
}

}  // namespace

std::string LoggerStatusText(const LoggerState& state, bool connected, bool downloading) {
  if (!connected) return "Not connected";
  std::string model = Trimmed(ShownText({state.ModelText.data(), state.ModelText.size()}));
  if (model.empty()) model = "Type " + std::to_string(state.DeviceTypeCode);
  std::string serial = Trimmed(ShownText({state.SerialNumber.data(), state.SerialNumber.size()}));
  std::string text = model;
  if (!serial.empty()) text += " " + serial;
  return text + ": " + Activity(state, downloading);
}

}  // namespace tarvin
