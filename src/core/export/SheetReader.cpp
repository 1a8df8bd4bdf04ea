/*
 * Streams the first sheet of a workbook and hands its rows to a callback as display text.
 * SheetParser follows the XML events: a row start resets the row, a cell start records position,
 * type and style, text events fill a buffer, and the cell's end turns that buffer into text. The
 * row's end calls the handler, which can stop the reading. Just one row is held at a time, and
 * rows and cells must come in ascending order, or the sheet is reported as damaged.
 */
#include "core/export/SheetReader.h"

#include <charconv>
#include <memory>

#include "core/export/NumberFormat.h"
#include "core/export/SharedStrings.h"
#include "core/export/WorkbookArchive.h"
#include "core/export/WorkbookParts.h"
#include "core/export/XmlPullParser.h"

namespace tarvin {
namespace {

constexpr int MaxSheetRows = 1048576;
constexpr int MaxSheetColumns = 16384;

// The column of a reference such as "D12", or -1.
int ColumnOf(std::string_view reference) {
  // Letters work as digits in base 26 without a zero: "AB7" gives 1 * 26 + 2 = 28, so column 27
  // from 0. The limit of three letters also keeps the sum from overflowing, and XFD, column 16384,
  // is the last one accepted.
  int column = 0;
  std::size_t letters = 0;
  while (letters < reference.size() && reference[letters] >= 'A' && reference[letters] <= 'Z') {
    column = column * 26 + (reference[letters] - 'A' + 1);
    if (++letters > 3) return -1;
  }
  return letters == 0 || column > MaxSheetColumns ? -1 : column - 1;
}

template <typename Number>
bool ParseWhole(std::string_view text, Number& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up, so empty text, "12a" or a leading space fails.
  return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

// Which buffer the next text event is added to.
enum class Capture { None, Value, InlineText };

// Keeps references to the arguments of its constructor, so they must outlive it. An instance
// serves one Run, since the row number and the stop flag are not reset.
class SheetParser {
 public:
  SheetParser(const WorkbookParts& parts, const std::vector<std::string>& shared, int columnLimit,
              const SheetRowHandler& handler)
      : parts_(parts), shared_(shared), columnLimit_(columnLimit), handler_(handler) {}

  Result<void> Run(XmlPullParser& xml) {
    for (;;) {
      switch (xml.Next()) {
        case XmlPullParser::Event::StartElement:
          if (!Start(xml)) return Failure{error_};
          break;
        case XmlPullParser::Event::EndElement:
          if (!End(xml.Name())) return Failure{error_};
          // A stop asked for by the handler counts as success, and the rest of the sheet is left
          // unread.
          if (stopped_) return {};
          break;
        case XmlPullParser::Event::Text:
          // Text is appended rather than assigned, because one value may arrive in several pieces.
          if (capture_ == Capture::Value) value_ += xml.Text();
          else if (capture_ == Capture::InlineText) inline_ += xml.Text();
          break;
        case XmlPullParser::Event::End: return {};
        case XmlPullParser::Event::Error: return Failure{xml.Error()};
      }
    }
  }

 private:
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  bool Start(XmlPullParser& xml) {
    const std::string_view name = xml.Name();
    if (name == "row") return StartRow(xml);
    if (name == "c") return StartCell(xml);
    // Value and text elements count only inside a cell.
    if (!inCell_) return true;
    if (name == "v") capture_ = Capture::Value;
    else if (name == "rPh") ++phoneticDepth_;
    else if (name == "t" && phoneticDepth_ == 0) capture_ = Capture::InlineText;
    return true;
  }

  bool End(std::string_view name) {
    if (name == "v" || name == "t") capture_ = Capture::None;
    else if (name == "rPh" && phoneticDepth_ > 0) --phoneticDepth_;
    else if (name == "c" && inCell_) return EndCell();
    else if (name == "row") return EndRow();
    return true;
  }

  bool StartRow(XmlPullParser& xml) {
    // A row without a number follows the one before it; the first becomes 1, as the count starts
    // from 0.
    int number = row_.number + 1;
    if (xml.HasAttribute("r") && !ParseWhole(xml.Attribute("r"), number)) {
      return Fail("The sheet is damaged: a row has the number '" + std::string(xml.Attribute("r")) + "'.");
    }
    // Gaps are fine, but a repeated or smaller number is refused, so the handler sees strictly
    // rising row numbers.
    if (number <= row_.number || number > MaxSheetRows) {
      return Fail("The sheet is damaged: row " + std::to_string(number) + " comes after row " +
                  std::to_string(row_.number) + ".");
    }
    row_.number = number;
    // Clears texts left from the previous row, so columns without a cell read as empty.
    row_.cells.assign(static_cast<std::size_t>(columnLimit_), std::string());
    row_.usedColumns = 0;
    column_ = -1;
    inRow_ = true;
    // A damaged sheet may open a row inside a cell; that cell is over.
    inCell_ = false;
    capture_ = Capture::None;
    return true;
  }

  bool StartCell(XmlPullParser& xml) {
    if (!inRow_) return Fail("The sheet is damaged: it holds a cell outside any row.");
    int column = column_ + 1;
    if (xml.HasAttribute("r")) column = ColumnOf(xml.Attribute("r"));
    // An unreadable reference gives -1, which this test refuses along with repeated and backward
    // columns. A cell without a reference takes the column after the previous one.
    if (column <= column_ || column < 0 || column >= MaxSheetColumns) {
      return Fail("The sheet is damaged: row " + std::to_string(row_.number) + " holds a cell named '" +
                  std::string(xml.Attribute("r")) + "'.");
    }
    column_ = column;
    type_ = xml.Attribute("t");
    style_ = 0;
    // A style that cannot be read falls back to 0 instead of failing the sheet, since it affects
    // only how the number looks.
    if (xml.HasAttribute("s") && !ParseWhole(xml.Attribute("s"), style_)) style_ = 0;
    value_.clear();
    inline_.clear();
    inCell_ = true;
    phoneticDepth_ = 0;
    return true;
  }

  NumberFormat FormatOfCell() const {
    // A style beyond the table counts as General.
    return style_ < parts_.cellFormats.size() ? parts_.cellFormats[style_] : NumberFormat{};
  }

  // Turns the collected buffers into the cell's text according to its type; false means that
  // error_ is set. A numeric cell without a value leaves the text empty.
  bool Display(std::string& text) {
    if (type_ == "s") {
      std::size_t index = 0;
      if (!ParseWhole(value_, index) || index >= shared_.size()) {
        return Fail("The sheet is damaged: cell " + CellName(column_, row_.number) + " refers to a shared text the workbook lacks.");
      }
      // Already decoded by ReadSharedStrings; a second pass could alter text that merely looks
      // like an escape.
      text = shared_[index];
    } else if (type_ == "inlineStr") {
      text = DecodeEscapedCharacters(inline_);
    } else if (type_ == "str" || type_ == "e") {
      text = DecodeEscapedCharacters(value_);
    } else if (type_ == "b") {
      text = value_.empty() ? "" : value_ == "1" ? "TRUE" : "FALSE";
    } else if (type_ == "d") {
      text = DisplayIsoDate();
    } else if (!value_.empty()) {
      double number = 0;
      if (!ParseWhole(value_, number)) {
        return Fail("The sheet is damaged: cell " + CellName(column_, row_.number) + " holds '" + value_ + "' as a number.");
      }
      text = DisplayNumber(number, FormatOfCell(), parts_.date1904);
    }
    return true;
  }

  std::string DisplayIsoDate() const {
    const std::optional<double> serial = SerialFromIsoDate(value_);
    // Text that is not a readable date is shown as it stands.
    if (!serial) return value_;
    NumberFormat format = FormatOfCell();
    if (format.kind != NumberFormatKind::Date && format.kind != NumberFormatKind::Time &&
        format.kind != NumberFormatKind::DateTime) {
      // Without a date format, the serial itself decides: 45296 shows as "2024-01-05" and 45296.25
      // as "2024-01-05 06:00:00".
      format.kind = *serial == static_cast<double>(static_cast<long long>(*serial)) ? NumberFormatKind::Date
                                                                                    : NumberFormatKind::DateTime;
    }
    // SerialFromIsoDate counts in the 1900 system whatever the workbook uses; passing its 1904
    // flag here would move the date by 1462 days.
    return DisplayNumber(*serial, format, false);
  }

  bool EndCell() {
    inCell_ = false;
    capture_ = Capture::None;
    std::string text;
    if (!Display(text)) return false;
    // Cells that show nothing, such as formatted blanks, do not extend the row.
    if (text.empty()) return true;
    // This counts cells past the column limit as well: with a limit of 5, text in column H sets 8
    // while "cells" holds 5. Handlers must not use it as the bound for "cells".
    row_.usedColumns = column_ + 1;
    if (column_ < columnLimit_) row_.cells[static_cast<std::size_t>(column_)] = std::move(text);
    return true;
  }

  bool EndRow() {
    inRow_ = false;
    // Empty rows are not reported, so the numbers the handler gets can jump.
    if (row_.usedColumns > 0 && !handler_(row_)) stopped_ = true;
    return true;
  }

  const WorkbookParts& parts_;
  const std::vector<std::string>& shared_;
  const int columnLimit_;
  const SheetRowHandler& handler_;
  SheetRow row_;
  // Column of the latest cell in this row, from 0; -1 before the first.
  int column_ = -1;
  std::string type_;
  std::size_t style_ = 0;
  std::string value_;
  std::string inline_;
  bool inRow_ = false;
  bool inCell_ = false;
  int phoneticDepth_ = 0;
  Capture capture_ = Capture::None;
  bool stopped_ = false;
  std::string error_;
};

}  // namespace

std::string CellName(int column, int row) {
  std::string letters;
  // Builds the letters from the last to the first: column 27 starts with c = 28, which gives B,
  // then (28 - 1) / 26 = 1 gives A, so "AB".
  for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row);
}

Result<void> ReadFirstSheet(const WorkbookArchive& archive, const WorkbookParts& parts,
                            const std::vector<std::string>& sharedStrings, int columnLimit,
                            const SheetRowHandler& handler) {
  const Result<std::unique_ptr<ByteSource>> stream = archive.StreamPart(parts.firstSheet);
  if (!stream) return Failure{stream.error()};
  XmlPullParser xml(*stream.value(), parts.firstSheet);
  SheetParser parser(parts, sharedStrings, columnLimit, handler);
  return parser.Run(xml);
}

}  // namespace tarvin
