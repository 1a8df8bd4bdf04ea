/*
 * Names the protocol families through a switch without a default, so a compiler that warns about
 * unhandled enumerators can point out a family added without a name.
 */
#include "core/state/LoggerFamily.h"

namespace tarvin {

std::string_view FamilyName(Family family) {
  switch (family) {
    case Family::Willow: return "Willow";
    case Family::Spruce: return "Spruce";
    case Family::SpruceB: return "SpruceB";
    case Family::Juniper: return "Juniper";
    case Family::Alder: return "Alder";
    case Family::AlderB: return "AlderB";
    case Family::Larch: return "Larch";
    case Family::WillowB: return "WillowB";
    case Family::WillowC: return "WillowC";
    case Family::WillowD: return "WillowD";
    case Family::CedarDuo: return "CedarDuo";
    case Family::CedarOcto: return "CedarOcto";
    case Family::Rowan: return "Rowan";
    case Family::Gas: return "Gas";
    case Family::Birch: return "Birch";
    case Family::PdfData: return "PdfData";
    case Family::None: break;
  }
  // Also reached by numbers without an enumerator, such as 8, which a cast can put into a Family.
  return "";
}

}  // namespace tarvin
