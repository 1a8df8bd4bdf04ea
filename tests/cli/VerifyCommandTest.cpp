// tarvin-cli verify and keys show on records downloaded from a simulated
// logger served on a pseudo-terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sim/ServedLogger.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"
#include "support/CliTest.h"
#include "support/CommandOutput.h"
#include "support/HandWrittenRecords.h"

namespace tarvin {
namespace {

// Makes a new simulated logger with 100 demo readings and a fixed serial on each call.
std::unique_ptr<ServedLogger> Serve() {
  SimulatedLogger::Model model;
  model.deviceType = 51;
  model.identLength = 22;
  model.serial = "CLI0000001";
  return std::make_unique<ServedLogger>(model, [](SimulatedLogger& logger) {
    auto stored = std::make_shared<SimReadings>();
    FillDemoReadings(*stored, 100);
    ServeReadings(logger, stored, ReadingsModelOf(logger));
  });
}

// Two settings folders stand for two installations, each with its own key. Downloads go to one
// data folder, so a test can have a record sealed by one installation and verified by the other.
class VerifyCommand : public testing::CliTest {
 protected:
  // Downloads with the settings in `settingsFolder`; gives the file saved.
  std::string Download(const std::filesystem::path& settingsFolder, testing::CliRun& run) {
    // The logger must live until RunCli returns, because the download talks to its port.
    // Afterwards the tests need only the saved file.
    auto logger = Serve();
    run = testing::RunCli(folder, {"download", "--port", logger->Port(), "--json", "--settings",
                                   (settingsFolder / "tarvin.ini").string(), "--data-folder", data.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out)["path"];
  }

  // Runs a command as the installation that owns `settingsFolder`. For `verify` the exit status is
  // the verdict: 0 for sealed and unchanged, 1 for a changed record, an unknown key or an unusable
  // key file, 2 for a record that is not sealed.
  testing::CliRun VerifyWith(const std::filesystem::path& settingsFolder, std::vector<std::string> args) {
    args.insert(args.end(), {"--settings", (settingsFolder / "tarvin.ini").string()});
    return testing::RunCli(folder, args);
  }

  const std::filesystem::path ours = folder / "ours";
  const std::filesystem::path theirs = folder / "theirs";
};

TEST_F(VerifyCommand, ADownloadIsSealedAndEachChangeIsNamed) {
  testing::CliRun download;
  const std::string file = Download(ours, download);
  const testing::CliRun keys = VerifyWith(ours, {"keys", "show"});
  ASSERT_EQ(keys.status, 0) << keys.err;
  const std::size_t mark = keys.out.find("fingerprint ");
  ASSERT_NE(mark, std::string::npos) << keys.out;
  // 12 is the length of "fingerprint " and 64 that of the fingerprint after it.
  const std::string fingerprint = keys.out.substr(mark + 12, 64);

  // The private key: made 0600 and never printed.
  const auto keyFile = ours / "installation-key.pem";
  struct stat info {};
  ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
  // The mask keeps the permission bits together with setuid, setgid and sticky, and drops the file
  // type that st_mode also holds.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  const std::string secret = testing::ReadFile(keyFile);
  // The first line of a PEM file is the same for every key of its kind. The second line is key
  // material, so that is the text to look for in the output.
  const std::size_t body = secret.find('\n') + 1;
  const std::string secretBody = secret.substr(body, secret.find('\n', body) - body);
  // An empty string is found in any text and a very short one could turn up by chance, so the
  // searches below need a fragment of some length.
  ASSERT_GT(secretBody.size(), 20u);

  const testing::CliRun verified = VerifyWith(ours, {"verify", file});
  EXPECT_EQ(verified.status, 0) << verified.err;
  // rfind with position 0 tests how the text starts. The time of sealing varies, so only the
  // century is compared.
  EXPECT_EQ(verified.out.rfind("sealed, unchanged since 20", 0), 0u) << verified.out;
  EXPECT_NE(verified.out.find("(key " + fingerprint + ")"), std::string::npos) << verified.out;
  const testing::CliRun json = VerifyWith(ours, {"verify", file, "--json"});
  EXPECT_EQ(json.status, 0);
  const auto out = nlohmann::json::parse(json.out);
  EXPECT_EQ(out["state"], "sealed");
  EXPECT_EQ(out["changed"], nlohmann::json::array());
  EXPECT_EQ(out["sha256"].get<std::string>().size(), 64u);
  EXPECT_EQ(out["key_fingerprint"], fingerprint);
  EXPECT_EQ(out["downloaded_at"].get<std::string>().size(), 14u);
  EXPECT_EQ(out["signatures"], nlohmann::json::array());
  const std::initializer_list<const testing::CliRun*> runs = {&download, &keys, &verified, &json};
  for (const testing::CliRun* run : runs) {
    EXPECT_EQ((run->out + run->err).find(secretBody), std::string::npos);
  }

  const std::string sealed = testing::ReadFile(file);
  const std::size_t trailer = sealed.find("TRVDMETA");
  // One byte is changed per part: the last one before the trailer mark, the first of the file, and
  // the "o" in the trailer's "zone". That last one becomes "m", which leaves the quotes and the
  // structure around it intact.
  const struct {
    const char* part;
    std::size_t at;
  } cases[] = {{"readings", trailer - 1}, {"header", 0}, {"trailer", sealed.find("\"zone\"") + 2}};
  for (const auto& c : cases) {
    std::string changed = sealed;
    // Flipping one bit changes the byte whatever its value was; writing a fixed byte might not.
    changed[c.at] ^= 0x02;
    const auto edited = folder / (std::string(c.part) + ".trvd");
    testing::WriteFile(edited, changed);
    const testing::CliRun text = VerifyWith(ours, {"verify", edited.string()});
    EXPECT_EQ(text.status, 1) << c.part;
    EXPECT_EQ(text.out.rfind("changed after it was sealed: the " + std::string(c.part) + " changed", 0), 0u)
        << text.out;
    const testing::CliRun changedJson = VerifyWith(ours, {"verify", edited.string(), "--json"});
    EXPECT_EQ(changedJson.status, 1) << c.part;
    const auto parsed = nlohmann::json::parse(changedJson.out);
    EXPECT_EQ(parsed["state"], "changed");
    // Exactly one part is listed, so a change in one part does not throw doubt on the others.
    EXPECT_EQ(parsed["changed"], nlohmann::json::array({c.part})) << changedJson.out;
    // The file still opens.
    EXPECT_EQ(Run({"info", edited.string()}).status, 0) << c.part;
  }
}

TEST_F(VerifyCommand, AnotherInstallationsRecordVerifiesOnlyWithItsKey) {
  testing::CliRun download;
  const std::string file = Download(ours, download);
  const testing::CliRun keys = VerifyWith(ours, {"keys", "show"});
  const auto publicKey = folder / "ours.pub";
  // The whole output of `keys show` serves as the key file, with the fingerprint text still in it.
  testing::WriteFile(publicKey, keys.out);
  ASSERT_EQ(VerifyWith(theirs, {"keys", "show"}).status, 0);

  const testing::CliRun unknown = VerifyWith(theirs, {"verify", file});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.out.rfind("signed by an unknown key", 0), 0u) << unknown.out;
  const testing::CliRun known = VerifyWith(theirs, {"verify", file, "--key", publicKey.string()});
  EXPECT_EQ(known.status, 0) << known.out << known.err;
  // A record given as the key is an error about the key, reported on the error stream, and not a
  // verdict on the record.
  const testing::CliRun badKey = VerifyWith(theirs, {"verify", file, "--key", file});
  EXPECT_EQ(badKey.status, 1);
  EXPECT_NE(badKey.err.find("not a PEM public key"), std::string::npos) << badKey.err;
}

TEST_F(VerifyCommand, OlderFilesAndCopiesAreNotSealed) {
  const auto plain = folder / "plain.trvd";
  testing::WriteFile(plain, testing::HandCurrentLayoutFile());
  const testing::CliRun old = VerifyWith(ours, {"verify", plain.string()});
  EXPECT_EQ(old.status, 2);
  EXPECT_EQ(old.out, "not sealed\n");

  testing::CliRun download;
  const std::string file = Download(ours, download);
  const auto copy = folder / "copy.trvd";
  // Even a copy over a range of a hundred years is a new file without a seal. What it keeps is the
  // name and the SHA-256 of the record it came from.
  ASSERT_EQ(Run({"query", file, "--from", "20000101000000", "--to", "20991231000000", "--out", copy.string()}).status,
            0);
  EXPECT_EQ(VerifyWith(ours, {"verify", copy.string()}).status, 2);
  // The JSON is printed although the exit status is 2.
  const auto verified = nlohmann::json::parse(VerifyWith(ours, {"verify", copy.string(), "--json"}).out);
  const auto derived = verified["derived_from"];
  EXPECT_EQ(derived["file"], std::filesystem::path(file).filename().string()) << verified.dump();
  EXPECT_EQ(derived["sha256"], nlohmann::json::parse(VerifyWith(ours, {"verify", file, "--json"}).out)["sha256"]);
}

// Exports one report each for an untouched, an edited and an unsealed record. The empty verdict
// marks the unsealed one, whose report must not mention a SHA-256 at all.
TEST_F(VerifyCommand, TheReportSaysWhetherTheRecordChangedSinceDownload) {
  testing::CliRun download;
  const std::string file = Download(ours, download);
  const std::string sha256 = nlohmann::json::parse(VerifyWith(ours, {"verify", file, "--json"}).out)["sha256"];
  std::string changed = testing::ReadFile(file);
  // Changes the last byte before the trailer, which belongs to the readings.
  changed[changed.find("TRVDMETA") - 1] ^= 0x02;
  const auto edited = folder / "edited.trvd";
  testing::WriteFile(edited, changed);
  const auto plain = folder / "plain.trvd";
  testing::WriteFile(plain, testing::HandCurrentLayoutFile());
  const struct {
    std::string record;
    const char* verdict;
  } cases[] = {{file, "Unchanged since download"}, {edited.string(), "Changed after download"}, {plain.string(), ""}};
  for (const auto& c : cases) {
    const auto pdf = folder / "report.pdf";
    const testing::CliRun run = VerifyWith(ours, {"export", c.record, "--pdf", pdf.string()});
    // Every pass writes the same report.pdf, so after a failed export the text read below would be
    // that of the record before.
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = testing::CommandOutput("pdftotext -layout " + testing::Quoted(pdf.string()) + " -");
    if (*c.verdict == '\0') {
      EXPECT_EQ(text.find("SHA-256"), std::string::npos) << c.record;
      continue;
    }
    EXPECT_NE(text.find(c.verdict), std::string::npos) << text.substr(0, 800);
    EXPECT_NE(text.find("Key:"), std::string::npos);
    // The sum was taken from the untouched file, so it is expected only in that file's report.
    if (c.record == file) EXPECT_NE(text.find(sha256), std::string::npos) << text.substr(0, 800);
  }
}

// A regular file stands where the settings folder should be, so nothing can be created below it,
// whatever rights the user has. The download must still exit 0, which Download checks, and save
// the record.
TEST_F(VerifyCommand, SettingsFolderThatCannotHoldAKeySavesUnsealedAndSaysSo) {
  testing::WriteFile(folder / "plain", "x");
  testing::CliRun download;
  const std::string file = Download(folder / "plain", download);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_NE(download.err.find("Records are saved unsealed."), std::string::npos) << download.err;
  EXPECT_EQ(VerifyWith(folder / "plain", {"verify", file}).status, 2);
}

}  // namespace
}  // namespace tarvin
