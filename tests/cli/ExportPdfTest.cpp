/*
 * Exports a hand-written record file to PDF through the command line and reads the result back as
 * text with pdftotext. The tests compare the point count and the times of the table rows, with and
 * without a time window. Refused exports must give their message, end with status 1 and leave no
 * report behind.
 */
#include <gtest/gtest.h>

#include <regex>

#include "support/CliTest.h"
#include "support/CommandOutput.h"
#include "support/HandWrittenRecords.h"

namespace tarvin::testing {
namespace {

// What pdftotext -layout reads from the report.
std::string PdfText(const std::filesystem::path& pdf) {
  return CommandOutput("pdftotext -layout " + Quoted(pdf.string()) + " -");
}

std::vector<std::string> RowTimes(const std::string& text) {
  // A row is a line that starts with its number, followed by a full date and time. Times elsewhere
  // in the report, such as those behind a caption, lack the leading number and are skipped. The
  // first group holds the time alone.
  static const std::regex row(R"((?:^|\n)\s*\d+\s+(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)\s)");
  std::vector<std::string> times;
  for (std::sregex_iterator it(text.begin(), text.end(), row), end; it != end; ++it) times.push_back((*it)[1]);
  return times;
}

// The paths are built from the base class's folder, which exists by the time these members are
// initialised. The PDF is not created here, so its presence means that the export wrote it.
class ExportPdfTest : public CliTest {
 protected:
  void SetUp() override { WriteFile(record, HandCurrentLayoutFile()); }
  std::filesystem::path record = folder / "cold.trvd";
  std::filesystem::path pdf = folder / "report.pdf";
};

TEST_F(ExportPdfTest, WritesTheReportWithoutADisplay) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  // The program inherits the environment without either display variable, so the export must
  // manage with no window system.
  const CliRun run = Run({"export", record.string(), "--pdf", pdf.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Success!\n");
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Number of Points: 3"), std::string::npos) << text;
  EXPECT_NE(text.find("21.5(oC)/45.25(%RH)"), std::string::npos) << text;
  EXPECT_EQ(RowTimes(text),
            (std::vector<std::string>{"2024-03-05 14:00:00", "2024-03-05 14:05:00", "2024-03-05 14:10:00"}));
}

TEST_F(ExportPdfTest, TheQueryWindowLimitsTheReadings) {
  // The start belongs to the window and the end does not: from 14:05 to 14:10 keeps the 14:05
  // reading and drops the one at 14:10.
  const CliRun run = Run({"export", record.string(), "--pdf", pdf.string(), "--from", "20240305140500", "--to",
                          "20240305141000"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Number of Points: 1"), std::string::npos) << text;
  EXPECT_EQ(RowTimes(text), std::vector<std::string>{"2024-03-05 14:05:00"});
}

TEST_F(ExportPdfTest, RefusalsExitOneAndWriteNothing) {
  // A well-formed file whose header announces no readings. It must fail for having nothing to
  // export and not for its format.
  HandBytes empty = HandHeader("Cold room", 0, 1, 3);
  empty.le16(7).le16(7).le16(7).le16(7).raw("ABCDEFGHIJ").u8(0).padded("oC", 8).le32(1);
  WriteFile(folder / "empty.trvd", empty.str());
  // In order: no readings, a window with a start but no end, a window a year after the readings,
  // and a target in a folder that does not exist.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"export", (folder / "empty.trvd").string(), "--pdf", pdf.string()}, "No readings to export.\n"},
      {{"export", record.string(), "--pdf", pdf.string(), "--from", "20240305140500"},
       "Please select date and time first.\n"},
      {{"export", record.string(), "--pdf", pdf.string(), "--from", "20250101000000", "--to", "20250102000000"},
       "No matched logs.\n"},
      {{"export", record.string(), "--pdf", (folder / "missing" / "report.pdf").string()}, "Error: cannot create "},
  };
  for (const auto& c : cases) {
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.status, 1) << c.args.back();
    // Searched for as a part, because the last message goes on after the text given here.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
}

}  // namespace
}  // namespace tarvin::testing
