#include "core/export/SharedStrings.h"

#include <memory>

#include "core/export/WorkbookArchive.h"
#include "core/export/XmlPullParser.h"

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
      out += text[i++];
      continue;
    }
    // Only the one-byte characters are ever escaped this way in practice;
    // anything wider is kept as written.
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else {
      out.append(text.substr(i, 7));
    }
    i += 7;
  }
  return out;
}

Result<std::vector<std::string>> ReadSharedStrings(const WorkbookArchive& archive, const std::string& part) {
  const Result<std::unique_ptr<ByteSource>> stream = archive.StreamPart(part);
  if (!stream) return Failure{stream.error()};
  XmlPullParser xml(*stream.value(), part);
  std::vector<std::string> strings;
  std::string current;
  std::size_t bytes = 0;
  bool inItem = false;
  bool inText = false;
  int phoneticDepth = 0;
  for (;;) {
    switch (xml.Next()) {
      case XmlPullParser::Event::StartElement:
        if (xml.Name() == "si") {
          inItem = true;
          current.clear();
        } else if (xml.Name() == "rPh") {
          ++phoneticDepth;
        } else if (xml.Name() == "t") {
          inText = inItem && phoneticDepth == 0;
        }
        break;
      case XmlPullParser::Event::EndElement:
        if (xml.Name() == "si") {
          if (strings.size() == MaxSharedStrings) return Failure{TooLarge(part)};
          strings.push_back(DecodeEscapedCharacters(current));
          bytes += current.size();
          inItem = false;
        } else if (xml.Name() == "rPh") {
          --phoneticDepth;
        } else if (xml.Name() == "t") {
          inText = false;
        }
        break;
      case XmlPullParser::Event::Text:
        if (!inText) break;
        current += xml.Text();
        if (bytes + current.size() > MaxSharedStringBytes) return Failure{TooLarge(part)};
        break;
      case XmlPullParser::Event::End: return strings;
      case XmlPullParser::Event::Error: return Failure{xml.Error()};
    }
  }
}

}  // namespace tarvin
