#pragma once
#include <string_view>

#include "core/base/Result.h"
#include "core/state/AccessorySettings.h"

namespace tarvin {

// Accessory texts travel as they are typed, without escaping: a control byte
// in one (a carriage return, a line feed, ...) could end the command early or
// add one of its own. Refuses such a text, and with `commaSeparated` also a
// comma, which would split a field of the module's text commands; `subject`
// begins the message ("The SSID", "Phone number 1").
Result<void> CheckAccessoryText(std::string_view subject, std::string_view text, bool commaSeparated = false);

// The first text of the settings that cannot be sent, if any.
Result<void> CheckGsmTexts(const GsmSettings& settings);
Result<void> CheckGprsTexts(const GprsSettings& settings);

}  // namespace tarvin
