/*
 * Turns a workbook into readings, saves them as a new record file and loads that file into the
 * state in view. ReadWorkbookReadings finds the workbook's parts and streams the sheet through
 * ReadingsFromRows::Row, which sends rows 1 to 4 to the checks for name, serial number, count and
 * headers, and later rows to Reading. The order matters: the count bounds the readings, and the
 * headers fix how many value columns each one has. Finish comes last, since it alone sets
 * ReadingCount and hands back the error or the notes. ImportWorkbook fills a LoggerState of its
 * own and touches the one in view only after the save.
 */
#include "core/export/WorkbookImport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "core/export/ReadingTimeText.h"
#include "core/export/SharedStrings.h"
#include "core/export/SheetReader.h"
#include "core/export/WorkbookArchive.h"
#include "core/export/WorkbookLayout.h"
#include "core/export/WorkbookParts.h"
#include "core/records/RecordFileReader.h"
#include "core/records/RecordLayout.h"
#include "core/records/RecordFileNames.h"
#include "core/records/SaveReadings.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "core/base/Cp936.h"
#include "core/view/RecomputeGraphStatistics.h"

namespace tarvin {
namespace {

constexpr int ColumnLimit = FirstValueColumn + static_cast<int>(MaxChannels);
constexpr std::size_t MinimumSerialLength = 9;

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string WithoutSpaces(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

// At most `size` code page 936 bytes, never ending in half a character.
std::string CutCp936(std::string text, std::size_t size) {
  if (text.size() <= size) return text;
  std::size_t end = 0;
  while (end < size) {
    const std::size_t width = static_cast<unsigned char>(text[end]) >= 0x81 ? 2 : 1;
    // With a size of 5 and three two-byte characters, `end` goes 2, 4 and stops, as 4 + 2 is over
    // 5; four bytes are kept.
    if (end + width > size) break;
    end += width;
  }
  text.resize(end);
  return text;
}

// Writes `value` only on success. from_chars ignores the locale but takes no leading '+', so that
// sign is dropped first. The whole text has to be used up: "12.5" passes, "12.5 C" and "12,5" do
// not.
bool ParseValue(std::string_view text, float& value) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double number = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size()) return false;
  // Refuses "nan", "inf" and numbers such as 1e39 that fit a double but not a float; the cast
  // below is undefined for a value out of range.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return false;
  value = static_cast<float>(number);
  return true;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Takes the sheet's rows as they stream past and fills the readings, so the
// sheet never sits in memory whole.
class ReadingsFromRows {
 public:
  explicit ReadingsFromRows(LoggerState& into) : into_(into) {}

  // False stops the sheet: an error, or every reading wanted has been read.
  bool Row(const SheetRow& row) {
    // Rows the sheet leaves out are made up for here. One of the top four is handled as a row of
    // empty cells, so without row 1 the name is blank, while without row 2 the serial number is
    // refused as too short.
    for (; next_ < row.number; ++next_) {
      if (next_ >= FirstReadingRow) return MissingReading(next_);
      if (!TopRow(next_, nullptr)) return false;
    }
    ++next_;
    return row.number < FirstReadingRow ? TopRow(row.number, &row) : Reading(row);
  }

  Result<std::string> Finish() {
    if (!error_.empty()) return Failure{error_};
    // `next_` is one past the last row dealt with: 1 means no row came at all, and 4 or less means
    // the header row was never reached.
    if (next_ == 1) return Failure{"The sheet is empty."};
    if (next_ <= HeaderRow) return Failure{"The sheet has fewer than four rows: it holds no readings."};
    if (readings_ == 0) return Failure{"The workbook holds no readings."};
    into_.ReadingCount = static_cast<std::int32_t>(readings_);
    return notes_;
  }

 private:
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // A null row gives empty text, so a row left out of the sheet meets the same checks as one with
  // blank cells. `column` counts from 0, so 1 is column B.
  static std::string_view Cell(const SheetRow* row, int column) {
    return row == nullptr ? std::string_view{} : std::string_view(row->cells[static_cast<std::size_t>(column)]);
  }

  bool TopRow(int number, const SheetRow* row) {
    switch (number) {
      case 1: return Name(Cell(row, 1));
      case 2: return Serial(Cell(row, 1));
      case 3: return Count(Cell(row, 1));
      default: return Headers(row);
    }
  }

  bool Name(std::string_view text) {
    // The cut is made after the conversion because the limit is in code page 936 bytes. The copy
    // below has no bound of its own, so LoggerName must hold at least RecordNameSize bytes.
    const std::string name = CutCp936(Utf8ToCp936(WithoutSpaces(text)), RecordNameSize);
    into_.LoggerName.fill('\0');
    std::copy(name.begin(), name.end(), into_.LoggerName.begin());
    return true;
  }

  bool Serial(std::string_view text) {
    const std::string serial = Utf8ToCp936(Trimmed(text));
    // Length is counted in code page 936 bytes after trimming, so a two-byte character counts as
    // two. A serial number longer than its field is cut by the copy below rather than refused.
    if (serial.size() < MinimumSerialLength) {
      return Fail("Cell B2: the serial number " + Quoted(text) + " is shorter than " +
                  std::to_string(MinimumSerialLength) + " characters.");
    }
    into_.SerialNumber.fill('\0');
    std::copy_n(serial.begin(), std::min(serial.size(), into_.SerialNumber.size()), into_.SerialNumber.begin());
    return true;
  }

  // Accepts a plain whole number only: "12.0" fails because from_chars stops at the '.'. A count
  // of 0 passes here; the first reading row then ends the sheet, and Finish reports that there are
  // no readings.
  bool Count(std::string_view text) {
    const std::string_view digits = Trimmed(text);
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), wanted_);
    if (digits.empty() || result.ec != std::errc{} || result.ptr != digits.data() + digits.size() || wanted_ < 0) {
      return Fail("Cell B3: " + Quoted(text) + " is not a count of readings.");
    }
    return true;
  }

  bool Headers(const SheetRow* row) {
    // `usedColumns` includes the three fixed columns, so 5 used columns make 2 channels. A missing
    // row, or one with fixed columns alone, gives less than 1.
    const int channels = row == nullptr ? 0 : row->usedColumns - FirstValueColumn;
    if (channels < 1) return Fail("Row 4 holds no channel headers.");
    if (channels > static_cast<int>(MaxChannels)) {
      return Fail("Row 4 holds " + std::to_string(channels) + " channel headers; at most " +
                  std::to_string(MaxChannels) + " can be imported.");
    }
    channels_ = static_cast<std::size_t>(channels);
    into_.ChannelCount = static_cast<std::uint32_t>(channels);
    // ChannelCount has to be set before this call, which decides from it and the device type
    // whether headers carry names.
    const bool named = StoresChannelNames(into_.ChannelCount, into_.DeviceTypeCode);
    // Runs over every possible channel, so names and shown flags left from before are cleared past
    // the last one in use; the kinds, units and decimals there are left alone.
    for (std::size_t c = 0; c < MaxChannels; ++c) {
      into_.ChannelNames[c].clear();
      into_.ChannelShown[c] = c < channels_ ? 1 : 0;
      if (c >= channels_) continue;
      const std::string header = Utf8ToCp936(WithoutSpaces(Trimmed(Cell(row, FirstValueColumn + static_cast<int>(c)))));
      // A named header is split at its last '-', so "Room-1-%RH" gives the name "Room-1" and the
      // unit "%RH". Without a dash the whole header serves as both.
      const std::size_t dash = named ? header.rfind('-') : std::string::npos;
      const std::string unit = dash == std::string::npos ? header : header.substr(dash + 1);
      if (named) into_.ChannelNames[c] = header.substr(0, dash == std::string::npos ? header.size() : dash);
      const std::uint8_t kind = KindFromUnitText(unit);
      into_.ChannelKinds[c] = kind;
      SetChannelUnits(into_, kind, c);
      // Comes after SetChannelUnits so that, for this kind, the header's own text is what stays as
      // the unit.
      if (kind == KindUser1) {
        into_.UnitText[c] = unit;
        into_.UnitLabel[c] = unit;
      }
      into_.Decimals[c] = 1;
    }
    return true;
  }

  bool MissingReading(int number) {
    // A gap is an error only inside the count asked for. With a count of 5, a missing row 10 would
    // be reading 6, so the sheet just ends there; with a count of 8 it is refused.
    if (number - HeaderRow > wanted_) return false;
    return Fail("Row " + std::to_string(number) + " holds no reading.");
  }

  // Column A is not read: a reading's place comes from its row number, row 5 being reading 1. As
  // gaps are refused, `index` is one more than `readings_`.
  bool Reading(const SheetRow& row) {
    const std::int64_t index = row.number - HeaderRow;  // from 1
    if (index > wanted_) return false;
    // Keeps the writes below within MaxReadings. The rows read so far stand, and the note tells
    // the user of the cut.
    if (static_cast<std::size_t>(index) > MaxReadings) {
      notes_ = "The workbook holds more than " + std::to_string(MaxReadings) + " readings: only the first " +
               std::to_string(MaxReadings) + " were imported.";
      return false;
    }
    const std::string rowName = "Row " + std::to_string(row.number);
    const std::size_t r = readings_;
    switch (ParseReadingTime(row.cells[1], row.cells[2], into_.ReadingTimes[r])) {
      case ReadingTimeError::Date: return Fail(rowName + ": the date " + Quoted(row.cells[1]) + " is not a date.");
      case ReadingTimeError::Time: return Fail(rowName + ": the time " + Quoted(row.cells[2]) + " is not a time.");
      case ReadingTimeError::None: break;
    }
    for (std::size_t c = 0; c < channels_; ++c) {
      const int column = FirstValueColumn + static_cast<int>(c);
      const std::string& text = row.cells[static_cast<std::size_t>(column)];
      if (!ParseValue(text, into_.ReadingValues[r][c])) {
        const std::string cell = CellName(column, row.number);
        return Fail(text.empty() ? rowName + ": cell " + cell + " holds no value."
                                 : rowName + ": the value " + Quoted(text) + " in cell " + cell + " is not a number.");
      }
    }
    // Counted only once the time and every channel are converted, so a refused row is never part
    // of the total.
    ++readings_;
    return true;
  }

  LoggerState& into_;
  // Number of the next row expected, counted from 1 as the spreadsheet does.
  int next_ = 1;
  std::int64_t wanted_ = 0;
  std::size_t channels_ = 0;
  std::size_t readings_ = 0;
  // Row returns false both for an error and for a planned end; this text, empty unless something
  // is wrong, is how Finish tells them apart.
  std::string error_;
  std::string notes_;
};

}  // namespace

Result<std::string> ReadWorkbookReadings(const std::filesystem::path& book, LoggerState& into) {
  const Result<std::unique_ptr<WorkbookArchive>> archive = WorkbookArchive::Open(book);
  if (!archive) return Failure{archive.error()};
  const Result<WorkbookParts> parts = ReadWorkbookParts(*archive.value());
  if (!parts) return Failure{parts.error()};
  std::vector<std::string> shared;
  if (!parts->sharedStrings.empty()) {
    Result<std::vector<std::string>> read = ReadSharedStrings(*archive.value(), parts->sharedStrings);
    if (!read) return Failure{read.error()};
    shared = std::move(read.value());
  }
  ReadingsFromRows readings(into);
  const Result<void> sheet = ReadFirstSheet(*archive.value(), parts.value(), shared, ColumnLimit,
                                            [&readings](const SheetRow& row) { return readings.Row(row); });
  if (!sheet) return Failure{sheet.error()};
  // A row's own error message is held in `readings` and comes out here.
  return readings.Finish();
}

Result<ImportedWorkbook> ImportWorkbook(LoggerState& state, const std::filesystem::path& book) {
  // Only the user's options come from the state in view: who took the
  // readings and when is the workbook's to say, never the open document's.
  const auto imported = std::make_unique<LoggerState>();
  // Copies the Options base alone; everything else in the new state keeps its defaults.
  static_cast<Options&>(*imported) = state;
  const Result<std::string> read = ReadWorkbookReadings(book, *imported);
  if (!read) return Failure{read.error()};
  RecomputeGraphStatistics(*imported);
  // The workbook may have been made from a record in this folder; that
  // record keeps its metadata, so it is never replaced.
  const Result<std::filesystem::path> saved = SaveReadingsAsNew(*imported);
  if (!saved) return Failure{saved.error()};
  std::string notes = read.value();
  if (const std::string standard = StandardRecordName(*imported); saved->filename() != standard) {
    if (!notes.empty()) notes += '\n';
    notes += "A record named " + standard + " is there already; the readings were saved as " +
             saved->filename().string() + ".";
  }

  // The reader is given its path through `state`, so path and title change before the load and are
  // put back if it fails. The view is filled from the saved file, not from `*imported`.
  const std::string previousPath = state.OpenFilePath;
  const std::string previousTitle = state.OpenFileTitle;
  state.OpenFilePath = saved->string();
  state.OpenFileTitle = imported->OpenFileTitle;
  const Result<LoadedRecord> loaded = RecordFileReader(state, false);
  if (!loaded) {
    state.OpenFilePath = previousPath;
    state.OpenFileTitle = previousTitle;
    return Failure{loaded.error()};
  }
  return ImportedWorkbook{saved.value(), notes};
}

}  // namespace tarvin
