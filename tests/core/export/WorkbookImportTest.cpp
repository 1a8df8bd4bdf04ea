/*
 * Feeds small hand-built workbooks to ReadWorkbookReadings and checks the logger state it fills or
 * the exact message it refuses them with. The layout is fixed: logger name, serial number and
 * count in rows 1 to 3, channel headers from column D of row 4, readings from row 5. Most tests
 * describe a sheet and let the fixture pack and read it, while those about damaged or oversized
 * packages change the parts of the zip themselves. One state serves all reads within a test, so
 * each successful read has to replace the result of the one before.
 */
#include "core/export/WorkbookImport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "core/export/SharedStrings.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "support/TempFolder.h"
#include "support/WorkbookFiles.h"

namespace tarvin {
namespace {

using testing::LayoutRows;
using testing::SheetParts;
using testing::TextRow;
using testing::WriteWorkbook;

// Built with an explicit length, so it does not rely on a terminator after the stamp.
std::string Stamp(const LoggerState& state, std::size_t row) {
  return std::string(state.ReadingTimes[row].data(), TimeStampLength);
}

class WorkbookImportTest : public ::testing::Test {
 protected:
  // Overwrites book each time, so a test can read several sheets in turn. The result carries a
  // note on success and the message on refusal.
  Result<std::string> Read(const SheetParts& sheet) {
    WriteWorkbook(book, sheet);
    return ReadWorkbookReadings(book, *state);
  }
  Result<std::string> ReadRows(const std::string& sheetData) { return Read({sheetData}); }

  TempFolder temp;
  const std::filesystem::path book = temp.path() / "book.xlsx";
  std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
};

TEST_F(WorkbookImportTest, ReadsTheLayoutFromTypedTexts) {
  const Result<std::string> result = ReadRows(LayoutRows(
      "2", {"\tTemp(oC)", "\t%RH"},
      {{"1", "2024/1/5", "7:08:09", "23.46", "45.1"}, {"2", "2024-01-05", "07:18:09", "-3", "+46"}}));
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(std::string(state->LoggerName.data()), "Walkincoldroom");
  EXPECT_EQ(std::string(state->SerialNumber.data(), 10), "TV00000042");
  EXPECT_EQ(state->ChannelCount, 2u);
  EXPECT_EQ(state->ReadingCount, 2);
  // Typed as 2024/1/5 and 7:08:09: both separators are accepted and single digits are padded with
  // zeros.
  EXPECT_EQ(Stamp(*state, 0), "20240105070809");
  EXPECT_EQ(Stamp(*state, 1), "20240105071809");
  EXPECT_FLOAT_EQ(state->ReadingValues[0][0], 23.46f);
  EXPECT_FLOAT_EQ(state->ReadingValues[1][0], -3.0f);
  // A leading plus sign is accepted as part of a number.
  EXPECT_FLOAT_EQ(state->ReadingValues[1][1], 46.0f);
  EXPECT_EQ(state->ChannelKinds[0], KindTemperature);
  EXPECT_EQ(state->ChannelKinds[1], KindHumidity);
  EXPECT_EQ(state->UnitText[1], "%RH");
  // One decimal is set although the cell had two; the stored value above keeps 23.46.
  EXPECT_EQ(state->Decimals[0], 1);
  EXPECT_EQ(state->Decimals[1], 1);
}

TEST_F(WorkbookImportTest, HeadersMapToKindsFirstMatchWinning) {
  struct Case {
    const char* header;
    std::uint8_t kind;
  };
  // "F and oC" shows the order of the matching: it names both units, and Celsius wins over
  // Fahrenheit. Spaces inside a unit do not matter, as "uw / cm2" shows, and an unknown unit such
  // as kPa becomes KindUser1.
  const Case cases[] = {
      {"\tTemp(F)", KindFahrenheit},     {"\tF and oC", KindTemperature}, {"\t\xE2\x84\x83", KindTemperature},
      {"\tDew DP", KindDewPoint},        {"\tLux", KindLux},             {"\tuw / cm2", KindUv},
      {"\t\xC2\xB0" "F", KindFahrenheit}, {"\tkPa", KindUser1},
  };
  for (const Case& c : cases) {
    const Result<std::string> result = ReadRows(LayoutRows("1", {c.header}, {{"1", "2024-01-05", "00:00:00", "1"}}));
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(state->ChannelKinds[0], c.kind) << c.header;
  }
  // A header the table does not know keeps its own text as the unit.
  EXPECT_EQ(state->UnitText[0], "kPa");
}

TEST_F(WorkbookImportTest, TheCountInB3IsCappedAtTheRowsPresent) {
  // B3 claims 9 readings but two rows follow, so the count becomes 2.
  const auto rows = LayoutRows("9", {"\toC"}, {{"1", "2024-01-05", "00:00:00", "1"}, {"2", "2024-01-05", "00:01:00", "2"}});
  ASSERT_TRUE(ReadRows(rows).ok());
  EXPECT_EQ(state->ReadingCount, 2);
  // and rows past the count are left out
  ASSERT_TRUE(ReadRows(LayoutRows("1", {"\toC"}, {{"1", "2024-01-05", "00:00:00", "1"}, {"x", "bad", "bad", "x"}})).ok());
  // The second row would be refused if it were parsed, so this success also shows that reading
  // stops at the count.
  EXPECT_EQ(state->ReadingCount, 1);
}

TEST_F(WorkbookImportTest, ReadsEveryKindOfCell) {
  SheetParts sheet;
  // Shared strings with a rich run, a phonetic run and an escaped tab.
  sheet.sharedStrings = "<si><t>Serial Number:</t></si><si><r><t>TV0000</t></r><r><t>0043</t></r><rPh><t>x</t></rPh></si>"
                        "<si><t>_x0009_oC</t></si>";
  // Custom format ids have no fixed meaning, so whether 164 is a date and 165 a time must come
  // from their format codes, past the locale tag and the quoted characters.
  sheet.numFmts = "<numFmt numFmtId=\"164\" formatCode=\"[$-409]dd/mm/yyyy;@\"/>"
                  "<numFmt numFmtId=\"165\" formatCode=\"h:mm:ss\\ AM/PM\"/>";
  // 0 General, 1 built-in date 14, 2 custom day-first date, 3 time, 4 two decimals, 5 custom time
  sheet.cellXfs = "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"21\"/>"
                  "<xf numFmtId=\"2\"/><xf numFmtId=\"165\"/>";
  // A cell's s attribute is a zero-based index into cellXfs, and with t="s" its value is an index
  // into the shared strings. B2 therefore takes string 1, whose two rich runs join to TV00000043
  // while the phonetic run is left out. B3 and D5 hold formulas, of which the stored results
  // count.
  sheet.sheetData =
      TextRow(1, {"Logger Name:", "L"}) +
      "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"B2\" t=\"s\"><v>1</v></c></row>"
      "<row r=\"3\"><c r=\"B3\" t=\"str\"><f>1+2</f><v>3</v></c></row>" +
      "<row r=\"4\"><c r=\"D4\" t=\"s\"><v>2</v></c></row>"
      "<row r=\"5\"><c r=\"B5\" s=\"1\"><v>45296</v></c><c r=\"C5\" s=\"3\"><v>0.297326388888889</v></c>"
      "<c r=\"D5\" s=\"4\"><f>SUM(1,2)</f><v>23.456</v></c></row>"
      "<row r=\"6\"><c r=\"B6\" s=\"2\"><v>45297.5</v></c><c r=\"C6\" s=\"5\"><v>0.5</v></c><c r=\"D6\" t=\"b\"><v>1</v></c></row>"
      "<row r=\"7\"><c r=\"B7\" t=\"d\"><v>2024-01-07T10:11:12</v></c><c r=\"C7\" s=\"3\"><v>0.99997</v></c>"
      "<c r=\"D7\"><v>1E-3</v></c></row>";
  const Result<std::string> result = Read(sheet);
  // Row 6 holds TRUE where a number belongs.
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.error(), "Row 6: the value 'TRUE' in cell D6 is not a number.");

  // Turns the workbook's only boolean cell into a number. Old and new text are both 5 characters
  // long, and the value 1 stays.
  sheet.sheetData.replace(sheet.sheetData.find("t=\"b\""), 5, "t=\"n\"");
  const Result<std::string> fixed = Read(sheet);
  ASSERT_TRUE(fixed.ok()) << fixed.error();
  EXPECT_EQ(std::string(state->SerialNumber.data(), 10), "TV00000043");
  EXPECT_EQ(state->ChannelKinds[0], KindTemperature);
  ASSERT_EQ(state->ReadingCount, 3);
  EXPECT_EQ(Stamp(*state, 0), "20240105070809");
  // 45297.5 in B6 gives only the day, 2024-01-06; its half day is dropped, and 12:00:00 comes from
  // the 0.5 in C6.
  EXPECT_EQ(Stamp(*state, 1), "20240106120000");  // day-first display, read year first
  // 0.99997 of a day is 86397.4 seconds, which gives 23:59:57. The 10:11:12 inside the date cell
  // B7 is ignored, since the time comes from column C.
  EXPECT_EQ(Stamp(*state, 2), "20240107235957");  // rounded to the second
  EXPECT_FLOAT_EQ(state->ReadingValues[0][0], 23.46f);  // shown with two decimals
  EXPECT_FLOAT_EQ(state->ReadingValues[1][0], 1.0f);
  // A cell without a number style is not rounded, so 1E-3 keeps its value.
  EXPECT_FLOAT_EQ(state->ReadingValues[2][0], 0.001f);
}

TEST_F(WorkbookImportTest, SerialDatesFollowTheLeapYearRuleOf1900AndThe1904System) {
  auto sheetWithDate = [](const char* serial, bool date1904) {
    SheetParts sheet;
    sheet.cellXfs = "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>";
    sheet.date1904 = date1904;
    // Only the heading rows; row 5 is added by hand because its date must be a styled number, not
    // a text.
    std::string rows = LayoutRows("1", {"\toC"}, {});
    sheet.sheetData = rows + "<row r=\"5\"><c r=\"B5\" s=\"1\"><v>" + serial +
                      "</v></c><c r=\"C5\" t=\"inlineStr\"><is><t>0:00:00</t></is></c><c r=\"D5\"><v>1</v></c></row>";
    return sheet;
  };
  struct Case {
    const char* serial;
    bool date1904;
    const char* stamp;  // nullptr: refused
  };
  // Serial 60 stands for 29 February 1900, a day that never existed, so it is refused; 59 is 28
  // February and 61 is 1 March. The 1904 system counts from 0 at 1 January 1904 and lies 1462 days
  // behind: 45296 - 1462 = 43834 is the same 5 January 2024.
  const Case cases[] = {
      {"1", false, "19000101000000"},  {"59", false, "19000228000000"}, {"60", false, nullptr},
      {"61", false, "19000301000000"}, {"45296", false, "20240105000000"}, {"0", true, "19040101000000"},
      {"43834", true, "20240105000000"}, {"-1", false, nullptr},
  };
  for (const Case& c : cases) {
    const Result<std::string> result = Read(sheetWithDate(c.serial, c.date1904));
    if (c.stamp == nullptr) {
      EXPECT_FALSE(result.ok()) << c.serial;
      EXPECT_NE(result.error().find("Row 5: the date"), std::string::npos) << result.error();
    } else {
      ASSERT_TRUE(result.ok()) << c.serial << ": " << result.error();
      EXPECT_EQ(Stamp(*state, 0), c.stamp) << c.serial;
    }
  }
}

TEST_F(WorkbookImportTest, BadSheetsAreRefusedNamingWhatIsWrong) {
  const std::vector<std::vector<std::string>> good = {{"1", "2024-01-05", "07:08:09", "1.5"}};
  // Puts the row under test after a good one and sets the count to 2, so it is sheet row 6 and is
  // certain to be read.
  auto withRow = [](std::vector<std::string> row) {
    return LayoutRows("2", {"\toC"}, {{"1", "2024-01-05", "07:08:09", "1.5"}, row});
  };
  struct Case {
    std::string rows;
    std::string message;
  };
  // Each case has one fault and the whole message is compared, down to the row or cell it names.
  // Some limits are less obvious: 1e39 is a valid number but too large for a float, and a gap at
  // row 6 is an error only because the count of 2 reaches it.
  const Case cases[] = {
      {"", "The sheet is empty."},
      {TextRow(1, {"Logger Name:", "x"}) + TextRow(2, {"Serial Number:", "TV00000042"}),
       "The sheet has fewer than four rows: it holds no readings."},
      {LayoutRows("1", {}, good), "Row 4 holds no channel headers."},
      {LayoutRows("1", {"a", "b", "c", "d", "e", "f", "g", "h", "i"}, good),
       "Row 4 holds 9 channel headers; at most 8 can be imported."},
      {LayoutRows("x", {"\toC"}, good), "Cell B3: 'x' is not a count of readings."},
      {LayoutRows("0", {"\toC"}, good), "The workbook holds no readings."},
      {LayoutRows("1", {"\toC"}, {}), "The workbook holds no readings."},
      {LayoutRows("1", {"\toC"}, good, "TV0001"), "Cell B2: the serial number 'TV0001' is shorter than 9 characters."},
      {withRow({"2", "2024-01-05", "25:61:00", "1"}), "Row 6: the time '25:61:00' is not a time."},
      {withRow({"2", "2024-02-30", "00:00:00", "1"}), "Row 6: the date '2024-02-30' is not a date."},
      {withRow({"2", "05.01.2024", "00:00:00", "1"}), "Row 6: the date '05.01.2024' is not a date."},
      {withRow({"2", "2024-01-05", "00:00:00", "12a"}), "Row 6: the value '12a' in cell D6 is not a number."},
      {withRow({"2", "2024-01-05", "00:00:00", "1e39"}), "Row 6: the value '1e39' in cell D6 is not a number."},
      {withRow({"2", "2024-01-05", "00:00:00", ""}), "Row 6: cell D6 holds no value."},
      {LayoutRows("2", {"\toC"}, good) + TextRow(7, {"3", "2024-01-05", "00:00:00", "1"}), "Row 6 holds no reading."},
      {LayoutRows("1", {"\toC"}, good) + "<row r=\"3\"/>", "The sheet is damaged: row 3 comes after row 5."},
      {LayoutRows("1", {"\toC"}, good) + "<row r=\"6\"><c r=\"A6\" t=\"s\"><v>7</v></c></row>",
       "The sheet is damaged: cell A6 refers to a shared text the workbook lacks."},
      {LayoutRows("1", {"\toC"}, good) + "<row r=\"6\"><c r=\"A6\"><v>abc</v></c></row>",
       "The sheet is damaged: cell A6 holds 'abc' as a number."},
      {LayoutRows("1", {"\toC"}, good) + "<row r=\"6\"><c r=\"A6\"><v>&bogus;</v></c></row>",
       "The workbook is damaged: xl/worksheets/sheet1.xml holds an unknown entity."},
      {LayoutRows("1", {"\toC"}, good) + "<row r=\"6\">", "The workbook is damaged: xl/worksheets/sheet1.xml ends early."},
      {"<c r=\"A1\"><v>1</v></c>" + LayoutRows("1", {"\toC"}, good), "The sheet is damaged: it holds a cell outside any row."},
      // A cell end without its start is not XML; a row opened inside a cell, and the cell's end after
      // it, must not write before the row's first column.
      {TextRow(1, {"Logger Name:"}) + "<row r=\"2\"><x/></c></row>" + LayoutRows("1", {"\toC"}, good),
       "The workbook is damaged: xl/worksheets/sheet1.xml ends early."},
      {"<row r=\"1\"><c r=\"B1\" t=\"str\"><row r=\"2\"><v>x</v></row></c></row>" + LayoutRows("1", {"\toC"}, good),
       "The sheet is damaged: row 1 comes after row 2."},
  };
  for (const Case& c : cases) {
    // Gives each case the same leftover counts to start from, and not whatever the case before it
    // left.
    state->ChannelCount = 5;
    state->ReadingCount = 77;
    const Result<std::string> result = ReadRows(c.rows);
    EXPECT_FALSE(result.ok()) << c.message;
    EXPECT_EQ(result.error(), c.message);
  }
}

TEST_F(WorkbookImportTest, FilesThatAreNotWorkbooksAreRefused) {
  const std::filesystem::path text = temp.path() / "text.xlsx";
  std::ofstream(text) << "SN,DATE,TIME\r\n";
  EXPECT_NE(ReadWorkbookReadings(text, *state).error().find("is not an Excel workbook"), std::string::npos);
  EXPECT_NE(ReadWorkbookReadings(temp.path() / "missing.xlsx", *state).error().find("Cannot open"), std::string::npos);

  // A sound zip archive without the workbook part, so the refusal comes from its content and not
  // from its container.
  testing::WriteZip(book, {{"hello.txt", "hi"}});
  EXPECT_EQ(ReadWorkbookReadings(book, *state).error(), "The file is not an Excel workbook: it holds no xl/workbook.xml.");

  auto parts = testing::MinimalWorkbookParts({LayoutRows("1", {"\toC"}, {{"1", "2024-01-05", "00:00:00", "1"}})});
  // Relies on the order of MinimalWorkbookParts, where index 1 is the workbook part. Its sheet
  // list is empty.
  parts[1].second = "<?xml version=\"1.0\"?><workbook><sheets/></workbook>";
  testing::WriteZip(book, parts);
  EXPECT_EQ(ReadWorkbookReadings(book, *state).error(), "The workbook has no sheet.");

  // A whole workbook cut short.
  parts = testing::MinimalWorkbookParts({LayoutRows("1", {"\toC"}, {{"1", "2024-01-05", "00:00:00", "1"}})});
  testing::WriteZip(book, parts);
  // A zip keeps its directory at the end, so the front half alone cannot be opened as an archive.
  std::filesystem::resize_file(book, std::filesystem::file_size(book) / 2);
  EXPECT_NE(ReadWorkbookReadings(book, *state).error().find("is not an Excel workbook"), std::string::npos);
}

TEST_F(WorkbookImportTest, PartsThatExpandTooFarAreRefused) {
  // Two MiB of spaces packs into a few kilobytes: far past 200 to 1.
  std::string rows = LayoutRows("1", {"\toC"}, {{"1", "2024-01-05", "00:00:00", "1"}});
  // Spaces after the last row are harmless XML, so only the expansion limit can refuse this sheet.
  rows += std::string(2u << 20, ' ');
  const Result<std::string> result = ReadRows(rows);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error().find("The workbook is refused: xl/worksheets/sheet1.xml expands beyond"), std::string::npos)
      << result.error();
}

TEST_F(WorkbookImportTest, SharedTextTablesPastTheirCapsAreRefused) {
  const std::string refused = "The workbook is refused: xl/sharedStrings.xml holds more than " +
                              std::to_string(MaxSharedStrings) + " shared texts or " +
                              std::to_string(MaxSharedStringBytes >> 20) + " MiB of them.";
  const std::string longText = "<si><t>" + std::string(1u << 20, 'x') + "</t></si>";
  std::string manyEmpty;
  // "<si/>" is 5 characters, repeated once more than the cap allows.
  manyEmpty.reserve(5 * (MaxSharedStrings + 1));
  for (std::size_t i = 0; i <= MaxSharedStrings; ++i) manyEmpty += "<si/>";
  std::string manyLong;
  // The loop includes its upper bound, so the texts of 1 MiB each add up to one MiB more than the
  // cap.
  for (std::size_t i = 0; i <= MaxSharedStringBytes >> 20; ++i) manyLong += longText;
  // Either cap alone must trigger the refusal: the first table has too many texts but no bytes in
  // them, the second few texts but too many bytes.
  for (const std::string* table : {&manyEmpty, &manyLong}) {
    SheetParts sheet{LayoutRows("1", {"\toC"}, {{"1", "2024-01-05", "00:00:00", "1"}})};
    sheet.sharedStrings = *table;
    testing::WriteZip(book, testing::MinimalWorkbookParts(sheet), true);
    EXPECT_EQ(ReadWorkbookReadings(book, *state).error(), refused);
  }
}

TEST_F(WorkbookImportTest, DocumentTypeDeclarationsAreRefused) {
  auto parts = testing::MinimalWorkbookParts({LayoutRows("1", {"\toC"}, {{"1", "2024-01-05", "00:00:00", "1"}})});
  // Index 4 is the sheet part. The entity is declared properly and expands to just four letters,
  // so the declaration itself is what gets refused, not the size or an unknown name.
  parts[4].second = "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaa\">]><worksheet><sheetData>" +
                    LayoutRows("1", {"\t&a;"}, {{"1", "2024-01-05", "00:00:00", "1"}}) + "</sheetData></worksheet>";
  testing::WriteZip(book, parts);
  EXPECT_EQ(ReadWorkbookReadings(book, *state).error(),
            "The workbook is refused: xl/worksheets/sheet1.xml carries a document type declaration.");
}

TEST_F(WorkbookImportTest, MoreThanTheTableHoldsIsCutWithANote) {
  SheetParts sheet;
  sheet.sharedStrings = "<si><t>2024-01-05</t></si><si><t>00:00:00</t></si>";
  // The count is above both the rows present and the table's limit, so it cannot be what stops the
  // import.
  sheet.sheetData = LayoutRows("200000", {"\toC"}, {});
  for (int r = 0; r < static_cast<int>(MaxReadings) + 3; ++r) {
    // Only the first cell of a row has a reference. The row takes the number after the previous
    // one, and the two other cells take the columns after B, so they land in C and D. Date and
    // time are shared texts, which keeps this very long sheet small.
    sheet.sheetData += "<row><c r=\"B" + std::to_string(5 + r) + "\" t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c><v>" +
                       std::to_string(r) + "</v></c></row>";
  }
  const Result<std::string> result = Read(sheet);
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(state->ReadingCount, static_cast<std::int32_t>(MaxReadings));
  // The last row kept is index 139999 and holds its own index, so the cut falls at the end and no
  // row was skipped. A float holds whole numbers of this size exactly.
  EXPECT_FLOAT_EQ(state->ReadingValues[MaxReadings - 1][0], static_cast<float>(MaxReadings - 1));
  // Cutting is not a failure: the result is ok and its value carries the note.
  EXPECT_EQ(result.value(), "The workbook holds more than 140000 readings: only the first 140000 were imported.");
}

}  // namespace
}  // namespace tarvin
