/*
 * Exports reports into a temporary folder and judges the finished files from outside, by what the
 * pdfinfo, pdffonts and pdftotext commands read from them, so those tools must be installed.
 * Readings builds a state with known values and Write exports it. PageTexts, TableRows and
 * Collapsed then turn the extracted text into pages, numbered rows and searchable phrases, and
 * ExpectedRow formats the same readings independently for comparison. The tests of failed or
 * stopped exports look at the folder instead, where an earlier file must survive and nothing else
 * may be left behind.
 */
#include "render/report/PdfReport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <regex>
#include <sstream>

#include "core/state/LoggerState.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "support/CommandOutput.h"
#include "support/ReadingsFixture.h"
#include "support/TempFolder.h"

namespace tarvin::render {
namespace {

// Readings a minute apart from 2024-01-01 12:00:00 on channels of the kinds
// given (0 temperature, 1 humidity), values i / 10 + channel.
std::unique_ptr<LoggerState> Readings(const std::vector<std::uint8_t>& kinds, int n) {
  // With n = 0 there are no rows at all, which gives the state without readings that
  // NoReadingsWriteNothing needs.
  std::vector<std::vector<float>> rows(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    for (std::size_t c = 0; c < kinds.size(); ++c) rows[static_cast<std::size_t>(i)].push_back(i / 10.0f + c);
  }
  auto state = StateWithReadings(kinds, rows);
  for (std::size_t c = 0; c < kinds.size(); ++c) state->ChannelNames[c] = "CH" + std::to_string(c + 1);
  // The counts are the lengths of the texts without their terminators.
  std::copy_n("Cold room", 9, state->LoggerName.begin());
  std::copy_n("TV00000042", 10, state->SerialNumber.begin());
  // Has to follow the values, since the report's minimum, maximum and mean are checked against
  // them.
  RecomputeGraphStatistics(*state);
  return state;
}

using tarvin::testing::CommandOutput;

// Keeps the path one word for the shell, as long as the path itself holds no single quote.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The text of each page as pdftotext -layout gives it.
std::vector<std::string> PageTexts(const std::filesystem::path& pdf) {
  // pdftotext ends each page with a form feed, so the loop cuts at each one and drops whatever
  // follows the last. "a\fb\f" gives the two pages "a" and "b".
  const std::string text = CommandOutput("pdftotext -layout " + Quoted(pdf) + " -");
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t end = text.find('\f'); end != std::string::npos; end = text.find('\f', start)) {
    pages.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pages;
}

// The readings' rows on a page: sequence number and the rest of the line.
std::vector<std::pair<int, std::string>> TableRows(const std::string& page) {
  // A line counts only if it matches from end to end: a number, a full time stamp and then the
  // cells. Headers, footers and summary lines therefore drop out by themselves. The spacing
  // between the cells is kept, so callers collapse it before comparing.
  static const std::regex row(R"(^\s*(\d+)\s+(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)\s+(.*?)\s*$)");
  std::vector<std::pair<int, std::string>> rows;
  std::istringstream lines(page);
  std::string line;
  std::smatch match;
  while (std::getline(lines, line)) {
    if (std::regex_match(line, match, row)) rows.emplace_back(std::stoi(match[1]), match[2].str() + " " + match[3].str());
  }
  return rows;
}

// Builds a row from the state without using the report's own formatting code. A stamp
// 20240101120000 with values 0 and 1 becomes "2024-01-01 12:00:00 0.0 1.0". It holds only for
// channels printed with one decimal.
std::string ExpectedRow(const LoggerState& state, int i) {
  std::string text(state.ReadingTimes[static_cast<std::size_t>(i)].data(), TimeStampLength);
  std::string row = text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2) + " " + text.substr(8, 2) +
                    ":" + text.substr(10, 2) + ":" + text.substr(12, 2);
  for (std::uint32_t c = 0; c < state.ChannelCount; ++c) {
    char value[32];
    std::snprintf(value, sizeof value, "%3.1f", static_cast<double>(state.ReadingValues[static_cast<std::size_t>(i)][c]));
    row += (c == 0 ? " " : " ") + std::string(value);
  }
  return row;
}

// The layout mode pads columns with spaces and breaks lines, so a phrase can be searched for only
// after each run of white space has become one space.
std::string Collapsed(std::string text) { return std::regex_replace(text, std::regex(R"(\s+)"), " "); }

// The empty fourth argument is the progress callback, which only the test of a stopped report
// supplies.
bool Write(const LoggerState& state, const std::filesystem::path& file, QString& error,
           const GraphOptions& graph = {}) {
  return WritePdfReport(state, QString::fromStdString(file.string()), error, {}, graph);
}

class PdfReportTest : public ::testing::Test {
 protected:
  // Must be declared before pdf, whose initialiser reads the folder's path. Each test gets a new
  // fixture and so a folder of its own.
  TempFolder folder;
  std::filesystem::path pdf = folder.path() / "report.pdf";
};

TEST_F(PdfReportTest, SummaryTableAndGraphPagesReadBack) {
  const auto state = Readings({0, 1}, 200);
  QString error;
  ASSERT_TRUE(Write(*state, pdf, error)) << error.toStdString();

  const std::string info = CommandOutput("pdfinfo " + Quoted(pdf));
  EXPECT_NE(info.find("Title:           Data Logs"), std::string::npos) << info;
  EXPECT_NE(info.find("Creator:         Tarvin " TARVIN_TEST_VERSION), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       595 x 842 pts (A4)"), std::string::npos) << info;
  const std::string meta = CommandOutput("pdfinfo -meta " + Quoted(pdf));
  // Part 1 with conformance B is the PDF/A-1b claim in the metadata. The loose middle of the
  // pattern accepts it written either as an attribute or as an element.
  EXPECT_TRUE(std::regex_search(meta, std::regex(R"(pdfaid:part[^0-9]*1)"))) << meta;
  EXPECT_TRUE(std::regex_search(meta, std::regex(R"(pdfaid:conformance[^A-Z]*B)"))) << meta;

  const std::string fonts = CommandOutput("pdffonts " + Quoted(pdf));
  std::istringstream fontLines(fonts);
  std::string line;
  int listed = 0;
  while (std::getline(fontLines, line)) {
    // Skips the column titles and the dashes under them.
    if (line.rfind("name", 0) == 0 || line.rfind("----", 0) == 0) continue;
    ++listed;
    EXPECT_NE(line.find("Noto"), std::string::npos) << line;
    // Embedded, with a map back to the characters.
    EXPECT_TRUE(std::regex_search(line, std::regex(R"(\syes\s+(yes|no)\s+yes\s+\d+\s+\d+\s*$)"))) << line;
  }
  // Also makes sure the loop above had fonts to check.
  EXPECT_GE(listed, 2) << fonts;

  const std::vector<std::string> pages = PageTexts(pdf);
  // 43 rows on page 1, 52 on each later one, then the graph page.
  ASSERT_EQ(pages.size(), 6u);
  const std::string summary = Collapsed(pages[0]);
  for (const char* text : {"Cold room", "Logger Info:", "LOGGER_SN: TV00000042", "Begin Time: 2024-01-01 12:00:00",
                           "End Time: 2024-01-01 15:19:00", "Number of Points: 200", "Min: 0.0(", "Mean:"}) {
    EXPECT_NE(summary.find(text), std::string::npos) << text << " in " << summary;
  }
  // The last of the 200 readings has i = 199, so the maxima are 19.9 and 19.9 + 1 = 20.9.
  EXPECT_NE(summary.find("Max: 19.9(" + state->UnitText[0] + ")/20.9(" + state->UnitText[1] + ")"), std::string::npos)
      << summary;

  // Runs on across the pages, so a row lost, repeated or out of order at a page break stops the
  // test.
  int next = 1;
  std::vector<std::size_t> rowsPerPage;
  // The last page is left out because it holds the graph and no table.
  for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
    EXPECT_TRUE(std::regex_search(pages[p], std::regex(R"(SN\s+Time\s+)"))) << "header on page " << p + 1;
    const auto rows = TableRows(pages[p]);
    rowsPerPage.push_back(rows.size());
    for (const auto& [sequence, text] : rows) {
      ASSERT_EQ(sequence, next);
      // The printed sequence numbers start at 1 and the readings at index 0.
      EXPECT_EQ(Collapsed(text), ExpectedRow(*state, next - 1));
      ++next;
    }
  }
  EXPECT_EQ(next, 201);
  // The summary takes up part of the first page, so fewer rows fit there.
  EXPECT_LT(rowsPerPage[0], rowsPerPage[1]);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::string footer = "Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size());
    EXPECT_NE(pages[p].find(footer), std::string::npos) << footer;
  }
  const std::string graphPage = Collapsed(pages.back());
  EXPECT_NE(graphPage.find("Times are local time, UTC+08:00"), std::string::npos) << graphPage;
  EXPECT_TRUE(std::regex_search(graphPage, std::regex(R"(Made by Tarvin \S+ on \d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")))
      << graphPage;
  EXPECT_TRUE(TableRows(pages.back()).empty());
}

TEST_F(PdfReportTest, GraphPageGivesTheStatisticsAndWithKnownLimitsTheExcursions) {
  auto state = Readings({0, 1}, 200);
  QString error;
  ASSERT_TRUE(Write(*state, pdf, error)) << error.toStdString();
  std::string graphPage = Collapsed(PageTexts(pdf).back());
  EXPECT_NE(graphPage.find("Minimum Maximum Mean Std. dev. MKT"), std::string::npos) << graphPage;
  // The values 0.0 to 19.9 in steps of 0.1 have a deviation of 5.77 when divided by n; dividing by
  // n - 1 would print 5.79.
  EXPECT_NE(graphPage.find("0.0 19.9 10.0 5.77"), std::string::npos) << graphPage;  // population deviation
  // Without limits the page must leave out both sections, headings included.
  EXPECT_EQ(graphPage.find("Limits"), std::string::npos) << graphPage;
  EXPECT_EQ(graphPage.find("Excursions"), std::string::npos) << graphPage;

  GraphOptions graph;
  graph.limits[0] = ChannelLimits{2, 8};
  ASSERT_TRUE(Write(*state, pdf, error, graph)) << error.toStdString();
  graphPage = Collapsed(PageTexts(pdf).back());
  EXPECT_NE(graphPage.find("Limits Above high Below low"), std::string::npos) << graphPage;
  // Readings 0 to 19 are below 2.0, and the excursion lasts until reading 20, the first one back
  // within the limits, at 12:20. Readings 81 to 199 are above 8.0, from 13:21 to the last stamp at
  // 15:19, which is 118 minutes. A value equal to a limit is no excursion.
  EXPECT_NE(graphPage.find("2.0 .. 8.0 01:58:00 00:20:00"), std::string::npos) << graphPage;
  EXPECT_NE(graphPage.find("below low, 2024-01-01 12:00:00 to 2024-01-01 12:20:00 (00:20:00), peak 0.0"),
            std::string::npos)
      << graphPage;
  EXPECT_NE(graphPage.find("above high, 2024-01-01 13:21:00 to 2024-01-01 15:19:00 (01:58:00), peak 19.9"),
            std::string::npos)
      << graphPage;
}

TEST_F(PdfReportTest, ChineseNamesAndBadValuesKeepTheLayout) {
  auto state = Readings({0, 0, 0, 0, 0, 0, 0, 1}, 60);
  // "温度" in code page 936, and a name of 255 bytes.
  state->ChannelNames[0] = "\xCE\xC2\xB6\xC8";
  state->ChannelNames[1] = std::string(255, 'W');
  std::copy_n("\xC0\xE4\xBF\xE2", 4, state->LoggerName.begin());  // "冷库"
  // Each bad value gets a row and a channel of its own, so the checks below can tell which one
  // spoiled a row.
  state->ReadingValues[0][2] = std::nanf("");
  state->ReadingValues[1][3] = std::numeric_limits<float>::infinity();
  state->ReadingValues[2][4] = -std::numeric_limits<float>::infinity();
  state->ReadingValues[3][5] = std::numeric_limits<float>::max();
  QString error;
  ASSERT_TRUE(Write(*state, pdf, error)) << error.toStdString();
  const std::vector<std::string> pages = PageTexts(pdf);
  // The 60 rows take two pages, and the graph page follows.
  ASSERT_EQ(pages.size(), 3u);
  // The state holds code page 936 bytes, while pdftotext gives UTF-8, so the same characters are
  // looked for under other bytes.
  EXPECT_NE(pages[0].find("\xE5\x86\xB7\xE5\xBA\x93"), std::string::npos) << "冷库 in the title";
  EXPECT_NE(pages[0].find("\xE6\xB8\xA9\xE5\xBA\xA6"), std::string::npos) << "温度 in the header";
  EXPECT_NE(pages[1].find("\xE6\xB8\xA9\xE5\xBA\xA6"), std::string::npos) << "温度 in the repeated header";
  const auto rows = TableRows(pages[0]);
  ASSERT_GE(rows.size(), 4u);
  EXPECT_NE(rows[0].second.find(" nan "), std::string::npos) << rows[0].second;
  // The space in front keeps "-inf" from passing as "inf".
  EXPECT_NE(rows[1].second.find(" inf "), std::string::npos) << rows[1].second;
  EXPECT_NE(rows[2].second.find(" -inf "), std::string::npos) << rows[2].second;
  // Every row keeps its ten cells, the huge value's included.
  for (const auto& [sequence, text] : rows) {
    // Date, time and eight values make ten cells, so a whole row has at least nine spaces between
    // them.
    EXPECT_EQ(std::count(text.begin(), text.end(), ' ') >= 9, true) << sequence << ": " << text;
  }
  // The largest float prints with all its 39 digits, neither shortened nor given an exponent.
  EXPECT_NE(Collapsed(rows[3].second).find("340282346638528859811704183484516925440.0"), std::string::npos)
      << rows[3].second;
}

TEST_F(PdfReportTest, NoReadingsWriteNothing) {
  const auto state = Readings({0}, 0);
  QString error;
  EXPECT_FALSE(Write(*state, pdf, error));
  EXPECT_EQ(error, QStringLiteral("No readings to export."));
  // Neither the report nor a temporary file may appear.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(PdfReportTest, AFolderThatCannotBeWrittenFailsWithItsReason) {
  const auto state = Readings({0}, 10);
  {
    // An empty ordinary file, closed at the end of the block, that is then used as if it were a
    // folder.
    std::ofstream plain(folder.path() / "plain");
  }
  for (const char* target : {"missing/report.pdf", "plain/report.pdf"}) {
    QString error;
    EXPECT_FALSE(Write(*state, folder.path() / target, error)) << target;
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error: cannot create "))) << error.toStdString();
  }
  // The export must not create a missing folder.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
  EXPECT_EQ(std::filesystem::file_size(folder.path() / "plain"), 0u);
}

TEST_F(PdfReportTest, AFullDiskKeepsTheOldFileAndLeavesNoStrayFile) {
  const auto state = Readings({0, 1}, 300);
  {
    std::ofstream old(pdf);
    old << "the earlier report";
  }
  // A file size limit stands in for a full disk: writes past it fail.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Ignoring the signal makes a write past the limit return an error; by default it would end the
  // whole test process.
  const auto previous = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = saved;
  // Only the soft limit is lowered, so the process may raise it again afterwards.
  tiny.rlim_cur = 8 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  QString error;
  // The result is kept and checked only after the limit and the signal handler are restored, so
  // the checks and later tests run under normal conditions.
  const bool written = Write(*state, pdf, error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_TRUE(error.startsWith(QStringLiteral("Error: "))) << error.toStdString();
  std::ifstream old(pdf);
  std::string kept((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "the earlier report");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
  // The one file is the earlier report; an unfinished temporary file would make it two.
  EXPECT_EQ(files, 1);
}

TEST_F(PdfReportTest, AnExistingFileIsReplacedAndAStoppedReportLeavesItWhole) {
  const auto state = Readings({0}, 300);
  {
    std::ofstream old(pdf);
    old << "the earlier report";
  }
  QString error;
  int calls = 0;
  // The callback agrees on its first call and refuses on its second, which stops the report
  // midway.
  EXPECT_FALSE(WritePdfReport(*state, QString::fromStdString(pdf.string()), error, [&calls](int, int) {
    return ++calls < 2;
  }));
  // A stop returns false like a failure, and the empty error is what tells them apart.
  EXPECT_TRUE(error.isEmpty());
  // 18 bytes is the length of "the earlier report".
  EXPECT_EQ(std::filesystem::file_size(pdf), 18u);
  ASSERT_TRUE(Write(*state, pdf, error)) << error.toStdString();
  EXPECT_EQ(CommandOutput("head -c 5 " + Quoted(pdf)), "%PDF-");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace tarvin::render
