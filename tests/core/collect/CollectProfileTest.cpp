// The example profile that is installed for people to copy reads as it says.
#include <gtest/gtest.h>

#include "core/collect/CollectProfile.h"

namespace tarvin {
namespace {

TEST(CollectProfile, TheInstalledExampleReadsAsItSays) {
  const Result<CollectProfile> profile =
      ReadCollectProfile(std::string(TARVIN_TEST_DATA_DIR) + "/../../dist/collect.toml.example");
  ASSERT_TRUE(profile) << profile.error();
  EXPECT_EQ(profile->actions,
            (std::vector<CollectAction>{CollectAction::Pdf, CollectAction::Stats, CollectAction::Notify}));
  EXPECT_EQ(profile->pdfFolder, std::filesystem::path("/var/lib/tarvin/reports"));
  EXPECT_EQ(profile->notify.when, NotifyWhen::Excursion);
  ASSERT_TRUE(profile->notify.email);
  EXPECT_TRUE(profile->notify.email->starttls);
  EXPECT_EQ(profile->notify.email->to, std::vector<std::string>{"qa@example.org"});
}

}  // namespace
}  // namespace tarvin
