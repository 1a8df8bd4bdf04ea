/*
 * Appends signed entries to the audit table of an archive and verifies the table after plain use,
 * after changes made with SQL and after a rebuilt chain. An entry holds the hash of the one before
 * it and is signed with an installation key, so an edit shows in a hash, a link or a signature.
 * Triggers refuse updates and deletes, so the tests that alter rows drop them first. Verifying
 * needs the public keys of the installations that wrote, and it names the entry where the trail
 * breaks.
 */
#include "core/archive/AuditTrail.h"

#include <gtest/gtest.h>

#include <string>

#include "core/archive/Archive.h"
#include "core/crypto/InstallationKey.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

class AuditTrailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Result<Archive> opened = Archive::Open(temp_.path() / "archive.sqlite");
    ASSERT_TRUE(opened.ok()) << opened.error();
    archive_.emplace(std::move(opened.value()));
    // The key lives in its own folder, so a test can make a second installation by opening another
    // one.
    Result<std::shared_ptr<const InstallationKey>> key = InstallationKey::OpenOrCreate(temp_.path() / "keys");
    ASSERT_TRUE(key.ok()) << key.error();
    key_ = key.value();
  }

  SqliteDatabase& Db() { return archive_->Database(); }

  AuditEntry Append(const std::string& action, const std::string& serial = "0123456789") {
    AuditEntry entry;
    // The counter rises before use: the first entry gets 1700000001 and {"n":1}, so times and
    // details follow the order of appending.
    entry.time = 1700000000 + static_cast<std::int64_t>(++written_);
    entry.user = "ann";
    entry.host = "bench";
    entry.version = "1.0";
    entry.serial = serial;
    entry.action = action;
    entry.details = R"({"n":)" + std::to_string(written_) + "}";
    Result<AuditEntry> appended = AppendAuditEntry(Db(), *key_, entry);
    EXPECT_TRUE(appended.ok()) << appended.error();
    // After a failed append the test goes on with an empty entry, since a function that returns a
    // value cannot use ASSERT.
    return appended.ok() ? appended.value() : AuditEntry{};
  }

  AuditVerdict Verify() {
    // Only this installation's key is given, so an entry signed by another counts as broken.
    Result<AuditVerdict> verdict = VerifyAuditTrail(Db(), {key_->Public()});
    EXPECT_TRUE(verdict.ok()) << verdict.error();
    return verdict.ok() ? verdict.value() : AuditVerdict{};
  }

  // What someone with the file and sqlite3 does: the guards go first.
  void Tamper(const std::string& sql) {
    // Dropping a trigger that is not there is an error, so the triggers must exist again before a
    // second call.
    ASSERT_TRUE(Db().Execute("DROP TRIGGER audit_kept; DROP TRIGGER audit_whole; " + sql).ok()) << Db().LastError();
  }

  TempFolder temp_;
  std::optional<Archive> archive_;
  std::shared_ptr<const InstallationKey> key_;
  int written_ = 0;
};

TEST_F(AuditTrailTest, EntriesChainAndVerify) {
  const AuditEntry first = Append("download");
  const AuditEntry second = Append("config-write");
  EXPECT_EQ(first.seq, 1);
  EXPECT_EQ(second.seq, 2);
  // The first entry has nothing before it, and its link is empty.
  EXPECT_TRUE(first.previous.empty());
  EXPECT_EQ(second.previous, first.hash);
  // The entry names its key by fingerprint, which is how the verifier can tell a key it was not
  // given.
  EXPECT_EQ(second.key, key_->Public().Fingerprint());
  const AuditVerdict verdict = Verify();
  EXPECT_EQ(verdict.checked, 2);
  EXPECT_FALSE(verdict.broken) << verdict.problem;
}

TEST_F(AuditTrailTest, TheTableRefusesChanges) {
  Append("download");
  // The triggers stop the statement itself, so the table is unchanged and still verifies.
  EXPECT_FALSE(Db().Execute("UPDATE audit SET reason = 'x'").ok());
  EXPECT_FALSE(Db().Execute("DELETE FROM audit").ok());
  EXPECT_FALSE(Verify().broken);
}

TEST_F(AuditTrailTest, TamperingIsNamedAtTheEntry) {
  struct Case {
    const char* what;
    std::string sql;
    // The entry that the verdict must name.
    std::int64_t broken;
  };
  // The deleted entry 3 is named by its own number, though entry 4 now stands there. The
  // reordering goes through 100 so that no two rows share a number, and is named at 2, the first
  // place that differs. The swapped signature is a real one by the same key, but made for entry 1.
  const Case cases[] = {
      {"edited", "UPDATE audit SET details = '{\"n\":99}' WHERE seq = 3", 3},
      {"deleted", "DELETE FROM audit WHERE seq = 3", 3},
      {"reordered", "UPDATE audit SET seq = 100 WHERE seq = 2; UPDATE audit SET seq = 2 WHERE seq = 3;"
                    "UPDATE audit SET seq = 3 WHERE seq = 100",
       2},
      {"reason added", "UPDATE audit SET reason = 'because' WHERE seq = 4", 4},
      {"signature swapped", "UPDATE audit SET signature = (SELECT signature FROM audit WHERE seq = 1) WHERE seq = 5",
       5},
      {"key renamed", "UPDATE audit SET key = 'ab' WHERE seq = 4", 4},
  };
  for (const char* action : {"download", "config-write", "sync-time", "mode", "delete-logs"}) Append(action);
  // Taken while the trail is whole; each pass is restored from it.
  ASSERT_TRUE(Db().Execute("CREATE TABLE audit_copy AS SELECT * FROM audit").ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tamper(c.sql);
    const AuditVerdict verdict = Verify();
    ASSERT_TRUE(verdict.broken);
    EXPECT_EQ(*verdict.broken, c.broken) << verdict.problem;
    EXPECT_NE(verdict.problem.find("Entry " + std::to_string(c.broken)), std::string::npos) << verdict.problem;
    // Put the trail back for the next case.
    ASSERT_TRUE(Db().Execute("DELETE FROM audit; INSERT INTO audit SELECT * FROM audit_copy").ok());
    // The same names as before, because the next Tamper drops them by name. They are made only
    // after the rows are back, as the delete above would be refused otherwise.
    ASSERT_TRUE(Db().Execute("CREATE TRIGGER audit_kept BEFORE UPDATE ON audit BEGIN SELECT RAISE(ABORT, 'no'); END;"
                             "CREATE TRIGGER audit_whole BEFORE DELETE ON audit BEGIN SELECT RAISE(ABORT, 'no'); END;")
                    .ok());
  }
}

TEST_F(AuditTrailTest, AChainRebuiltWithoutTheKeyIsNamedWhereItWasRewritten) {
  for (int i = 0; i < 9; ++i) Append("config-write");
  // Entry 4 edited and every hash from it on rebuilt: the chain holds, the
  // signatures from entry 4 on do not.
  Tamper("UPDATE audit SET details = '{\"n\":40}' WHERE seq = 4");
  for (std::int64_t seq = 4; seq <= 9; ++seq) {
    // Read anew in each pass, because an entry needs the hash that the pass before has just
    // written.
    Result<std::vector<AuditEntry>> entries = AuditEntries(Db(), {});
    ASSERT_TRUE(entries.ok());
    AuditEntry entry = entries.value()[static_cast<std::size_t>(seq - 1)];
    // The list counts from 0: entry 5 is at index 4 and takes the hash at index 3. Entry 4 keeps
    // its link, as entry 3 was not touched.
    if (seq > 4) entry.previous = entries.value()[static_cast<std::size_t>(seq - 2)].hash;
    // Computed after the link is set, so that the new hash covers it.
    const std::string hash = AuditEntryHash(entry);
    ASSERT_TRUE(Db().Execute("UPDATE audit SET previous = '" + entry.previous + "', hash = '" + hash +
                             "' WHERE seq = " + std::to_string(seq))
                    .ok());
  }
  const AuditVerdict verdict = Verify();
  ASSERT_TRUE(verdict.broken);
  // With all hashes and links in order, only the signature can give entry 4 away.
  EXPECT_EQ(*verdict.broken, 4) << verdict.problem;
}

TEST_F(AuditTrailTest, AnotherInstallationsEntriesNeedItsKey) {
  Result<std::shared_ptr<const InstallationKey>> other = InstallationKey::OpenOrCreate(temp_.path() / "other");
  ASSERT_TRUE(other.ok());
  Append("download");
  AuditEntry entry;
  entry.action = "collect";
  // Both installations write to one table, and the second entry links to the first although
  // another key signs it.
  ASSERT_TRUE(AppendAuditEntry(Db(), *other.value(), entry).ok());
  AuditVerdict verdict = Verify();
  ASSERT_TRUE(verdict.broken);
  EXPECT_EQ(*verdict.broken, 2);
  EXPECT_NE(verdict.problem.find("unknown key"), std::string::npos) << verdict.problem;
  // With both public keys the same trail verifies: the break was in the missing key and not in the
  // chain.
  Result<AuditVerdict> both = VerifyAuditTrail(Db(), {key_->Public(), other.value()->Public()});
  ASSERT_TRUE(both.ok());
  EXPECT_FALSE(both->broken) << both->problem;
}

TEST_F(AuditTrailTest, FiltersBySerialAndTime) {
  Append("download", "AAAAAAAAAA");
  Append("download", "BBBBBBBBBB");
  Append("mode", "AAAAAAAAAA");
  AuditFilter filter;
  filter.serial = "AAAAAAAAAA";
  Result<std::vector<AuditEntry>> entries = AuditEntries(Db(), filter);
  ASSERT_TRUE(entries.ok());
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ(entries.value()[1].action, "mode");
  // The entries have the times 1700000001 to 1700000003. The start is included and the end is not,
  // so only the second one remains.
  filter.from = 1700000002;
  filter.to = 1700000003;
  // An empty serial lets entries of any logger through, which leaves the time as the only filter.
  filter.serial.clear();
  entries = AuditEntries(Db(), filter);
  ASSERT_TRUE(entries.ok());
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ(entries.value()[0].serial, "BBBBBBBBBB");
}

}  // namespace
}  // namespace tarvin
