#pragma once
#include <cstdint>
#include <string_view>

namespace tarvin {

// The protocol family chosen at identification; the values are stored and
// compared as plain numbers, so they never change.
enum class Family : std::int32_t {
  None = 0,
  Willow = 1,
  Spruce = 2,
  SpruceB = 3,
  Juniper = 4,
  Alder = 5,
  AlderB = 6,
  Larch = 7,
  WillowB = 9,
  WillowC = 10,
  WillowD = 12,
  CedarDuo = 16,
  CedarOcto = 17,
  Rowan = 18,
  Gas = 19,
  Birch = 21,
  PdfData = 23,
};

// "Willow", "CedarOcto", ...; "" for None and for values never assigned.
std::string_view FamilyName(Family family);

}  // namespace tarvin
