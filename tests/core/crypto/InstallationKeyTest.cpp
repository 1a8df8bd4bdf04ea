/*
 * Checks the life of the installation's Ed25519 key. OpenOrCreate makes the folder and the key on
 * first use and loads the same key afterwards, while PublicKeyIn reads the public half from the
 * same folder. Sign and Verifies must agree for one key and one message, and failures must come
 * back as errors without touching what is on disk.
 */
#include "core/crypto/InstallationKey.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/base/FileBytes.h"
#include "support/HandWrittenRecords.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

TEST(InstallationKey, MadeOnceWithOwnerOnlyModeAndKept) {
  TempFolder folder;
  const auto keys = folder.path() / "settings";  // missing: made with the key
  const auto made = InstallationKey::OpenOrCreate(keys);
  ASSERT_TRUE(made) << made.error();
  struct stat info {};
  ASSERT_EQ(::stat((keys / InstallationKey::KeyFileName).c_str(), &info), 0);
  // The mask drops the file type bits but keeps setuid, setgid and sticky, so the mode must be
  // exactly 0600.
  EXPECT_EQ(info.st_mode & 07777, 0600u);

  const auto again = InstallationKey::OpenOrCreate(keys);
  ASSERT_TRUE(again) << again.error();
  // Equal public keys show that the second call loaded the file; a newly made key would differ.
  EXPECT_EQ(again.value()->Public().raw(), made.value()->Public().raw());
  const auto publicOnly = InstallationKey::PublicKeyIn(keys);
  ASSERT_TRUE(publicOnly) << publicOnly.error();
  EXPECT_EQ(publicOnly->Fingerprint(), made.value()->Public().Fingerprint());
  EXPECT_EQ(made.value()->Public().Fingerprint().size(), 64u);
}

TEST(InstallationKey, SignaturesCheckOnlyWithTheirKeyAndMessage) {
  TempFolder folder;
  const auto ours = InstallationKey::OpenOrCreate(folder.path() / "a");
  const auto theirs = InstallationKey::OpenOrCreate(folder.path() / "b");
  ASSERT_TRUE(ours && theirs);
  const Ed25519Signature signature = ours.value()->Sign("readings");
  EXPECT_TRUE(ours.value()->Public().Verifies("readings", signature));
  // One changed letter is enough to fail the check.
  EXPECT_FALSE(ours.value()->Public().Verifies("readingS", signature));
  EXPECT_FALSE(theirs.value()->Public().Verifies("readings", signature));

  const std::string pem = ours.value()->Public().Pem();
  EXPECT_NE(pem.find("-----BEGIN PUBLIC KEY-----"), std::string::npos);
  const auto read = PublicKey::FromPem(pem);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->raw(), ours.value()->Public().raw());
  EXPECT_FALSE(PublicKey::FromPem("not a key"));
}

TEST(InstallationKey, FolderThatCannotHoldItSaysWhy) {
  TempFolder folder;
  // A path through a regular file cannot be made, whoever runs the test.
  testing::WriteFile(folder.path() / "plain", "x");
  const auto key = InstallationKey::OpenOrCreate(folder.path() / "plain" / "settings");
  ASSERT_FALSE(key);
  EXPECT_NE(key.error().find("cannot be made"), std::string::npos) << key.error();
  EXPECT_FALSE(InstallationKey::PublicKeyIn(folder.path() / "plain" / "settings"));
}

TEST(InstallationKey, FileThatIsNoKeyIsRefusedNotReplaced) {
  TempFolder folder;
  testing::WriteFile(folder.path() / InstallationKey::KeyFileName, "garbage");
  EXPECT_FALSE(InstallationKey::OpenOrCreate(folder.path()));
  std::string kept;
  // The bytes must survive the refusal. A new key written over them would no longer match
  // signatures made with the old one.
  ASSERT_EQ(ReadFileBytes(folder.path() / InstallationKey::KeyFileName, 100, kept), FileReadStatus::Ok);
  EXPECT_EQ(kept, "garbage");
}

}  // namespace
}  // namespace tarvin
