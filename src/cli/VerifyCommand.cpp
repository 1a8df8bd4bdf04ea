/*
 * Adds the `verify` subcommand, which checks one record file's seal and reports the outcome as a
 * sentence or as JSON. RunVerify picks the key to check against, has the seal checked, looks up
 * the signatures the audit trail holds under the hash that check returned, then prints and sets
 * the exit status. Both output forms draw on the same SealCheck and share ChangedParts, so they
 * name the same parts.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/CliContext.h"
#include "cli/PublicKeyFile.h"
#include "cli/SealCommands.h"
#include "core/archive/RecordAttestations.h"
#include "core/crypto/InstallationKey.h"
#include "core/records/RecordSeal.h"
#include "core/state/LoggerState.h"
#include "core/state/SettingsLocation.h"

namespace tarvin::cli {
namespace {

struct VerifyOptions {
  std::string file;
  std::string keyFile;
  bool json = false;
};

// Exit status for a file that carries no seal. A changed one gets ExitFailed, and a sealed one
// leaves the status as it was.
constexpr int ExitNotSealed = 2;

// The key seals are checked against: --key, else this installation's own
// (none when it has made none yet). False when --key names no public key.
bool TrustedKey(const VerifyOptions& options, const CommonOptions& common, std::optional<PublicKey>& trusted) {
  if (options.keyFile.empty()) {
    // Failing to get the own key is no error here: `trusted` stays empty and the check goes ahead
    // without a key to compare with.
    if (Result<PublicKey> own = InstallationKey::PublicKeyIn(SettingsFolderOf(SettingsPath(common)))) {
      trusted = own.value();
    }
    return true;
  }
  // There is no fallback to the installation's own key: checking against another key than the one
  // named would give a misleading verdict.
  trusted = ReadPublicKeyFile(options.keyFile);
  return trusted.has_value();
}

// The order is fixed whatever flags are set. An empty list for a Changed check means no part
// differs, which Sentence then explains by the key.
std::vector<std::string> ChangedParts(const SealCheck& check) {
  std::vector<std::string> parts;
  if (check.readingsChanged) parts.emplace_back("readings");
  if (check.headerChanged) parts.emplace_back("header");
  if (check.trailerChanged) parts.emplace_back("trailer");
  return parts;
}

// YYYYMMDDhhmmss as "YYYY-MM-DD hh:mm:ss"; anything else as it is.
std::string ShownTime(const std::string& stamp) {
  // Only the length is tested, not that the characters are digits. Fourteen characters keep the
  // last substr start, 12, in range; substr throws when its start lies past the end.
  if (stamp.size() != 14) return stamp;
  return stamp.substr(0, 4) + '-' + stamp.substr(4, 2) + '-' + stamp.substr(6, 2) + ' ' + stamp.substr(8, 2) + ':' +
         stamp.substr(10, 2) + ':' + stamp.substr(12, 2);
}

std::string Sentence(const SealCheck& check) {
  switch (check.state) {
    case SealState::Sealed:
      return "sealed, unchanged since " + ShownTime(check.downloadedAt) + " (key " + check.keyFingerprint + ")";
    case SealState::NotSealed: return "not sealed";
    case SealState::Changed: break;
  }
  const std::vector<std::string> parts = ChangedParts(check);
  if (parts.empty()) return "signed by an unknown key (key " + check.keyFingerprint + ")";
  std::string text = "changed after it was sealed: the ";
  // With readings and trailer changed, the text becomes "changed after it was sealed: the readings
  // and the trailer changed".
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : " and the ") + parts[i];
  text += " changed";
  if (check.trailerChanged) text += " (" + check.why + ")";
  if (check.unknownKey) text += "; signed by an unknown key (key " + check.keyFingerprint + ")";
  return text;
}

nlohmann::ordered_json DerivedJson(const DerivedFrom& from) {
  nlohmann::ordered_json json = {{"file", from.file}};
  if (!from.sha256.empty()) json["sha256"] = from.sha256;
  return json;
}

nlohmann::ordered_json SignaturesJson(const std::vector<RecordSignature>& signatures) {
  // Made an array explicitly, so a record without signatures prints [] and not null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const RecordSignature& s : signatures) {
    list.push_back({{"name", s.name}, {"meaning", s.meaning}, {"signed_at", s.at}, {"user", s.by}});
  }
  return list;
}

nlohmann::ordered_json AsJson(const SealCheck& check, const std::vector<RecordSignature>& signatures) {
  const char* state = check.state == SealState::Sealed    ? "sealed"
                      : check.state == SealState::Changed ? "changed"
                                                          : "not sealed";
  // Keeps the key in the output when there is no value: an empty text prints as null.
  auto textOrNull = [](const std::string& text) {
    return text.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(text);
  };
  // key_known is more than the inverse of unknownKey: an unsealed file has no key to know, so it
  // is false there whatever that flag holds.
  return {{"state", state},
          {"changed", ChangedParts(check)},
          {"sha256", check.sha256},
          {"key_fingerprint", textOrNull(check.keyFingerprint)},
          {"downloaded_at", textOrNull(check.downloadedAt)},
          {"signatures", SignaturesJson(signatures)},
          {"key_known", check.state != SealState::NotSealed && !check.unknownKey},
          {"reason", textOrNull(check.why)},
          {"derived_from", check.derivedFrom ? DerivedJson(*check.derivedFrom) : nlohmann::ordered_json()}};
}

void RunVerify(const VerifyOptions& options, const CommonOptions& common) {
  std::optional<PublicKey> trusted;
  if (!TrustedKey(options, common, trusted)) return;
  const Result<SealCheck> check = CheckRecordFileSeal(options.file, trusted);
  if (!check) return Fail(check.error());
  // The signatures the audit trail holds for the record as it is now.
  Result<RecordAttestations> trail = AttestationsOf(MakeCliState(common)->DataFolder, check->sha256);
  // An unreadable trail only costs the signature list. The verdict is still printed, and the exit
  // status follows the seal alone.
  if (!trail) std::cerr << trail.error() << '\n';
  const std::vector<RecordSignature> signatures = trail ? trail->signatures : std::vector<RecordSignature>{};
  if (options.json) {
    std::cout << AsJson(check.value(), signatures)
                     .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << '\n';
  } else {
    std::cout << Sentence(check.value()) << '\n';
    for (const RecordSignature& s : signatures) {
      std::cout << "signed by " << Printable(s.name) << " on " << s.at << ", meaning: " << Printable(s.meaning) << '\n';
    }
  }
  switch (check->state) {
    case SealState::Sealed: break;
    case SealState::Changed: SetExitStatus(ExitFailed); break;
    case SealState::NotSealed: SetExitStatus(ExitNotSealed); break;
  }
}

}  // namespace

void AddVerifyCommand(CLI::App& app, const CommonOptions& common) {
  // Shared because the callback runs during parsing, after this function has returned. `common` is
  // captured by reference, so it must outlive the parse.
  auto options = std::make_shared<VerifyOptions>();
  CLI::App* verify = app.add_subcommand("verify", "Tell whether a record file is unchanged since it was sealed");
  verify->add_option("FILE", options->file, "Record file (.trvd)")->required();
  verify->add_option("--key", options->keyFile, "Public key (PEM) of the installation that sealed it");
  verify->add_flag("--json", options->json, "Print JSON");
  verify->callback([options, &common] { RunVerify(*options, common); });
}

}  // namespace tarvin::cli
