#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/export/ByteSource.h"

namespace tarvin {

// Reads an XML part event by event from a stream, holding only the piece in
// hand, so that a sheet of a million cells needs no more memory than one of
// ten. Element and attribute names lose their namespace prefix. Comments and
// processing instructions are skipped; a document type declaration is refused
// (workbook parts never carry one, and its entities are how XML bombs work).
class XmlPullParser {
 public:
  enum class Event { StartElement, EndElement, Text, End, Error };

  // `part` names the input in error messages.
  XmlPullParser(ByteSource& source, std::string part);

  Event Next();
  // The element's local name (start and end events).
  std::string_view Name() const { return name_; }
  // An attribute of the start element by local name, entities decoded; empty
  // when absent. Valid until the next call.
  std::string_view Attribute(std::string_view localName);
  bool HasAttribute(std::string_view localName) const;
  // The text of a text event, entities decoded. Valid until the next call.
  std::string_view Text() const { return text_; }
  // Why Next returned Error.
  const std::string& Error() const { return error_; }

 private:
  struct RawAttribute {
    std::string_view name;
    std::string_view value;
  };

  Event Fail(std::string message);
  // Makes sure the buffer holds the byte at pos_ + offset; false at the end.
  bool Available(std::size_t offset);
  // Index (from pos_) of `what` at or after `from`, reading more as needed;
  // npos when the input ends first or the token grows too long.
  std::size_t Find(std::string_view what, std::size_t from);
  std::size_t FindTagEnd();
  bool StartsWith(std::string_view prefix);
  Event ReadTag();
  Event ReadText();
  Event ReadCharacterData(std::size_t length);
  bool ParseAttributes(std::string_view inside);
  bool Decode(std::string_view raw, std::string& out);

  ByteSource& source_;
  std::string part_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool sourceDone_ = false;
  bool sourceFailed_ = false;
  bool pendingEnd_ = false;
  int depth_ = 0;
  std::string_view name_;
  std::string nameCopy_;
  std::vector<RawAttribute> attributes_;
  std::string attributeScratch_;
  std::string_view text_;
  std::string textScratch_;
  std::string error_;
};

}  // namespace tarvin
