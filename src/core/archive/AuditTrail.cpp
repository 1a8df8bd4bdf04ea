/*
 * Appends to, reads and checks a hash-chained, signed log kept in one SQLite table. Appending
 * takes the number and hash of the last row, builds the new entry on them, hashes it and signs
 * that hash, all in one write transaction. Checking recomputes each hash with the function that
 * appending used, first along the chain and then for the signatures. A change to the order or form
 * of the hashed fields would therefore make entries already stored read as altered.
 */
#include "core/archive/AuditTrail.h"

#include <algorithm>
#include <limits>

#include "core/base/HexText.h"
#include "core/crypto/InstallationKey.h"
#include "core/crypto/Sha256.h"

namespace tarvin {
namespace {

// The order is fixed: EntryOf reads these columns by position 0 to 13, and the insert binds them
// as ?1 to ?14.
constexpr std::string_view Columns =
    "seq, time, user, host, version, serial, action, details, reason, record, previous, key, hash, signature";

// The length in front fixes where a field ends whatever it contains: "ab" then "c" gives 2:ab1:c,
// while "a" then "bc" gives 1:a2:bc.
void AddField(std::string& text, std::string_view field) {
  text += std::to_string(field.size());
  text += ':';
  text += field;
}

AuditEntry EntryOf(const SqliteStatement& row) {
  AuditEntry entry;
  entry.seq = row.Integer(0);
  entry.time = row.Integer(1);
  entry.user = row.Text(2);
  entry.host = row.Text(3);
  entry.version = row.Text(4);
  entry.serial = row.Text(5);
  entry.action = row.Text(6);
  entry.details = row.Text(7);
  entry.reason = row.Text(8);
  entry.record = row.Text(9);
  entry.previous = row.Text(10);
  entry.key = row.Text(11);
  entry.hash = row.Text(12);
  entry.signature = row.Text(13);
  return entry;
}

// The signature is over the raw hash bytes with a label, so it cannot be
// taken for a record seal made by the same key.
std::string SignedText(const std::string& hash) { return "tarvin audit entry " + hash; }

// The length test comes before the copy because the target array has a fixed size. The key is
// chosen by the fingerprint stored in the entry, and an entry whose fingerprint matches no trusted
// key does not hold.
bool SignatureHolds(const AuditEntry& entry, const std::vector<PublicKey>& trusted) {
  std::string bytes;
  Ed25519Signature signature{};
  if (!FromHexText(entry.signature, bytes) || bytes.size() != signature.size()) return false;
  std::copy(bytes.begin(), bytes.end(), signature.begin());
  for (const PublicKey& key : trusted) {
    if (key.Fingerprint() == entry.key) return key.Verifies(SignedText(entry.hash), signature);
  }
  return false;
}

std::string Named(const AuditEntry& entry) { return "Entry " + std::to_string(entry.seq) + " (" + entry.action + ")"; }

// Why the entry does not continue the chain after `previous`; empty when it does.
std::string ChainProblem(const AuditEntry& entry, std::int64_t expectedSeq, const std::string& previousHash,
                         const std::vector<std::string>& fingerprints) {
  // The number is tested first so that a gap is reported as a gap: with 4 expected and 6 read,
  // entry 4 is named as missing.
  if (entry.seq != expectedSeq) {
    return "Entry " + std::to_string(expectedSeq) + " is missing: the trail goes on with entry " +
           std::to_string(entry.seq) + ".";
  }
  if (AuditEntryHash(entry) != entry.hash) return Named(entry) + " was changed after it was written.";
  // The hash above covers `previous`, so at this point the entry agrees with itself and a mismatch
  // points to what stood before it.
  if (entry.previous != previousHash) {
    return Named(entry) + " does not follow the entry before it: an entry was removed, moved or rewritten there.";
  }
  if (std::find(fingerprints.begin(), fingerprints.end(), entry.key) == fingerprints.end()) {
    return Named(entry) + " is signed by an unknown key (" + entry.key + ").";
  }
  return {};
}

}  // namespace

// `hash` and `signature` stay out because both are made from this result. `key` is included, so it
// must be set before the call.
std::string AuditEntryHash(const AuditEntry& entry) {
  std::string text;
  text.reserve(256 + entry.details.size());
  AddField(text, std::to_string(entry.seq));
  AddField(text, std::to_string(entry.time));
  for (const std::string* field : {&entry.user, &entry.host, &entry.version, &entry.serial, &entry.action,
                                   &entry.details, &entry.reason, &entry.record, &entry.previous, &entry.key}) {
    AddField(text, *field);
  }
  return HexText(Sha256(text));
}

Result<AuditEntry> AppendAuditEntry(SqliteDatabase& db, const InstallationKey& key, AuditEntry entry) {
  // The write lock is taken before the last row is read. Otherwise two writers could read the same
  // last entry and both number themselves after it. An early return leaves the rollback to the
  // destructor.
  SqliteTransaction transaction(db);
  if (Result<void> begun = transaction.Begin(); !begun) return Failure{begun.error()};
  Result<SqliteStatement> last = db.Prepare("SELECT seq, hash FROM audit ORDER BY seq DESC LIMIT 1");
  if (!last) return Failure{last.error()};
  entry.seq = 1;
  entry.previous.clear();
  // An empty table keeps number 1 and an empty link. Step also gives false on failure, so the
  // error is looked at before that is believed; a failed read would otherwise start the trail
  // again at 1.
  if (last->Step()) {
    entry.seq = last->Integer(0) + 1;
    entry.previous = last->Text(1);
  } else if (!last->error().empty()) {
    return Failure{last->error()};
  }
  entry.key = key.Public().Fingerprint();
  entry.hash = AuditEntryHash(entry);
  entry.signature = HexText(key.Sign(SignedText(entry.hash)));
  Result<SqliteStatement> insert = db.Prepare("INSERT INTO audit (" + std::string(Columns) +
                                              ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
  if (!insert) return Failure{insert.error()};
  insert->Bind(1, entry.seq).Bind(2, entry.time);
  // The twelve texts follow in the order of Columns and take parameters 3 to 14.
  int index = 3;
  for (const std::string* field : {&entry.user, &entry.host, &entry.version, &entry.serial, &entry.action,
                                   &entry.details, &entry.reason, &entry.record, &entry.previous, &entry.key,
                                   &entry.hash, &entry.signature}) {
    insert->Bind(index++, std::string_view(*field));
  }
  if (Result<void> inserted = insert->Run(); !inserted) return Failure{inserted.error()};
  if (Result<void> committed = transaction.Commit(); !committed) return Failure{committed.error()};
  return entry;
}

Result<std::vector<AuditEntry>> AuditEntries(SqliteDatabase& db, const AuditFilter& filter) {
  Result<SqliteStatement> query = db.Prepare(
      "SELECT " + std::string(Columns) +
      " FROM audit WHERE (?1 = '' OR serial = ?1) AND time >= ?2 AND time < ?3 AND (?4 = '' OR record = ?4)"
      " AND (?5 = '' OR action = ?5) ORDER BY seq");
  if (!query) return Failure{query.error()};
  // A missing limit becomes the end of the integer range, so one query text serves every filter.
  // The range is half open: from 100 to 200 takes times 100 to 199, and adjoining ranges share no
  // entry.
  query->Bind(1, std::string_view(filter.serial))
      .Bind(2, filter.from.value_or(std::numeric_limits<std::int64_t>::min()))
      .Bind(3, filter.to.value_or(std::numeric_limits<std::int64_t>::max()))
      .Bind(4, std::string_view(filter.record))
      .Bind(5, std::string_view(filter.action));
  std::vector<AuditEntry> entries;
  while (query->Step()) entries.push_back(EntryOf(query.value()));
  // The loop ends the same way on failure as at the last row; without this test a partial list
  // would pass for a full one.
  if (!query->error().empty()) return Failure{query->error()};
  return entries;
}

// A broken trail is a successful result with `broken` set; a Failure means that the database could
// not be read.
Result<AuditVerdict> VerifyAuditTrail(SqliteDatabase& db, const std::vector<PublicKey>& trusted) {
  std::vector<std::string> fingerprints;
  for (const PublicKey& key : trusted) fingerprints.push_back(key.Fingerprint());
  Result<SqliteStatement> query = db.Prepare("SELECT " + std::string(Columns) + " FROM audit ORDER BY seq");
  if (!query) return Failure{query.error()};

  AuditVerdict verdict;
  // Entries 1 .. chained continue the chain unbroken; the trail is streamed,
  // so a long one needs no more memory than a short one.
  std::int64_t chained = 0;
  std::string previousHash;
  while (query->Step()) {
    ++verdict.checked;
    // Rows after the first break are still counted, so `checked` covers the whole table, but they
    // are not compared any more.
    if (verdict.broken) continue;
    const AuditEntry entry = EntryOf(query.value());
    std::string problem = ChainProblem(entry, chained + 1, previousHash, fingerprints);
    if (!problem.empty()) {
      // This is the number that was due, not the one found: with entries 1, 2 and 4 stored it is
      // 3.
      verdict.broken = chained + 1;
      verdict.problem = std::move(problem);
      continue;
    }
    previousHash = entry.hash;
    ++chained;
  }
  if (!query->error().empty()) return Failure{query->error()};

  Result<SqliteStatement> fetch = db.Prepare("SELECT " + std::string(Columns) + " FROM audit WHERE seq = ?1");
  if (!fetch) return Failure{fetch.error()};
  // One prepared statement serves all lookups, and it has to be reset before a new number can be
  // bound.
  const auto holds = [&](std::int64_t seq) {
    fetch->Reset();
    fetch->Bind(1, seq);
    return fetch->Step() && SignatureHolds(EntryOf(fetch.value()), trusted);
  };
  // Within the unbroken part a signature that holds vouches for every entry
  // before it, so the first one that does not is found by halving.
  if (chained == 0 || holds(chained)) return verdict;
  std::int64_t good = 0;  // entries 1 .. good are vouched for
  // Throughout the loop, `good` is 0 or an entry whose signature held, and `bad` is one whose
  // signature did not. With 8 chained and 1 to 5 holding, the middles 4, 6 and 5 leave good = 5
  // and bad = 6.
  std::int64_t bad = chained;
  while (good + 1 < bad) {
    // The middle lies strictly between the two, so each round narrows the range and the loop ends.
    const std::int64_t middle = good + (bad - good) / 2;
    if (holds(middle)) {
      good = middle;
    } else {
      bad = middle;
    }
  }
  fetch->Reset();
  fetch->Bind(1, bad);
  AuditEntry entry;
  if (fetch->Step()) entry = EntryOf(fetch.value());
  // Set again so that the message has the right number even if the row could not be fetched.
  entry.seq = bad;
  // This replaces a chain break found above, because `bad` is at most `chained` and so comes
  // earlier in the trail.
  verdict.broken = bad;
  verdict.problem = Named(entry) + " does not carry the signature of its key: it was rewritten.";
  return verdict;
}

}  // namespace tarvin
