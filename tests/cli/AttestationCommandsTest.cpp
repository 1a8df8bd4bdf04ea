// tarvin-cli acknowledge, and export --pdf --sign-as: what people put their
// name to about a record, kept in the audit trail and shown by stats, verify
// and the report.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/records/RecordFileWriter.h"
#include "support/CliTest.h"
#include "support/CommandOutput.h"
#include "support/ReadingsFixture.h"
#include "support/RunCli.h"

namespace tarvin::testing {
namespace {

using nlohmann::json;

// Gives each test one saved record whose channel 1, under the limits 2 to 8, has one excursion
// that ends and one that lasts to the final reading. Stats reads the excursions back through the
// command line, so a test sees an acknowledgement the way a user would, not through the archive.
class AttestationCommands : public CliTest {
 protected:
  void SetUp() override {
    // Temperature above 8 from 12:01 to 12:02, and again from 12:04 to the
    // last reading.
    auto state = StateWithReadings({KindTemperature, KindHumidity},
                                   {{5, 40}, {9, 41}, {10, 42}, {5, 43}, {9, 44}, {9, 45}});
    // Under a high limit of 8 the temperatures 5, 9, 10, 5, 9, 9 give two runs: readings 2 and 3,
    // closed by the 5, and readings 5 and 6, which nothing closes.
    ASSERT_TRUE(RecordFileWriter(*state, record));
  }

  // Returns the excursions of the first channel only, under the same limits the tests pass to
  // acknowledge, so that the excursion numbers agree.
  json Stats(std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"stats", record.string(), "--json", "--limits", "1=2:8"};
    args.insert(args.end(), extra.begin(), extra.end());
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return json::parse(run.out)["channels"][0]["excursions"];
  }

  const std::filesystem::path record = folder / "TV00000001_20240101_1200.trvd";
};

TEST_F(AttestationCommands, AnAcknowledgementIsShownUnderAnyLimitsWithTheSameStart) {
  // Excursions are numbered from 1 on the command line but from 0 in the JSON, so number 1 is
  // excursions[0] below.
  const CliRun done = Run({"acknowledge", record.string(), "--excursion", "1", "--limits", "1=2:8", "--comment",
                           "door left open; product moved"});
  ASSERT_EQ(done.status, 0) << done.err;
  json excursions = Stats();
  ASSERT_EQ(excursions.size(), 2u);
  // The command was given no name, so the test can only require that some name was recorded.
  EXPECT_FALSE(excursions[0]["acknowledged_by"].get<std::string>().empty());
  EXPECT_EQ(excursions[0]["acknowledged_at"].get<std::string>().size(), 25u);  // 2027-01-04T03:11:45+00:00
  EXPECT_EQ(excursions[0]["comment"], "door left open; product moved");
  // The acknowledgement covers the one excursion it names; the second stays open with a null name.
  EXPECT_TRUE(excursions[1]["acknowledged_by"].is_null());
  // Other limits, the same excursion start: still acknowledged.
  const CliRun other = Run({"stats", record.string(), "--json", "--limits", "1=2:8.5"});
  // With 8.5 as the limit the 9 at 12:01 is still the first reading above it, so the start does
  // not move. A limit of 9.5 would move it to 12:02.
  ASSERT_EQ(other.status, 0);
  EXPECT_EQ(json::parse(other.out)["channels"][0]["excursions"][0]["comment"], "door left open; product moved");

  const CliRun audit = Run({"audit", "list", "--json"});
  const json entry = json::parse(audit.out)["entries"][0];
  EXPECT_EQ(entry["action"], "acknowledge");
  // The audit entry keeps the excursion's start, the value by which the acknowledgement is found
  // again under other limits.
  EXPECT_EQ(entry["details"]["start"], "20240101120100");
  EXPECT_EQ(entry["record"].get<std::string>().size(), 64u);
}

TEST_F(AttestationCommands, RefusalsWriteNothing) {
  // Each case breaks one condition: a comment of blanks, excursion 2 that no reading closes, a
  // number beyond the two that exist, and no comment option at all.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--excursion", "1", "--comment", "  "}, "needs a comment"},
      {{"--excursion", "2", "--comment", "fine"}, "still be going on"},
      {{"--excursion", "3", "--comment", "fine"}, "has no excursion 3"},
      {{"--excursion", "1"}, "--comment"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"acknowledge", record.string(), "--limits", "1=2:8"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = Run(args);
    // The expected message labels the failure, since all cases share this line.
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // Read once after the loop, so an entry left by any of the refusals would show.
  const CliRun audit = Run({"audit", "list", "--json"});
  EXPECT_TRUE(json::parse(audit.out)["entries"].empty()) << audit.out;
}

TEST_F(AttestationCommands, ASignedReportShowsNameTimeAndMeaningAndVerifyListsIt) {
  // The acknowledgement comes first and uses the limits of the export below, so the report has one
  // to print.
  ASSERT_EQ(Run({"acknowledge", record.string(), "--excursion", "1", "--limits", "1=2:8", "--comment", "checked"})
                .status,
            0);
  const auto pdf = folder / "signed.pdf";
  const CliRun run = Run({"export", record.string(), "--pdf", pdf.string(), "--limits", "1=2:8", "--sign-as",
                          "Dr. Ada Park", "--meaning", "approved"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The final "-" sends the text to standard output, and -layout keeps the words of a printed line
  // together, which the phrase searches below need.
  const std::string text = CommandOutput("pdftotext -layout " + Quoted(pdf.string()) + " -");
  // Only the first digits of the year are matched, as the signing time is that of the test run.
  EXPECT_NE(text.find("Signed by Dr. Ada Park on 20"), std::string::npos) << text;
  EXPECT_NE(text.find("meaning: approved"), std::string::npos) << text;
  EXPECT_NE(text.find("Acknowledged by"), std::string::npos) << text;
  EXPECT_NE(text.find(": checked"), std::string::npos) << text;

  // verify is given the record, not the PDF, and still lists the signature, so signing is tied to
  // the record.
  const CliRun verify = Run({"verify", record.string(), "--json"});
  const json signatures = json::parse(verify.out)["signatures"];
  ASSERT_EQ(signatures.size(), 1u) << verify.out;
  EXPECT_EQ(signatures[0]["name"], "Dr. Ada Park");
  EXPECT_EQ(signatures[0]["meaning"], "approved");

  // Without a meaning the report is not signed.
  const CliRun unsigned_ = Run({"export", record.string(), "--pdf", pdf.string(), "--sign-as", "Ada"});
  EXPECT_EQ(unsigned_.status, 1);
}

}  // namespace
}  // namespace tarvin::testing
