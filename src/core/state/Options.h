#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvin {

// crypt(3) hash of the management password in force until the user sets one
// (the password "maint", as README.md says).
inline constexpr std::string_view DefaultManagementPasswordHash =
    "$y$j9T$Fx1AnA4ia3/AHsKR8q8Bq.$2TGCpMIFODNG9yWstW0pTJxtSr4GULT04YxyH/QVeZ3";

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
  // Salted hash of the configured management password (SettingsPassword.h).
  std::string ManagementPasswordHash{DefaultManagementPasswordHash};
};

}  // namespace tarvin
