// Every family the program names reaches every table that must know it: its
// profile, and for a logger on the serial link the device-type table that
// identification picks its family from and the simulator that tests it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/families/FamilyTable.h"
#include "core/link/Identification.h"
#include "sim/SimFamily.h"

namespace tarvin {
namespace {

// The family values are small numbers; a value without a name is none.
std::vector<Family> NamedFamilies() {
  std::vector<Family> families;
  for (int value = 1; value < 256; ++value) {
    if (!FamilyName(static_cast<Family>(value)).empty()) families.push_back(static_cast<Family>(value));
  }
  return families;
}

// The families identification can pick from the device-type table, over
// every type, reply length and dew-point setting.
std::set<Family> IdentifiedFamilies() {
  std::set<Family> families;
  for (std::size_t length = MinIdentReplyLength; length < 256; ++length) {
    if (!FamilyOfReplyLength(length)) continue;
    for (int type = 0; type < 256; ++type) {
      for (bool dewPoint : {false, true})
        families.insert(FindDeviceTypeRow(static_cast<std::uint8_t>(type), length, dewPoint).family);
    }
  }
  return families;
}

TEST(FamilySeam, EveryFamilyHasAProfileAndEverySerialOneADeviceTypeAndASimulatorRow) {
  const std::set<Family> identified = IdentifiedFamilies();
  std::set<Family> simulated;
  for (const SimFamily& row : SimFamilies()) {
    EXPECT_FALSE(FamilyName(row.family).empty()) << "a simulator row of no family " << static_cast<int>(row.family);
    EXPECT_TRUE(simulated.insert(row.family).second) << "two simulator rows of " << FamilyName(row.family);
  }
  ASSERT_GT(NamedFamilies().size(), 10u);
  for (Family family : NamedFamilies()) {
    const std::string name(FamilyName(family));
    const FamilyProfile* profile = Families().Find(family);
    EXPECT_NE(profile, nullptr) << name << " has no profile in core/families/FamilyTable.cpp";
    // Without a handler the family has no serial link (the mass-storage logger).
    if (profile != nullptr && profile->handler == nullptr) continue;
    EXPECT_TRUE(identified.contains(family)) << name << " has no row in the device-type table (core/link)";
    EXPECT_TRUE(simulated.contains(family)) << name << " has no row in sim/families/SimFamilyTable.cpp";
  }
}

}  // namespace
}  // namespace tarvin
