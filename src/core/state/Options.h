#pragma once
#include <cstdint>
#include <string>

namespace tarvin {

struct Options {
  // Ends with a path separator; record files live in DataFolder + "Logfiles".
  std::string DataFolder;
  std::string SettingsFileName = "tarvin.ini";
  std::int32_t ShowDewPoint = 0;
  std::int32_t ShowTHCombined = 0;
  std::int32_t ShowHighLowLines = 0;
  std::int32_t ShowDeleteAfterSync = 0;
  std::int32_t ExcelComma = 0;
  std::uint8_t ReservedSettingsByte = 0;
  // As typed for this run; never stored in the clear.
  std::string ManagementPassword;
  // Salted hash of the configured management password (SettingsPassword.h);
  // empty while none is configured, which keeps the protected items locked.
  std::string ManagementPasswordHash;
  // "Require a reason for every change": the window asks for one and the
  // command line refuses a change without --reason.
  bool RequireChangeReason = false;
};

}  // namespace tarvin
