/*
 * Saves the logger's readings as an xlsx workbook through libxlsxwriter. ExportWorkbook checks the
 * counts, opens a temporary beside the work to come, then sets up formats and columns, writes the
 * header block and the readings, closes the book and commits the file. Write errors are not
 * handled one by one: the writer keeps the first, and it is looked at once after closing. The
 * library runs in its constant memory mode, so cells must be written row by row from the top.
 */
#include "core/export/WorkbookExport.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/export/ExcelSerialDate.h"
#include "core/export/LibraryMessages.h"
#include "core/export/WorkbookLayout.h"
#include "core/base/FileBytes.h"
#include "core/state/LoggerState.h"
#include "core/view/DataListCells.h"

namespace tarvin {
namespace {

// The sheet's look: every cell centred in rows of 21 points, columns at least
// 14.25 characters wide, in a font that shows Chinese channel names.
constexpr double RowHeight = 21.0;
constexpr double MinimumColumnWidth = 14.25;
constexpr const char* FontName = "宋体";
constexpr double FontSize = 11;

// The formats belong to the workbook, which frees them when it is closed.
struct Formats {
  lxw_format* text = nullptr;
  lxw_format* integer = nullptr;
  lxw_format* date = nullptr;
  lxw_format* time = nullptr;
  std::array<lxw_format*, 4> values{};  // by decimals 0..3
};

lxw_format* CentredFormat(lxw_workbook* book, const char* numberFormat) {
  lxw_format* format = workbook_add_format(book);
  format_set_font_name(format, FontName);
  format_set_font_size(format, FontSize);
  format_set_align(format, LXW_ALIGN_CENTER);
  format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
  // Without a number format the cell stays General, as texts need.
  if (numberFormat != nullptr) format_set_num_format(format, numberFormat);
  return format;
}

Formats MakeFormats(lxw_workbook* book) {
  Formats formats;
  formats.text = CentredFormat(book, nullptr);
  formats.integer = CentredFormat(book, "0");
  formats.date = CentredFormat(book, "yyyy-mm-dd");
  formats.time = CentredFormat(book, "hh:mm:ss");
  // The position is the number of decimals, so the order matters: values[2] must be 0.00.
  formats.values = {CentredFormat(book, "0"), CentredFormat(book, "0.0"), CentredFormat(book, "0.00"),
                    CentredFormat(book, "0.000")};
  return formats;
}

// Roughly the characters a text needs: CJK characters take two.
double TextWidth(std::string_view utf8) {
  // Counts by lead byte; continuation bytes (0x80 to 0xBF) add nothing. 温度A needs 2 + 2 + 2 + 1 =
  // 7. Other characters beyond ASCII, such as the degree sign, count as two as well.
  double width = 2;  // margin
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) width += 1;
    else if (byte >= 0xC0) width += 2;
  }
  return width;
}

// Collects the first error of a run of writes so each call stays one line.
class SheetWriter {
 public:
  SheetWriter(lxw_worksheet* sheet, const Formats& formats) : sheet_(sheet), formats_(formats) {}

  void Text(lxw_row_t row, lxw_col_t column, const std::string& text) {
    Check(worksheet_write_string(sheet_, row, column, text.c_str(), formats_.text));
  }
  void Number(lxw_row_t row, lxw_col_t column, double value, lxw_format* format) {
    Check(worksheet_write_number(sheet_, row, column, value, format));
  }
  // A date or time cell, or the text when the stamp holds no real date or time.
  void Moment(lxw_row_t row, lxw_col_t column, std::optional<double> serial, lxw_format* format,
              const std::string& text) {
    if (serial) Number(row, column, *serial, format);
    else Text(row, column, text);
  }
  // The number the exported text stands for, as typing that text would give.
  void Value(lxw_row_t row, lxw_col_t column, float value, int decimals) {
    // Going through the text avoids the float's tail: 23.4f widened directly is 23.3999996...,
    // while the text 23.4 parses to the double nearest 23.4. The decimals must be 0 to 3, as they
    // index the formats.
    ValueTextBuffer buffer;
    const std::string_view text = FormatValue(value, decimals, buffer);
    double number = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), number);
    // The value itself is tested because from_chars also accepts words such as inf and nan. Such
    // values are written as text.
    if (std::isfinite(value) && parsed.ec == std::errc{}) {
      Number(row, column, number, formats_.values[static_cast<std::size_t>(decimals)]);
    } else {
      Text(row, column, std::string(text));
    }
  }
  lxw_error Error() const { return error_; }

 private:
  void Check(lxw_error error) {
    // Later errors may only follow from the first, so they do not replace it.
    if (error_ == LXW_NO_ERROR) error_ = error;
  }
  lxw_worksheet* sheet_;
  const Formats& formats_;
  lxw_error error_ = LXW_NO_ERROR;
};

void SetColumns(lxw_worksheet* sheet, const LoggerState& state, const Formats& formats) {
  const std::size_t channels = state.ChannelCount;
  // The first two columns also carry the labels and logger details above the table, so they are
  // measured against those texts.
  std::vector<double> widths(FirstValueColumn + channels, MinimumColumnWidth);
  widths[0] = std::max({MinimumColumnWidth, TextWidth(LoggerNameLabel), TextWidth(SerialNumberLabel)});
  widths[1] = std::max({MinimumColumnWidth, TextWidth(ShownLoggerName(state)), TextWidth(ShownSerialNumber(state))});
  for (std::size_t c = 0; c < channels; ++c) {
    widths[FirstValueColumn + c] = std::max(MinimumColumnWidth, TextWidth(ChannelHeader(state, c)));
  }
  for (std::size_t column = 0; column < widths.size(); ++column) {
    const auto col = static_cast<lxw_col_t>(column);
    // The format given here applies to cells of the column that are never written, so they share
    // the look.
    worksheet_set_column(sheet, col, col, widths[column], formats.text);
  }
  // The last argument keeps unused rows visible.
  worksheet_set_default_row(sheet, RowHeight, LXW_FALSE);
}

void WriteHeader(SheetWriter& out, const LoggerState& state, const Formats& formats) {
  out.Text(0, 0, std::string(LoggerNameLabel));
  out.Text(0, 1, ShownLoggerName(state));
  out.Text(1, 0, std::string(SerialNumberLabel));
  out.Text(1, 1, ShownSerialNumber(state));
  out.Text(2, 0, std::string(LogsAmountLabel));
  out.Number(2, 1, state.ReadingCount, formats.integer);
  // HeaderRow counts from 1, as the spreadsheet does, while the library counts from 0.
  const lxw_row_t headerRow = HeaderRow - 1;
  for (lxw_col_t column = 0; column < FirstValueColumn; ++column) {
    out.Text(headerRow, column, std::string(FixedColumnHeaders[column]));
  }
  for (std::size_t c = 0; c < state.ChannelCount; ++c) {
    // The tab becomes part of the cell's text, so code that matches these headers must allow for
    // it. The column width is measured without it.
    out.Text(headerRow, static_cast<lxw_col_t>(FirstValueColumn + c), "\t" + ChannelHeader(state, c));
  }
}

void WriteReadings(SheetWriter& out, const LoggerState& state, const Formats& formats) {
  // Worked out once for each channel instead of for every reading. ExportWorkbook has already
  // checked that the channels fit this array.
  std::array<int, MaxChannels> decimals{};
  for (std::size_t c = 0; c < state.ChannelCount; ++c) decimals[c] = ExportedDecimals(state.Decimals[c]);
  const auto count = static_cast<std::size_t>(state.ReadingCount);
  for (std::size_t r = 0; r < count; ++r) {
    // Rows go out in rising order and each is finished before the next, because in constant memory
    // mode an earlier row can no longer be written to.
    const auto row = static_cast<lxw_row_t>(FirstReadingRow - 1 + r);
    const TimeStamp& stamp = state.ReadingTimes[r];
    out.Number(row, 0, static_cast<double>(r + 1), formats.integer);
    out.Moment(row, 1, SerialDateOf(stamp), formats.date, DateCell(stamp));
    out.Moment(row, 2, SerialTimeOf(stamp), formats.time, TimeCell(stamp));
    for (std::size_t c = 0; c < state.ChannelCount; ++c) {
      out.Value(row, static_cast<lxw_col_t>(FirstValueColumn + c), state.ReadingValues[r][c], decimals[c]);
    }
  }
}

}  // namespace

std::filesystem::path WorkbookFileName(const std::filesystem::path& chosen) {
  // Any dot in the last part counts as an ending: log becomes log.xlsx, but log.v2 stays as
  // chosen. Dots in folder names play no part.
  if (chosen.filename().string().find('.') != std::string::npos) return chosen;
  std::filesystem::path named = chosen;
  named += ".xlsx";
  return named;
}

Result<void> ExportWorkbook(const LoggerState& state, const std::filesystem::path& file) {
  // ReadingCount is tested for less than 1 before the cast, where a negative count would turn into
  // a huge one. The channel limit protects the fixed array in WriteReadings.
  if (state.ReadingCount < 1 || state.ChannelCount < 1 || state.ChannelCount > MaxChannels ||
      static_cast<std::size_t>(state.ReadingCount) > MaxReadings) {
    return Failure{"There are no readings to save."};
  }
  // Made first, so a folder that cannot take the workbook is found before any work.
  ReplacingFile out(file);
  if (!out.IsOpen()) return Failure{"Cannot write the workbook " + file.string() + ": " + out.Error().message() + "."};
  // The library's own error lines are kept: the message below says it all.
  LibraryMessages library;
  lxw_workbook_options options{};
  // Only the current row is held in memory, which keeps large exports small but fixes the order of
  // writes.
  options.constant_memory = LXW_TRUE;
  // The library writes the temporary by its name; the target is only renamed over at the end.
  lxw_workbook* book = workbook_new_opt(out.TemporaryPath().c_str(), &options);
  if (book == nullptr) return Failure{"Cannot create the workbook " + file.string() + "."};
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  const Formats formats = MakeFormats(book);
  SetColumns(sheet, state, formats);
  SheetWriter writer(sheet, formats);
  WriteHeader(writer, state, formats);
  WriteReadings(writer, state, formats);
  // Writes the file and frees the book with its sheet and formats, so it must run even after a
  // failed write, and none of them may be used below.
  const lxw_error closed = workbook_close(book);
  // A failed write came first and explains more than an error from closing, so it wins.
  const lxw_error error = writer.Error() != LXW_NO_ERROR ? writer.Error() : closed;
  if (error != LXW_NO_ERROR) {
    // The system's reason ("No space left on device") says more than the
    // library's guess at one.
    const std::string reason = library.SystemReason();
    return Failure{"Cannot write the workbook " + file.string() + ": " +
                   (reason.empty() ? std::string(lxw_strerror(error)) : reason + ".")};
  }
  // Reached only when every write and the close succeeded; the returns above leave the target file
  // unreplaced.
  if (!out.Commit()) return Failure{"Cannot write the workbook " + file.string() + ": " + out.Error().message()};
  return {};
}

}  // namespace tarvin
