/*
 * Exports a small made-up log to an .xlsx workbook and checks it from three sides: the project's
 * own importer, Python's standard zip and XML modules, and openpyxl where it is installed. Fill
 * prepares the logger state, ExportWorkbook writes it to the fixture's book, and each test then
 * reads that book back. The remaining tests cover file naming, imports that must not overwrite
 * records, and exports that fail.
 */
#include "core/export/WorkbookExport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/export/WorkbookImport.h"
#include "core/records/RecordFileNames.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "core/base/Cp936.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

constexpr const char* Python = "/usr/bin/python3";

// The shell's exit status is 0 only if Python runs and the import succeeds, so a missing
// interpreter also counts as absent.
bool OpenpyxlPresent() {
  return std::system((std::string(Python) + " -c 'import openpyxl' >/dev/null 2>&1").c_str()) == 0;
}

// Runs a Python script on the workbook and returns what it printed.
std::string RunPython(const std::filesystem::path& folder, const std::string& script,
                      const std::filesystem::path& book) {
  const auto scriptFile = folder / "check.py";
  const auto output = folder / "check.out";
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before Python starts.
  std::ofstream(scriptFile) << script;
  // Standard error goes into the same file, so a Python traceback appears in the failure text
  // below. The paths are wrapped in single quotes and must not contain one themselves.
  const std::string command = std::string(Python) + " '" + scriptFile.string() + "' '" + book.string() + "' >'" +
                              output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::stringstream text;
  text << std::ifstream(output).rdbuf();
  EXPECT_EQ(status, 0) << text.str();
  return text.str();
}

// Copies exactly TimeStampLength characters and no terminator, so the stamp must be at least that
// long.
void SetStamp(LoggerState& state, std::size_t row, const char* stamp) {
  std::memcpy(state.ReadingTimes[row].data(), stamp, TimeStampLength);
}

class WorkbookExportTest : public ::testing::Test {
 protected:
  // `channels` channels of kinds from `kinds`, three readings an hour apart.
  void Fill(std::size_t channels, const std::vector<std::uint8_t>& kinds) {
    // Four CP936 bytes for the two Chinese characters, then a space and the A: 6 bytes, copied
    // without a terminator.
    std::memcpy(state->LoggerName.data(), "\xC0\xE4\xBF\xE2 A", 6);  // 冷库 A
    std::memcpy(state->SerialNumber.data(), "0012345678", 10);
    state->DataFolder = temp.folderText();
    state->ChannelCount = static_cast<std::uint32_t>(channels);
    for (std::size_t c = 0; c < channels; ++c) {
      // The kinds repeat when there are more channels than kinds: of five kinds, channel index 5
      // takes the first again. The list must not be empty.
      state->ChannelKinds[c] = kinds[c % kinds.size()];
      SetChannelUnits(*state, state->ChannelKinds[c], c);
      state->ChannelNames[c] = Utf8ToCp936("通道" + std::to_string(c + 1));
      // Gives 0, 1, 2, 3, 0 and so on, so eight channels cover each precision twice.
      state->Decimals[c] = static_cast<std::int32_t>(c % 4);
    }
    state->ReadingCount = 3;
    SetStamp(*state, 0, "20240105070809");
    SetStamp(*state, 1, "20240105080809");
    SetStamp(*state, 2, "20241231235959");
    for (std::size_t r = 0; r < 3; ++r) {
      // A distinct value per cell, so swapped rows or columns show up: row 2, channel 1 holds
      // 23.456 + 20 + 1 = 44.456.
      for (std::size_t c = 0; c < channels; ++c) state->ReadingValues[r][c] = 23.456f + static_cast<float>(r * 10 + c);
    }
  }

  // Must stay declared before book, whose initialiser uses its path.
  TempFolder temp;
  const std::filesystem::path book = temp.path() / "logs.xlsx";
  std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
};

TEST_F(WorkbookExportTest, FileNamesWithoutADotGetTheExtension) {
  EXPECT_EQ(WorkbookFileName("/a/logs"), "/a/logs.xlsx");
  EXPECT_EQ(WorkbookFileName("/a/logs.xls"), "/a/logs.xls");
  // A dot in a folder name does not count as an extension.
  EXPECT_EQ(WorkbookFileName("/a.b/logs"), "/a.b/logs.xlsx");
}

TEST_F(WorkbookExportTest, RoundTripsOneTwoAndEightChannels) {
  const std::vector<std::uint8_t> kinds = {KindTemperature, KindHumidity, KindDewPoint, KindLux, KindUv};
  for (std::size_t channels : {1u, 2u, 8u}) {
    Fill(channels, kinds);
    ASSERT_TRUE(ExportWorkbook(*state, book).ok());
    // A fresh state, so whatever it holds afterwards came from the workbook.
    auto back = std::make_unique<LoggerState>();
    // A folder each: an import never replaces the record of the one before.
    back->DataFolder = temp.folderText() + std::to_string(channels) + "/";
    const Result<ImportedWorkbook> imported = ImportWorkbook(*back, book);
    ASSERT_TRUE(imported.ok()) << imported.error();
    // The name is built from the serial number and the last reading's time without its seconds:
    // 20241231235959 gives 20241231_2359.
    EXPECT_EQ(imported->path.filename(), "0012345678_20241231_2359.trvd");
    EXPECT_EQ(back->OpenFilePath, imported->path.string());
    // The space in the logger name does not survive the import. The literal is split because A is
    // a hex digit and would join the escape before it.
    EXPECT_EQ(std::string(back->LoggerName.data()), "\xC0\xE4\xBF\xE2" "A");
    EXPECT_EQ(back->ChannelCount, channels);
    ASSERT_EQ(back->ReadingCount, 3);
    for (std::size_t r = 0; r < 3; ++r) {
      EXPECT_EQ(std::string(back->ReadingTimes[r].data(), 14), std::string(state->ReadingTimes[r].data(), 14));
    }
    for (std::size_t c = 0; c < channels; ++c) {
      SCOPED_TRACE("channel " + std::to_string(c) + " of " + std::to_string(channels));
      // The import sets one decimal for each channel, whatever precision the export used.
      EXPECT_EQ(back->Decimals[c], 1);
      EXPECT_EQ(back->ChannelShown[c], 1);
      EXPECT_EQ(back->UnitText[c], state->UnitText[c]);
      // With eight channels the names are expected back; with one or two, the kinds recognised
      // from the headers.
      if (channels == 8) {
        EXPECT_EQ(back->ChannelNames[c], state->ChannelNames[c]);
      } else {
        EXPECT_EQ(back->ChannelKinds[c], state->ChannelKinds[c]);
      }
      // Values come back as exported: rounded to the channel's decimals (1 for 1).
      const int decimals = static_cast<int>(c % 4);
      const double scale = std::pow(10.0, decimals);
      for (std::size_t r = 0; r < 3; ++r) {
        // Worked through for 24.456 at one decimal: times 10 is 244.56, rounded 245, divided again
        // 24.5.
        EXPECT_FLOAT_EQ(back->ReadingValues[r][c],
                        static_cast<float>(std::round(state->ReadingValues[r][c] * scale) / scale));
      }
    }
    std::filesystem::remove(imported->path);
  }
}

// An import lands beside the records already there, never over one, and
// owes nothing to the document in view but the data folder.
TEST_F(WorkbookExportTest, AnImportNeverReplacesARecordAndTakesNoIdentityFromTheView) {
  Fill(2, {KindTemperature, KindHumidity});
  ASSERT_TRUE(ExportWorkbook(*state, book).ok());
  // Exactly the name the import would pick first, so that it has to step aside.
  const std::filesystem::path download = temp.path() / "Logfiles" / "0012345678_20241231_2359.trvd";
  std::filesystem::create_directories(download.parent_path());
  std::ofstream(download) << "a download";

  // The view carries a device type and file metadata of another document; both must be gone after
  // the import.
  auto view = std::make_unique<LoggerState>();
  view->DataFolder = temp.folderText();
  view->DeviceTypeCode = 21;
  view->FileMetadata.emplace();
  view->FileMetadata->downloadedAt = "20240308075900";
  view->FileMetadata->deviceType = 21;
  // The download holds the plain name, so the first import gets -2. That file then exists too,
  // which pushes the second to -3.
  for (const char* expected : {"0012345678_20241231_2359-2.trvd", "0012345678_20241231_2359-3.trvd"}) {
    const Result<ImportedWorkbook> imported = ImportWorkbook(*view, book);
    ASSERT_TRUE(imported.ok()) << imported.error();
    EXPECT_EQ(imported->path.filename(), expected);
    EXPECT_EQ(view->OpenFilePath, imported->path.string());
    EXPECT_EQ(view->DeviceTypeCode, 0);
    EXPECT_FALSE(view->FileMetadata.has_value());
    EXPECT_EQ(std::string(view->SerialNumber.data(), 10), "0012345678");
  }
  std::stringstream kept;
  kept << std::ifstream(download).rdbuf();
  EXPECT_EQ(kept.str(), "a download");
}

// Python's own zip and XML modules, knowing nothing of our code, read the
// cells as they are stored.
TEST_F(WorkbookExportTest, TheSheetHoldsNumbersDatesAndTextsAsTypingWouldGive) {
  Fill(2, {KindTemperature, KindHumidity});
  // Replaces the 0 set by Fill, so 23.456 is stored as 23.46 with format 0.00.
  state->Decimals[0] = 2;
  ASSERT_TRUE(ExportWorkbook(*state, book).ok());
  const std::string script = R"(
import sys, zipfile, xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
sheet = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
styles = ET.fromstring(z.read('xl/styles.xml'))
codes = {f.get('numFmtId'): f.get('formatCode') for f in styles.iter('{%s}numFmt' % ns['m'])}
xfs = [x.get('numFmtId') for x in styles.find('m:cellXfs', ns)]
for c in sheet.iter('{%s}c' % ns['m']):
    t = c.get('t', 'n')
    if t == 'inlineStr':
        value = ''.join(x.text or '' for x in c.iter('{%s}t' % ns['m']))
    else:
        value = c.find('m:v', ns).text
    fmt = codes.get(xfs[int(c.get('s', 0))], xfs[int(c.get('s', 0))])
    print(c.get('r'), t, repr(value), fmt)
)";
  const std::string cells = RunPython(temp.path(), script, book);
  // Dates are day serials and times fractions of a day: 45296 is 2024-01-05, and 07:08:09 is 25689
  // / 86400 = 0.29732638... The trailing line break on some entries pins the end of the format,
  // since "0" alone would also match "0.0".
  for (const char* expected : {
           "A1 inlineStr 'Logger Name:'", "B1 inlineStr '冷库 A'", "B2 inlineStr '0012345678'", "B3 n '3' 0\n",
           "A4 inlineStr 'SN'", "D4 inlineStr '\\toC'", "E4 inlineStr '\\t%RH'", "A5 n '1' 0\n",
           "B5 n '45296' yyyy-mm-dd", "C5 n '0.2973263888888889' hh:mm:ss", "D5 n '23.46' 0.00\n", "E5 n '24.5' 0.0\n",
           "B7 n '45657' yyyy-mm-dd", "E7 n '44.5' 0.0\n"}) {
    EXPECT_NE(cells.find(expected), std::string::npos) << expected << " in\n" << cells;
  }
  // Each printed line starts with its cell reference, and two channels fill columns D and E, so a
  // line starting with F would be a column too many.
  EXPECT_EQ(cells.find("\nF"), std::string::npos) << "one column per channel only:\n" << cells;
}

TEST_F(WorkbookExportTest, OpenpyxlReadsTheWorkbookTheWayTheLayoutSays) {
  if (!OpenpyxlPresent()) GTEST_SKIP() << "python3-openpyxl is not installed";
  for (std::size_t channels : {1u, 8u}) {
    Fill(channels, {KindTemperature});
    ASSERT_TRUE(ExportWorkbook(*state, book).ok());
    const std::string script = R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(ws.dimensions)
print(ws['D5'].value, ws['D5'].number_format, ws['B5'].value, ws['C5'].value, ws['B3'].value)
print('rows', ws.sheet_format.defaultRowHeight, 'width', ws.column_dimensions['C'].width)
print(ws['A1'].alignment.horizontal, ws['D5'].alignment.vertical, ws['D5'].font.name, ws['D5'].font.sz)
)";
    const std::string out = RunPython(temp.path(), script, book);
    // Channel columns start at D, after number, date and time, so the eighth is K. Four heading
    // rows and three readings make 7 rows.
    const std::string lastColumn = channels == 1 ? "D" : "K";
    EXPECT_NE(out.find("A1:" + lastColumn + "7\n"), std::string::npos) << out;
    // Channel 0 has no decimals, so 23.456 is stored as 23.
    EXPECT_NE(out.find("23 0 2024-01-05 00:00:00 07:08:09 3\n"), std::string::npos) << out;
    // A width Excel shows as 14.25 is stored with the cell's padding added.
    EXPECT_NE(out.find("rows 21.0 width 15.0"), std::string::npos) << out;
    EXPECT_NE(out.find("center center 宋体 11"), std::string::npos) << out;
  }
}

TEST_F(WorkbookExportTest, AFailedExportLeavesTheOldFileWhole) {
  Fill(1, {KindTemperature});
  std::ofstream(book) << "old";
  // A log without readings cannot be exported, and the refusal must come before the existing file
  // is touched.
  state->ReadingCount = 0;
  EXPECT_FALSE(ExportWorkbook(*state, book).ok());
  const auto unwritable = temp.path() / "no-such-folder" / "logs.xlsx";
  state->ReadingCount = 3;
  const Result<void> result = ExportWorkbook(*state, unwritable);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error().find(unwritable.string()), std::string::npos) << result.error();
  std::stringstream text;
  text << std::ifstream(book).rdbuf();
  EXPECT_EQ(text.str(), "old");
  // The old workbook is the only entry left, so neither failure leaves a partial file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

}  // namespace
}  // namespace tarvin
