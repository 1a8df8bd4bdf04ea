#include "sim/families/SimFamilyRows.h"

namespace tarvin {

std::span<const SimFamily> SimFamilies() {
  // Simulating a family is one file under sim/families/ and one row here.
  static const SimFamily rows[] = {
      SimWillowRow(),  SimWillowBRow(), SimWillowCRow(),   SimWillowDRow(),    SimSpruceRow(),
      SimSpruceBRow(), SimJuniperRow(), SimAlderRow(),     SimAlderBRow(),     SimLarchRow(),
      SimCedarDuoRow(), SimCedarOctoRow(), SimRowanRow(), SimGasRow(),        SimBirchRow(),
  };
  return rows;
}

const SimFamily& SimFamilyOf(Family family) {
  static const SimFamily none;
  for (const SimFamily& row : SimFamilies()) {
    if (row.family == family) return row;
  }
  return none;
}

}  // namespace tarvin
