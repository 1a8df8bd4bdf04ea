/*
 * Pulls XML events out of a byte stream through one sliding buffer, where pos_ marks the next
 * unread byte and end_ the end of the bytes read. Next looks at the character at pos_ and hands
 * over to ReadTag, ReadText or ReadCharacterData, which move pos_ past the token once Find or
 * FindTagEnd has brought it in whole. Names, raw attributes and plain text are views into the
 * buffer, so they last only until a later call refills it. The first error stays in error_, and
 * Next returns Error from then on.
 */
#include "core/export/XmlPullParser.h"

#include <algorithm>
#include <cstring>

namespace tarvin {
namespace {

constexpr std::size_t InitialBuffer = 256 * 1024;
// No single tag or text run of a workbook part comes near this.
constexpr std::size_t MaxTokenBytes = 16u << 20;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view LocalName(std::string_view name) {
  const std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Picks one to four bytes by the size of the code point: the lead byte carries the high bits and
// each further byte six more. For 0x20AC this gives E2 82 AC. The caller has already refused
// surrogates and values above 0x10FFFF.
void AppendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Takes the text between '&' and ';', which Decode has checked to begin with '#'. Both "#65" and
// "#x41" append 'A', and a refused reference appends nothing.
bool DecodeCharacterReference(std::string_view body, std::string& out) {
  const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
  const std::string_view digits = body.substr(hex ? 2 : 1);
  // Eight digits keep the value within 32 bits, FFFFFFFF being the largest, so code cannot wrap
  // before the range test.
  if (digits.empty() || digits.size() > 8) return false;
  unsigned long code = 0;
  for (const char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return false;
    code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
  }
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  AppendUtf8(out, code);
  return true;
}

}  // namespace

XmlPullParser::XmlPullParser(ByteSource& source, std::string part)
    : source_(source), part_(std::move(part)), buffer_(InitialBuffer) {}

// Keeps the first message, so a caller reporting an early end does not hide the read failure or
// size limit behind it.
XmlPullParser::Event XmlPullParser::Fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
  return Event::Error;
}

// May move the unread bytes to the front or reallocate the buffer, which invalidates views into
// it. Callers therefore hold offsets from pos_, not pointers, across a call.
bool XmlPullParser::Available(std::size_t offset) {
  while (pos_ + offset >= end_) {
    if (sourceDone_ || sourceFailed_) return false;
    if (pos_ > 0) {
      std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
      end_ -= pos_;
      pos_ = 0;
    }
    // Compacting comes first, so the buffer grows only when one unfinished token fills it. Six
    // doublings take it from 256 KiB to the 16 MiB limit.
    if (end_ == buffer_.size()) {
      if (buffer_.size() >= MaxTokenBytes) {
        Fail("The workbook is refused: " + part_ + " holds an element or text longer than " +
             std::to_string(MaxTokenBytes >> 20) + " MiB.");
        sourceFailed_ = true;
        return false;
      }
      buffer_.resize(buffer_.size() * 2);
    }
    const std::ptrdiff_t read = source_.Read(buffer_.data() + end_, buffer_.size() - end_);
    if (read < 0) {
      Fail(source_.Failure());
      sourceFailed_ = true;
      return false;
    }
    if (read == 0) sourceDone_ = true;
    end_ += static_cast<std::size_t>(read);
  }
  return true;
}

std::size_t XmlPullParser::Find(std::string_view what, std::size_t from) {
  for (;;) {
    const std::string_view window(buffer_.data() + pos_, end_ - pos_);
    const std::size_t found = window.find(what, from);
    if (found != std::string_view::npos) return found;
    // The last what.size() - 1 bytes may begin a match that the next read completes. For "-->" in
    // a window of 10 bytes the search resumes at 8, so a long token is not scanned again from its
    // start.
    if (window.size() >= what.size()) from = std::max(from, window.size() - what.size() + 1);
    if (!Available(window.size())) return std::string_view::npos;
  }
}

bool XmlPullParser::StartsWith(std::string_view prefix) {
  return Available(prefix.size() - 1) && std::string_view(buffer_.data() + pos_, prefix.size()) == prefix;
}

// The '>' closing the tag that starts at pos_, skipping quoted attribute values.
std::size_t XmlPullParser::FindTagEnd() {
  char quote = 0;
  for (std::size_t i = 1;; ++i) {
    if (!Available(i)) return std::string_view::npos;
    const char c = buffer_[pos_ + i];
    if (quote != 0) {
      // Only the quote character that opened the value closes it, so an apostrophe may stand
      // inside double quotes.
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i;
    }
  }
}

XmlPullParser::Event XmlPullParser::Next() {
  if (!error_.empty()) return Event::Error;
  // A self-closing tag was reported as a start. Its end follows here without touching the buffer,
  // so name_ still names it.
  if (pendingEnd_) {
    pendingEnd_ = false;
    --depth_;
    return Event::EndElement;
  }
  for (;;) {
    if (!Available(0)) {
      if (!error_.empty()) return Event::Error;
      if (depth_ != 0) return Fail("The workbook is damaged: " + part_ + " ends early.");
      return Event::End;
    }
    if (buffer_[pos_] != '<') return ReadText();
    if (!Available(1)) return Fail("The workbook is damaged: " + part_ + " ends early.");
    const char second = buffer_[pos_ + 1];
    if (second == '?') {
      const std::size_t end = Find("?>", 2);
      if (end == std::string_view::npos) return Fail("The workbook is damaged: " + part_ + " ends early.");
      pos_ += end + 2;
      continue;
    }
    if (second == '!') {
      if (StartsWith("<!--")) {
        // Starting at 4 keeps the opening dashes from counting as part of the closing ones.
        const std::size_t end = Find("-->", 4);
        if (end == std::string_view::npos) return Fail("The workbook is damaged: " + part_ + " ends early.");
        pos_ += end + 3;
        continue;
      }
      if (StartsWith("<![CDATA[")) {
        const std::size_t end = Find("]]>", 9);
        if (end == std::string_view::npos) return Fail("The workbook is damaged: " + part_ + " ends early.");
        return ReadCharacterData(end);
      }
      return Fail("The workbook is refused: " + part_ + " carries a document type declaration.");
    }
    return ReadTag();
  }
}

// Here end is the offset of "]]>" from pos_. For a section holding "ab" it is 11, which is 9 bytes
// of opening and 2 of text, and pos_ moves on by 14. Entities stay as written, since CDATA has
// none.
XmlPullParser::Event XmlPullParser::ReadCharacterData(std::size_t end) {
  textScratch_.assign(buffer_.data() + pos_ + 9, end - 9);
  text_ = textScratch_;
  pos_ += end + 3;
  return Event::Text;
}

XmlPullParser::Event XmlPullParser::ReadTag() {
  const std::size_t end = FindTagEnd();
  if (end == std::string_view::npos) {
    return error_.empty() ? Fail("The workbook is damaged: " + part_ + " ends early.") : Event::Error;
  }
  std::string_view inside(buffer_.data() + pos_ + 1, end - 1);
  pos_ += end + 1;
  if (!inside.empty() && inside.front() == '/') {
    std::string_view name = inside.substr(1);
    while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
    name_ = LocalName(name);
    if (--depth_ < 0) return Fail("The workbook is damaged: " + part_ + " closes an element it never opened.");
    return Event::EndElement;
  }
  const bool empty = !inside.empty() && inside.back() == '/';
  // With the slash left in, it would end up in the element name or be taken for an attribute
  // without '='.
  if (empty) inside.remove_suffix(1);
  const auto nameEnd = static_cast<std::size_t>(std::find_if(inside.begin(), inside.end(), IsSpace) - inside.begin());
  if (nameEnd == 0) return Fail("The workbook is damaged: " + part_ + " holds a tag without a name.");
  name_ = LocalName(inside.substr(0, nameEnd));
  if (!ParseAttributes(inside.substr(nameEnd))) {
    return Fail("The workbook is damaged: " + part_ + " holds a malformed <" + std::string(name_) + "> tag.");
  }
  ++depth_;
  pendingEnd_ = empty;
  return Event::StartElement;
}

bool XmlPullParser::ParseAttributes(std::string_view rest) {
  attributes_.clear();
  std::size_t i = 0;
  for (;;) {
    while (i < rest.size() && IsSpace(rest[i])) ++i;
    if (i == rest.size()) return true;
    const std::size_t equals = rest.find('=', i);
    if (equals == std::string_view::npos) return false;
    std::string_view name = rest.substr(i, equals - i);
    while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
    i = equals + 1;
    while (i < rest.size() && IsSpace(rest[i])) ++i;
    if (i == rest.size() || (rest[i] != '"' && rest[i] != '\'')) return false;
    const std::size_t close = rest.find(rest[i], i + 1);
    if (close == std::string_view::npos || name.empty()) return false;
    attributes_.push_back({LocalName(name), rest.substr(i + 1, close - i - 1)});
    i = close + 1;
  }
}

bool XmlPullParser::HasAttribute(std::string_view localName) const {
  return std::any_of(attributes_.begin(), attributes_.end(),
                     [localName](const RawAttribute& a) { return a.name == localName; });
}

// The first match wins. A value without '&' comes straight from the buffer; others are decoded
// into attributeScratch_, which the next such call overwrites. An entity that cannot be decoded
// gives an empty view, which HasAttribute can tell from an absent attribute.
std::string_view XmlPullParser::Attribute(std::string_view localName) {
  for (const RawAttribute& attribute : attributes_) {
    if (attribute.name != localName) continue;
    if (attribute.value.find('&') == std::string_view::npos) return attribute.value;
    attributeScratch_.clear();
    if (!Decode(attribute.value, attributeScratch_)) return {};
    return attributeScratch_;
  }
  return {};
}

// Gathers the run up to the next '<', so text split across reads arrives whole. Comments and CDATA
// sections do split it, and a caller wanting the full content must join the Text events.
XmlPullParser::Event XmlPullParser::ReadText() {
  std::size_t end = Find("<", 0);
  if (end == std::string_view::npos) {
    if (!error_.empty()) return Event::Error;
    // No '<' follows, so the remaining bytes are the run. The next call to Next finds the end and
    // checks for open elements.
    end = end_ - pos_;
  }
  const std::string_view raw(buffer_.data() + pos_, end);
  pos_ += end;
  if (raw.find('&') == std::string_view::npos) {
    text_ = raw;
    return Event::Text;
  }
  textScratch_.clear();
  if (!Decode(raw, textScratch_)) return Fail("The workbook is damaged: " + part_ + " holds an unknown entity.");
  text_ = textScratch_;
  return Event::Text;
}

// Appends to out, which callers clear first, and fails on a '&' without ';' or an unknown name.
// For "a&lt;b" it appends "a", '<' and "b". After a failure out may hold part of the text.
bool XmlPullParser::Decode(std::string_view raw, std::string& out) {
  out.reserve(raw.size());
  std::size_t i = 0;
  while (i < raw.size()) {
    const std::size_t amp = raw.find('&', i);
    if (amp == std::string_view::npos) {
      out.append(raw.substr(i));
      break;
    }
    out.append(raw.substr(i, amp - i));
    const std::size_t semicolon = raw.find(';', amp);
    if (semicolon == std::string_view::npos) return false;
    const std::string_view body = raw.substr(amp + 1, semicolon - amp - 1);
    if (body == "lt") out += '<';
    else if (body == "gt") out += '>';
    else if (body == "amp") out += '&';
    else if (body == "quot") out += '"';
    else if (body == "apos") out += '\'';
    else if (body.empty() || body[0] != '#' || !DecodeCharacterReference(body, out)) return false;
    i = semicolon + 1;
  }
  return true;
}

}  // namespace tarvin
