/*
 * Moves four entries between LoggerState and the key=value text file. ApplySettingsText changes a
 * field only when its key is present, and the password hash and guard word must also pass a check,
 * so the defaults have to be in the state before it runs. StoreSettingsText goes the other way and
 * removes the key of a value that is empty or that the file refuses.
 */
#include "core/state/SettingsExtra.h"

#include <cstdio>

#include "core/base/HexText.h"
#include "core/state/LoggerState.h"
#include "core/state/SettingsTextFile.h"

namespace tarvin {
namespace {

// Four hex digits, the byte sent first written first ("A55A").
bool ParseGuardWord(std::string_view text, std::array<std::uint8_t, 2>& word) {
  if (text.size() != 4) return false;
  int digits[4];
  for (std::size_t i = 0; i < 4; ++i) {
    digits[i] = HexDigitValue(text[i]);
    if (digits[i] < 0) return false;
  }
  // Assigned only once all four digits have passed, so "A5G0" leaves the caller's word as it was.
  // "A55A" gives the digits 10, 5, 5, 10 and so the bytes 0xA5 and 0x5A.
  word = {static_cast<std::uint8_t>(digits[0] << 4 | digits[1]), static_cast<std::uint8_t>(digits[2] << 4 | digits[3])};
  return true;
}

std::string FormatGuardWord(const std::array<std::uint8_t, 2>& word) {
  char text[5];
  std::snprintf(text, sizeof text, "%02X%02X", word[0], word[1]);
  return text;
}

void SetOrRemove(SettingsTextFile& file, std::string_view key, const std::string& value) {
  // When Set refuses the value, the old entry would stay and come back at the next load, so it is
  // removed.
  if (value.empty() || !file.Set(key, value)) file.Remove(key);
}

}  // namespace

void ApplySettingsText(LoggerState& state, const SettingsTextFile& file) {
  if (const auto port = file.Get(PortPathKey)) state.PortPath = *port;
  // Hashes made by crypt(3) start with '$'; anything else is not one of ours.
  if (const auto hash = file.Get(ManagementPasswordHashKey); hash && hash->starts_with('$')) {
    state.ManagementPasswordHash = *hash;
  }
  if (const auto guard = file.Get(DeleteGuardWordKey)) ParseGuardWord(*guard, state.DeleteGuardWord);
  // Exactly "1" means true; a present entry with other text, such as "true", sets false.
  if (const auto required = file.Get(RequireChangeReasonKey)) state.RequireChangeReason = *required == "1";
}

void StoreSettingsText(const LoggerState& state, SettingsTextFile& file) {
  SetOrRemove(file, PortPathKey, state.PortPath);
  SetOrRemove(file, ManagementPasswordHashKey, state.ManagementPasswordHash);
  file.Set(DeleteGuardWordKey, FormatGuardWord(state.DeleteGuardWord));
  SetOrRemove(file, RequireChangeReasonKey, state.RequireChangeReason ? "1" : "");
}

}  // namespace tarvin
