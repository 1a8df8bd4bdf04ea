#include "core/accessory/AccessoryText.h"

#include <array>
#include <string>
#include <utility>

#include "core/base/ControlBytes.h"

namespace tarvin {

Result<void> CheckAccessoryText(std::string_view subject, std::string_view text, bool commaSeparated) {
  const bool comma = commaSeparated && text.find(',') != std::string_view::npos;
  if (!comma && !HoldsControlByte(text)) return {};
  return Failure{std::string(subject) + " must not hold " + (commaSeparated ? "a comma, " : "") +
                 "a carriage return, a line feed or another control character."};
}

Result<void> CheckGsmTexts(const GsmSettings& settings) {
  for (std::size_t i = 0; i < settings.numbers.size(); ++i) {
    const Result<void> checked = CheckAccessoryText("Phone number " + std::to_string(i + 1), settings.numbers[i]);
    if (!checked) return checked;
  }
  return {};
}

Result<void> CheckGprsTexts(const GprsSettings& settings) {
  const std::array<std::pair<const char*, const std::string*>, 3> texts{
      {{"The remote IP", &settings.ip}, {"The remote port", &settings.port}, {"The APN", &settings.apn}}};
  for (const auto& [subject, text] : texts) {
    const Result<void> checked = CheckAccessoryText(subject, *text);
    if (!checked) return checked;
  }
  return {};
}

}  // namespace tarvin
