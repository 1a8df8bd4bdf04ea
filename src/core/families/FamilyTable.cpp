/*
 * Builds the table of family profiles on the first call and returns the same table on later ones,
 * so callers may keep the reference.
 */
#include "core/families/FamilyTable.h"

#include "core/families/alder/AlderProfile.h"
#include "core/families/birch/BirchProfile.h"
#include "core/families/cedar_duo/CedarDuoProfile.h"
#include "core/families/cedar_octo/CedarOctoProfile.h"
#include "core/families/gas/GasProfile.h"
#include "core/families/juniper/JuniperProfile.h"
#include "core/families/larch/LarchProfile.h"
#include "core/families/pdf_data/PdfDataProfile.h"
#include "core/families/rowan/RowanProfile.h"
#include "core/families/spruce/SpruceProfile.h"
#include "core/families/willow/WillowProfile.h"

namespace tarvin {

const FamilyTable& Families() {
  // Adding a family is one folder and one row here.
  static const FamilyProfile profiles[] = {
      WillowProfile(),  WillowBProfile(), WillowCProfile(),   WillowDProfile(),    SpruceProfile(),
      SpruceBProfile(), JuniperProfile(), AlderProfile(),     AlderBProfile(),     LarchProfile(),
      CedarDuoProfile(), CedarOctoProfile(), RowanProfile(), GasProfile(),        BirchProfile(),
      PdfDataProfile(),
  };
  // The profiles array is static too and is built before the table, so its rows stay alive even if
  // the table refers to them. C++ runs each initialiser once, also when threads make the first
  // call together.
  static const FamilyTable table{profiles};
  return table;
}

}  // namespace tarvin
