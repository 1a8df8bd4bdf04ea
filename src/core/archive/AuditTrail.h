#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/archive/SqliteDatabase.h"
#include "core/base/Result.h"
#include "core/crypto/PublicKey.h"

namespace tarvin {

class InstallationKey;

// The audit trail: the `audit` table of the archive. Entries are only ever
// appended. Each holds the SHA-256 of the entry before it (a hash chain, so
// an entry edited, deleted or moved breaks the chain at that point) and an
// Ed25519 signature over its own hash by the installation key that wrote
// it (so an entry cannot be rewritten, nor the chain rebuilt after an edit,
// without that key). What the chain cannot show is the newest entries cut
// off the end.
struct AuditEntry {
  std::int64_t seq = 0;   // 1, 2, ... in the order written
  std::int64_t time = 0;  // UTC seconds
  std::string user;       // the operating-system user
  std::string host;
  std::string version;    // of the program that wrote it
  std::string serial;     // of the logger, empty when none is involved
  std::string action;
  std::string details;    // a JSON object text
  std::string reason;     // empty when none was given
  std::string record;     // SHA-256 (hex) of the record file it concerns, or empty
  std::string previous;   // hash of entry seq - 1; empty for the first
  std::string key;        // fingerprint of the signing key
  std::string hash;       // SHA-256 (hex) of every field above
  std::string signature;  // Ed25519 over the hash, hex
};

// The hash an entry must carry: SHA-256 of its fields from seq to key, each
// length-prefixed, so no two different entries give the same text.
std::string AuditEntryHash(const AuditEntry& entry);

// Appends an entry made of `entry`'s user-side fields (time, user, host,
// version, serial, action, details, reason, record), numbered after the last
// one, chained to it and signed with `key`, in one transaction. Returns the
// entry as stored.
Result<AuditEntry> AppendAuditEntry(SqliteDatabase& db, const InstallationKey& key, AuditEntry entry);

struct AuditFilter {
  std::string serial;                // empty: every logger
  std::optional<std::int64_t> from;  // UTC, entries at or after
  std::optional<std::int64_t> to;    // UTC, entries before
  std::string record;                // empty: any record
  std::string action;                // empty: any action
};

// The entries that pass the filter, oldest first.
Result<std::vector<AuditEntry>> AuditEntries(SqliteDatabase& db, const AuditFilter& filter);

struct AuditVerdict {
  std::int64_t checked = 0;
  // The first entry that breaks the chain or its signature, and why.
  std::optional<std::int64_t> broken;
  std::string problem;
};

// Walks the whole trail: each entry's number, hash and link to the one
// before it, that its key is one of `trusted`, and its signature. Because a
// valid signature vouches for every entry before it, the signatures are
// checked from the newest back by halving, which keeps a long trail quick.
Result<AuditVerdict> VerifyAuditTrail(SqliteDatabase& db, const std::vector<PublicKey>& trusted);

}  // namespace tarvin
