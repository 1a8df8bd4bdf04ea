/*
 * Keeps acknowledgements and signatures as audit entries whose particulars are JSON text, and
 * reads them back by the hash of the record. Writing checks the input, builds the JSON and hands
 * it to RecordAuditEvent; reading sorts the entries by their action. The action words and JSON
 * keys must stay the same on both sides, or entries already stored would be passed over or come
 * back with empty fields.
 */
#include "core/archive/RecordAttestations.h"

#include <time.h>

#include <nlohmann/json.hpp>

#include "core/archive/Archive.h"
#include "core/archive/ArchiveTimes.h"
#include "core/archive/AuditRecorder.h"

namespace tarvin {
namespace {

using Json = nlohmann::ordered_json;

// Bytes that are not valid UTF-8 are replaced, where the default handler would throw. The indent
// of -1 keeps the text on one line.
std::string Dumped(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The moment in ISO 8601 with the offset this computer's clock had then.
std::string LocalIso(std::int64_t utc) {
  const time_t seconds = static_cast<time_t>(utc);
  tm local{};
  localtime_r(&seconds, &local);
  // The offset is the one in force at that moment, not now: a computer set to Berlin time gives
  // 3600 for a winter entry and 7200 for a summer one.
  return Iso8601Text(utc, static_cast<std::int32_t>(local.tm_gmtoff));
}

// A missing key or a value of another type gives an empty text; get would throw on the wrong type.
std::string Text(const Json& details, const char* key) {
  const auto found = details.find(key);
  return found != details.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

Result<RecordAttestations> AttestationsOf(const std::string& dataFolder, const std::string& record) {
  RecordAttestations attestations;
  std::error_code missing;
  const std::filesystem::path file = Archive::PathIn(dataFolder);
  // An empty `record` must not reach the filter, where it would match the entries of every record.
  // With the error code passed, a path that cannot be examined counts as absent instead of
  // throwing.
  if (record.empty() || !std::filesystem::exists(file, missing)) return attestations;
  Result<Archive> archive = Archive::Open(file);
  if (!archive) return Failure{archive.error()};
  AuditFilter filter;
  filter.record = record;
  Result<std::vector<AuditEntry>> entries = AuditEntries(archive->Database(), filter);
  if (!entries) return Failure{entries.error()};
  for (const AuditEntry& entry : entries.value()) {
    // With exceptions off, malformed text gives a discarded value, which is no object, so the
    // entry is skipped and the rest are still read.
    const Json details = Json::parse(entry.details, nullptr, false);
    if (!details.is_object()) continue;
    if (entry.action == "acknowledge") {
      const auto channel = details.find("channel");
      // Channels count from 1, so the 0 used for a missing or non-integer channel matches none of
      // them.
      attestations.acknowledgements.push_back(
          {channel != details.end() && channel->is_number_integer() ? channel->get<std::int32_t>() : 0,
           Text(details, "start"), Text(details, "end"), entry.user, LocalIso(entry.time), Text(details, "comment")});
    } else if (entry.action == "sign") {
      attestations.signatures.push_back(
          {Text(details, "name"), Text(details, "meaning"), entry.user, LocalIso(entry.time)});
    }
  }
  return attestations;
}

const Acknowledgement* AcknowledgementOf(const RecordAttestations& attestations, std::int32_t channel,
                                         std::string_view start) {
  const Acknowledgement* latest = nullptr;
  for (const Acknowledgement& a : attestations.acknowledgements) {
    // Entries come oldest first, so the last match is the newest. The pointer leads into
    // `attestations` and is valid only while that vector lives unchanged.
    if (a.channel == channel && a.start == start) latest = &a;
  }
  return latest;
}

Result<AuditEntry> AcknowledgeExcursion(const std::string& dataFolder, const std::string& serial,
                                        const std::string& record, const NumberedExcursion& excursion,
                                        const std::string& comment) {
  if (Blank(comment)) return Failure{"An acknowledgement needs a comment."};
  if (excursion.ongoing) {
    return Failure{"Excursion " + std::to_string(excursion.number) +
                   " reaches the last reading: it may still be going on, so it cannot be acknowledged as over."};
  }
  // The channel is stored from 1, so index 0 is written as 1. Channel and start are what
  // AcknowledgementOf matches on; the number and the side are not read back here.
  const Json details = {{"channel", excursion.channel + 1},
                        {"excursion", excursion.number},
                        {"side", excursion.excursion.aboveHigh ? "high" : "low"},
                        {"start", excursion.start},
                        {"end", excursion.end},
                        {"comment", comment}};
  return RecordAuditEvent(dataFolder, {"acknowledge", serial, Dumped(details), record});
}

Result<RecordSignature> SignRecord(const std::string& dataFolder, const std::string& serial, const std::string& record,
                                   const std::string& name, const std::string& meaning, const std::string& report) {
  if (Blank(name)) return Failure{"A signature needs the signer's name."};
  if (Blank(meaning)) return Failure{"A signature needs its meaning (such as reviewed or approved)."};
  const Json details = {{"name", name}, {"meaning", meaning}, {"report", report}};
  Result<AuditEntry> entry = RecordAuditEvent(dataFolder, {"sign", serial, Dumped(details), record});
  if (!entry) return Failure{entry.error()};
  // User and time come from the stored entry, so what is printed agrees with the trail.
  return RecordSignature{name, meaning, entry->user, LocalIso(entry->time)};
}

}  // namespace tarvin
