#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarvin {

struct ChannelModel;

enum ChannelKindCode : std::uint8_t {
  KindTemperature = 0,
  KindHumidity = 1,
  KindPpm = 2,
  KindPressure = 3,
  KindLux = 4,
  KindFahrenheit = 5,
  KindSwitch = 6,
  KindDewPoint = 7,
  KindUnknown = 8,
  KindUv = 9,
  KindVoltage = 10,
  KindDifferentialPressure = 11,
  KindAcceleration = 12,
  KindParticulate = 13,
  KindUnnamed = 14,
  KindPpm2 = 15,
  KindPpm3 = 16,
  KindUser1 = 17,
  KindUser2 = 18,
  KindUser3 = 19,
  KindPh = 20,
  KindConductivity = 21,
  KindKilolux = 22,
};

// Code page 936 bytes of the degree sign, and of the full-width C and F signs.
inline constexpr std::string_view DegreeSign936 = "\xA1\xE3";
inline constexpr std::string_view CelsiusSign936 = "\xA1\xE6";
inline constexpr std::string_view FahrenheitSign936 = "\xA8\x48";

// Sets UnitText and UnitLabel of a slot from its kind; unknown kinds give "Un".
// Kinds 17..19 copy the user unit texts as they are now. Slots >= 8 are ignored.
void SetChannelUnits(ChannelModel& channels, std::uint8_t kind, std::size_t slot);

// The kind an outside unit text stands for (first matching key wins).
std::uint8_t KindFromUnitText(std::string_view unitText);

}  // namespace tarvin
