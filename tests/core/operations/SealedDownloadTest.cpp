/*
 * Runs whole downloads against a simulated logger and checks the seal of the saved record file.
 * The seal key folder is chosen before connecting, then the readings are filled in, the download
 * runs, and the file named by its last result is checked. One test uses a folder where a key can
 * be made, the other a path where it cannot.
 */
#include <gtest/gtest.h>

#include "core/crypto/InstallationKey.h"
#include "core/crypto/SealingKey.h"
#include "core/operations/LoggerWithReadings.h"
#include "core/operations/SimDecoding.h"
#include "core/records/RecordSeal.h"
#include "support/HandWrittenRecords.h"

namespace tarvin::testing {
namespace {

class SealedDownload : public LoggerWithReadings {
 protected:
  // The key folder is set by a free function and outlives the fixture, so it is cleared before the
  // next test runs.
  void TearDown() override { SetSealKeyFolder({}); }

  // A failed check is recorded as a test failure, and an empty SealCheck is returned so that the
  // caller can go on.
  SealCheck CheckSaved(const std::optional<PublicKey>& trusted) {
    const Result<SealCheck> check = CheckRecordFileSeal(operations.Download().LastEnd().finish.path, trusted);
    EXPECT_TRUE(check) << check.error();
    return check ? check.value() : SealCheck{};
  }

  std::size_t UnsealedNotes() const {
    std::size_t count = 0;
    for (const std::string& text : host.Texts()) count += text.find("unsealed") != std::string::npos;
    return count;
  }
};

TEST_F(SealedDownload, IsSealedWithTheKeyMadeInTheKeyFolder) {
  SetSealKeyFolder(folder.path() / "settings");
  ASSERT_TRUE(Connect(51));
  readings->logs = MinuteReadings({1.5, -2.5, 3.5, 0.25}, 50);
  ASSERT_TRUE(RunDownload());
  // The key is read from the folder after the download, which ties the seal to the key that lies
  // there.
  const Result<PublicKey> key = InstallationKey::PublicKeyIn(folder.path() / "settings");
  ASSERT_TRUE(key) << key.error();
  const SealCheck check = CheckSaved(key.value());
  EXPECT_EQ(check.state, SealState::Sealed) << check.why;
  EXPECT_FALSE(check.downloadedAt.empty());
  EXPECT_EQ(UnsealedNotes(), 0u);
}

TEST_F(SealedDownload, AKeyFolderThatCannotHoldTheKeySavesUnsealedAndSaysSoOnce) {
  // A plain file stands where the parent folder would be, so no folder can be created beneath it.
  WriteFile(folder.path() / "plain", "x");
  SetSealKeyFolder(folder.path() / "plain" / "settings");
  ASSERT_TRUE(Connect(51));
  readings->logs = MinuteReadings({1.5, -2.5, 3.5, 0.25}, 50);
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(CheckSaved(std::nullopt).state, SealState::NotSealed);
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(CheckSaved(std::nullopt).state, SealState::NotSealed);
  // Two unsealed downloads in one session, but a single note to the user.
  EXPECT_EQ(UnsealedNotes(), 1u);
}

}  // namespace
}  // namespace tarvin::testing
