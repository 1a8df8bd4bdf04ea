/*
 * Streams the first sheet's XML and hands each row that holds anything to the caller as display
 * text. A row start resets the one row object, a cell start notes column, type and style,
 * character data gathers in buffers, and the cell end converts them. Rows and columns must
 * strictly increase; a breach counts as damage. A false from a callback stops the parse, and the
 * stored message tells damage from a stop the handler asked for.
 */
#include "core/export/SheetReader.h"

#include <charconv>
#include <memory>

#include "core/export/NumberFormat.h"
#include "core/export/ReadAheadSource.h"
#include "core/export/SharedStrings.h"
#include "core/export/WorkbookArchive.h"
#include "core/export/WorkbookParts.h"
#include "core/export/XmlPartParser.h"

namespace tarvin {
namespace {

constexpr int MaxSheetRows = 1048576;
constexpr int MaxSheetColumns = 16384;

// The column of a reference such as "D12", or -1.
int ColumnOf(std::string_view reference) {
  // Letters are digits in base 26 without a zero: D is 4 and AA is 1 * 26 + 1 = 27, returned as 3
  // and 26. What follows the letters is not looked at.
  int column = 0;
  std::size_t letters = 0;
  while (letters < reference.size() && reference[letters] >= 'A' && reference[letters] <= 'Z') {
    column = column * 26 + (reference[letters] - 'A' + 1);
    // The limit of three letters keeps the sum small. XFD, the last column, is 16384 and gives
    // 16383.
    if (++letters > 3) return -1;
  }
  return letters == 0 || column > MaxSheetColumns ? -1 : column - 1;
}

// The whole text must be the number: 12a and an empty text are both refused.
template <typename Number>
bool ParseWhole(std::string_view text, Number& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

enum class Capture { None, Value, InlineText };

// What a cell's t attribute says it holds; anything unknown is read as a number.
enum class CellType { Number, Shared, Inline, Text, Boolean, IsoDate };

// Type e holds an error such as #N/A, which is passed on as text.
CellType CellTypeOf(std::string_view type) {
  if (type == "s") return CellType::Shared;
  if (type == "inlineStr") return CellType::Inline;
  if (type == "str" || type == "e") return CellType::Text;
  if (type == "b") return CellType::Boolean;
  if (type == "d") return CellType::IsoDate;
  return CellType::Number;
}

class SheetParser : public XmlContentHandler {
 public:
  SheetParser(const WorkbookParts& parts, const std::vector<std::string>& shared, int columnLimit,
              const SheetRowHandler& handler)
      : parts_(parts), shared_(shared), columnLimit_(columnLimit), handler_(handler) {}

  Result<void> Run(ByteSource& source, const std::string& part) {
    Result<void> parsed = ParseXmlPart(source, part, *this);
    // A message set by Fail takes precedence over the parser's own result.
    if (!error_.empty()) return Failure{error_};
    return parsed;
  }

  bool StartElement(std::string_view name, const XmlAttributes& attributes) override {
    if (name == "row") return StartRow(attributes);
    if (name == "c") return StartCell(attributes);
    // Values and texts count only inside a cell, and texts under phonetic runs are left out.
    if (!inCell_) return true;
    if (name == "v") capture_ = Capture::Value;
    else if (name == "rPh") ++phoneticDepth_;
    else if (name == "t" && phoneticDepth_ == 0) capture_ = Capture::InlineText;
    return true;
  }

  bool EndElement(std::string_view name) override {
    // Ending the capture here keeps white space between elements out of the cell.
    if (name == "v" || name == "t") capture_ = Capture::None;
    else if (name == "rPh" && phoneticDepth_ > 0) --phoneticDepth_;
    else if (name == "c" && inCell_) return EndCell();
    else if (name == "row") return EndRow();
    return true;
  }

  bool Text(std::string_view text) override {
    if (capture_ == Capture::Value) value_ += text;
    else if (capture_ == Capture::InlineText) inline_ += text;
    return true;
  }

 private:
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  bool StartRow(const XmlAttributes& attributes) {
    // A row without a number follows the one before it. Gaps are allowed, so row 7 may follow row
    // 3, but a repeated or smaller number is refused.
    int number = row_.number + 1;
    const std::optional<std::string_view> reference = attributes.Find("r");
    if (reference && !ParseWhole(*reference, number)) {
      return Fail("The sheet is damaged: a row has the number '" + std::string(*reference) + "'.");
    }
    if (number <= row_.number || number > MaxSheetRows) {
      return Fail("The sheet is damaged: row " + std::to_string(number) + " comes after row " +
                  std::to_string(row_.number) + ".");
    }
    row_.number = number;
    // Emptied in place rather than assigned afresh for every row.
    row_.cells.resize(static_cast<std::size_t>(columnLimit_));
    for (std::string& cell : row_.cells) cell.clear();
    row_.usedColumns = 0;
    column_ = -1;
    inRow_ = true;
    // A damaged sheet may open a row inside a cell; that cell is over.
    inCell_ = false;
    capture_ = Capture::None;
    return true;
  }

  bool StartCell(const XmlAttributes& attributes) {
    if (!inRow_) return Fail("The sheet is damaged: it holds a cell outside any row.");
    // A cell without a reference sits right after the previous one.
    int column = column_ + 1;
    const std::optional<std::string_view> reference = attributes.Find("r");
    if (reference) column = ColumnOf(*reference);
    // Also catches the -1 of an unreadable reference, as column_ is never below -1. After D, a
    // cell in C or another D is refused.
    if (column <= column_ || column < 0 || column >= MaxSheetColumns) {
      return Fail("The sheet is damaged: row " + std::to_string(row_.number) + " holds a cell named '" +
                  std::string(reference.value_or("")) + "'.");
    }
    column_ = column;
    type_ = CellTypeOf(attributes.Find("t").value_or(""));
    const std::optional<std::string_view> style = attributes.Find("s");
    // A missing or unreadable style means the first cell format.
    if (!style || !ParseWhole(*style, style_)) style_ = 0;
    value_.clear();
    inline_.clear();
    inCell_ = true;
    phoneticDepth_ = 0;
    return true;
  }

  NumberFormat FormatOfCell() const {
    // An index past the table falls back to General.
    return style_ < parts_.cellFormats.size() ? parts_.cellFormats[style_] : NumberFormat{};
  }

  // Leaves the text empty for a number cell without a value, such as one that is only styled, and
  // EndCell then treats it as unused. False means damage, with the message already set.
  bool Display(std::string& text) {
    if (type_ == CellType::Shared) {
      std::size_t index = 0;
      if (!ParseWhole(value_, index) || index >= shared_.size()) {
        return Fail("The sheet is damaged: cell " + CellName(column_, row_.number) + " refers to a shared text the workbook lacks.");
      }
      text = shared_[index];
    } else if (type_ == CellType::Inline) {
      text = DecodeEscapedCharacters(inline_);
    } else if (type_ == CellType::Text) {
      text = DecodeEscapedCharacters(value_);
    } else if (type_ == CellType::Boolean) {
      text = value_.empty() ? "" : value_ == "1" ? "TRUE" : "FALSE";
    } else if (type_ == CellType::IsoDate) {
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
    // A date that cannot be read is shown as written.
    if (!serial) return value_;
    NumberFormat format = FormatOfCell();
    if (format.kind != NumberFormatKind::Date && format.kind != NumberFormatKind::Time &&
        format.kind != NumberFormatKind::DateTime) {
      // Without a date or time format the value decides: a whole serial is shown as a date, while
      // one with a fraction, such as noon's .5, also gets its time.
      format.kind = *serial == static_cast<double>(static_cast<long long>(*serial)) ? NumberFormatKind::Date
                                                                                    : NumberFormatKind::DateTime;
    }
    // The workbook's 1904 setting is left out, because this serial was computed from a calendar
    // date and not read from the sheet.
    return DisplayNumber(*serial, format, false);
  }

  bool EndCell() {
    inCell_ = false;
    capture_ = Capture::None;
    std::string text;
    if (!Display(text)) return false;
    if (text.empty()) return true;
    // Counts columns past the limit too: with a limit of 3, a cell in H makes this 8 while cells
    // still has 3 entries. A handler must therefore not index cells by usedColumns.
    row_.usedColumns = column_ + 1;
    if (column_ < columnLimit_) row_.cells[static_cast<std::size_t>(column_)] = std::move(text);
    return true;
  }

  // Empty rows are passed over without a call.
  bool EndRow() {
    inRow_ = false;
    // The handler says when it has read enough.
    return row_.usedColumns == 0 || handler_(row_);
  }

  // The references are held, not copied, so the caller's objects must outlive the parser.
  const WorkbookParts& parts_;
  const std::vector<std::string>& shared_;
  const int columnLimit_;
  const SheetRowHandler& handler_;
  // Reused for every row, so a handler must copy what it wants to keep.
  SheetRow row_;
  int column_ = -1;
  CellType type_ = CellType::Number;
  std::size_t style_ = 0;
  std::string value_;
  std::string inline_;
  bool inRow_ = false;
  bool inCell_ = false;
  int phoneticDepth_ = 0;
  Capture capture_ = Capture::None;
  std::string error_;
};

}  // namespace

std::string CellName(int column, int row) {
  std::string letters;
  // Taking 1 off before each division allows for the missing zero digit: column 27 starts as 28,
  // gives B, then 1 gives A, so AB.
  for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row);
}

Result<void> ReadFirstSheet(const WorkbookArchive& archive, const WorkbookParts& parts,
                            const std::vector<std::string>& sharedStrings, int columnLimit,
                            const SheetRowHandler& handler) {
  Result<std::unique_ptr<ByteSource>> stream = archive.StreamPart(parts.firstSheet);
  if (!stream) return Failure{stream.error()};
  // The sheet is most of the workbook: it is unpacked while it is parsed.
  ReadAheadSource ahead(std::move(stream.value()));
  SheetParser parser(parts, sharedStrings, columnLimit, handler);
  // When this returns, early or not, the destructor of ahead ends the reading thread.
  return parser.Run(ahead, parts.firstSheet);
}

}  // namespace tarvin
