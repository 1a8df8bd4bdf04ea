/*
 * Maps a channel's kind code to its unit texts and an outside unit text back to a kind.
 * SetChannelUnits takes kinds 17 to 19 from the model's user texts and the others from the fixed
 * table, then fills both texts of one slot. The way back is no exact inverse: "PPM" or "Klux"
 * matches no key and gives KindUser1.
 */
#include "core/state/ChannelKind.h"

#include <string>

#include "core/state/ChannelModel.h"

namespace tarvin {
namespace {

struct UnitTexts {
  std::string_view unit;
  std::string_view label;
};

UnitTexts FixedUnits(std::uint8_t kind) {
  switch (kind) {
    case KindTemperature: return {"oC", "Temp(oC)"};
    case KindHumidity: return {"%RH", "Humi(%RH)"};
    case KindPpm:
    case KindPpm2:
    case KindPpm3: return {"PPM", "PPM"};
    case KindPressure: return {"mBar", "mBar"};
    case KindLux: return {"Lux", "Lux"};
    // The literal is split because a hex escape swallows every hex digit after it: unsplit, the F
    // would join E3 as one escape.
    case KindFahrenheit: return {"\xA1\xE3" "F", "\xA1\xE3" "F"};
    case KindSwitch: return {"I/O", "I/O"};
    case KindDewPoint: return {"DP", "Dew Point"};
    case KindUv: return {"uw/cm2", "uw/cm2"};
    case KindVoltage: return {"mV", "Voltage(mV)"};
    case KindDifferentialPressure: return {"Pa", "Pa"};
    case KindAcceleration: return {"g", "g"};
    case KindParticulate: return {"ug/m3", "ug/m3"};
    case KindUnnamed: return {"", ""};
    case KindPh: return {"ph", "ph"};
    case KindConductivity: return {"mS/m", "mS/m"};
    case KindKilolux: return {"Klux", "Klux"};
    default: return {"Un", "Un"};
  }
}

}  // namespace

void SetChannelUnits(ChannelModel& channels, std::uint8_t kind, std::size_t slot) {
  if (slot >= MaxChannels) return;
  if (kind >= KindUser1 && kind <= KindUser3) {
    // Kind 18 gives index 1, the second user text.
    const std::string& user = channels.UserUnitTexts[kind - KindUser1];
    channels.UnitText[slot] = user;
    channels.UnitLabel[slot] = user;
    return;
  }
  const UnitTexts texts = FixedUnits(kind);
  channels.UnitText[slot] = std::string(texts.unit);
  channels.UnitLabel[slot] = std::string(texts.label);
}

std::uint8_t KindFromUnitText(std::string_view unitText) {
  struct Key {
    std::string_view text;
    std::uint8_t kind;
  };
  static constexpr Key keys[] = {
      {"oC", KindTemperature}, {CelsiusSign936, KindTemperature}, {"%RH", KindHumidity},
      {"DP", KindDewPoint},    {"F", KindFahrenheit},              {FahrenheitSign936, KindFahrenheit},
      {"Lux", KindLux},        {"uw/cm2", KindUv},
  };
  // A key may sit anywhere in the text and case counts. DP is tried before F, so "DP(F)" is a dew
  // point.
  for (const Key& key : keys) {
    if (unitText.find(key.text) != std::string_view::npos) return key.kind;
  }
  return KindUser1;
}

}  // namespace tarvin
