/*
 * Loads the workbook's shared texts into a vector whose positions are the indexes cells refer to.
 * The part is streamed through the XML parser into a handler that joins the text of each item and
 * decodes its escapes when the item closes. Passing either size limit stops the parse from inside
 * the handler, and Take turns the outcome into the list or a message.
 */
#include "core/export/SharedStrings.h"

#include <memory>

#include "core/export/WorkbookArchive.h"
#include "core/export/XmlPartParser.h"

namespace tarvin {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code of "_xHHHH_" at `at`, or -1.
int EscapeAt(std::string_view text, std::size_t at) {
  // The length is tested first, since an escape takes exactly seven characters.
  if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') return -1;
  int code = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const int digit = HexValue(text[i]);
    if (digit < 0) return -1;
    code = code * 16 + digit;
  }
  return code;
}

std::string TooLarge(const std::string& part) {
  return "The workbook is refused: " + part + " holds more than " + std::to_string(MaxSharedStrings) +
         " shared texts or " + std::to_string(MaxSharedStringBytes >> 20) + " MiB of them.";
}

}  // namespace

std::string DecodeEscapedCharacters(std::string_view text) {
  if (text.find("_x") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const int code = EscapeAt(text, i);
    if (code < 0) {
      // Moves on by one character only, so __x0009_ keeps its first underscore and the rest still
      // becomes a tab.
      out += text[i++];
      continue;
    }
    // Only the one-byte characters are ever escaped this way in practice;
    // anything wider is kept as written.
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else {
      // _x4E00_, for one, is copied whole, all seven characters.
      out.append(text.substr(i, 7));
    }
    i += 7;
  }
  return out;
}

namespace {

// Gathers the texts of the items, leaving out their phonetic runs.
class SharedStringsParser : public XmlContentHandler {
 public:
  explicit SharedStringsParser(const std::string& part) : part_(part) {}

  bool StartElement(std::string_view name, const XmlAttributes&) override {
    if (name == "si") {
      inItem_ = true;
      current_.clear();
    } else if (name == "rPh") {
      ++phoneticDepth_;
    } else if (name == "t") {
      // An item may hold several t elements, one for each run of rich text. They are joined,
      // because the text is cleared only where an item starts.
      inText_ = inItem_ && phoneticDepth_ == 0;
    }
    return true;
  }

  bool EndElement(std::string_view name) override {
    if (name == "si") {
      // Empty items count too, since each takes a place in the index. Exactly MaxSharedStrings
      // fit; the next one fails.
      if (strings_.size() == MaxSharedStrings) return Fail();
      strings_.push_back(DecodeEscapedCharacters(current_));
      bytes_ += current_.size();
      inItem_ = false;
    } else if (name == "rPh") {
      --phoneticDepth_;
    } else if (name == "t") {
      inText_ = false;
    }
    return true;
  }

  bool Text(std::string_view text) override {
    if (!inText_) return true;
    current_ += text;
    // Counts the unfinished item as well, so a single huge text is stopped while it is still
    // arriving.
    return bytes_ + current_.size() <= MaxSharedStringBytes || Fail();
  }

  Result<std::vector<std::string>> Take(Result<void> parsed) {
    // Asked first, so a stop made by Fail is reported as the limit, whatever the parser returned
    // for it.
    if (tooLarge_) return Failure{TooLarge(part_)};
    if (!parsed) return Failure{parsed.error()};
    return std::move(strings_);
  }

 private:
  bool Fail() {
    tooLarge_ = true;
    return false;
  }

  const std::string& part_;
  std::vector<std::string> strings_;
  std::string current_;
  std::size_t bytes_ = 0;
  bool inItem_ = false;
  bool inText_ = false;
  int phoneticDepth_ = 0;
  bool tooLarge_ = false;
};

}  // namespace

Result<std::vector<std::string>> ReadSharedStrings(const WorkbookArchive& archive, const std::string& part) {
  const Result<std::unique_ptr<ByteSource>> stream = archive.StreamPart(part);
  if (!stream) return Failure{stream.error()};
  SharedStringsParser parser(part);
  return parser.Take(ParseXmlPart(*stream.value(), part, parser));
}

}  // namespace tarvin
