#pragma once
#include <string_view>

namespace tarvin {

struct LoggerState;
class SettingsTextFile;

// Keys of the text settings file.
inline constexpr std::string_view PortPathKey = "port_path";
inline constexpr std::string_view ManagementPasswordHashKey = "management_password_hash";
inline constexpr std::string_view DeleteGuardWordKey = "delete_guard_word";
inline constexpr std::string_view RequireChangeReasonKey = "require_change_reason";
// The fleet server `push` sends to when --to does not name one; read by the
// commands that push, never written by Tarvin.
inline constexpr std::string_view PushToKey = "push_to";

// Takes the remembered port path, the management password hash, the delete
// guard word and whether changes need a reason from the file; a missing or
// malformed entry leaves the default.
void ApplySettingsText(LoggerState& state, const SettingsTextFile& file);

// Writes the same entries back, keeping every other line of the file.
void StoreSettingsText(const LoggerState& state, SettingsTextFile& file);

}  // namespace tarvin
