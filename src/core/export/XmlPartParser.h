#pragma once
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/Result.h"
#include "core/export/ByteSource.h"

namespace tarvin {

// The attributes of a start tag, as the parser hands them over.
class XmlAttributes {
 public:
  // libxml2's list: local name, prefix, namespace, value start and end, for each.
  XmlAttributes(const unsigned char** list, int count) : list_(list), count_(count) {}
  // The value of the attribute of this non-empty local name (any prefix
  // dropped), entities decoded; nothing when the tag has none of that name.
  // Valid while the attributes are. Asked for every cell, so names are
  // matched in place, mostly on their first letter.
  std::optional<std::string_view> Find(std::string_view localName) const {
    for (const unsigned char** attribute = list_; attribute != list_ + 5 * count_; attribute += 5) {
      const char* name = reinterpret_cast<const char*>(attribute[0]);
      if (name[0] == localName[0] && std::strncmp(name, localName.data(), localName.size()) == 0 &&
          name[localName.size()] == '\0') {
        const std::string_view value(reinterpret_cast<const char*>(attribute[3]),
                                     static_cast<std::size_t>(attribute[4] - attribute[3]));
        for (const char c : value) {
          if (c == '&') return Ampersands(value);
        }
        return value;
      }
    }
    return std::nullopt;
  }

 private:
  // libxml2 hands an '&' of a value on as "&#38;" (and never otherwise), as
  // it would for a tree it builds later.
  std::string_view Ampersands(std::string_view value) const;

  const unsigned char** list_;
  int count_;
  mutable std::string decoded_;
};

// What a part's reader does with what the parser finds. Names lose their
// namespace prefix. Texts come in pieces (split at entities, line ends and
// reads) and are valid during the call only. Each returns false to stop
// reading; the handler keeps why.
class XmlContentHandler {
 public:
  virtual ~XmlContentHandler() = default;
  virtual bool StartElement(std::string_view name, const XmlAttributes& attributes) = 0;
  virtual bool EndElement(std::string_view name) = 0;
  virtual bool Text(std::string_view text) = 0;
};

// Streams a workbook part through libxml2's SAX2 parser, building no tree, so
// that a sheet of a million cells needs no more memory than one of ten.
// Nothing is ever fetched, no document type is loaded and no entity beyond
// XML's own is expanded: a document type declaration is refused as soon as it
// starts (workbook parts never carry one, and its entities are how XML bombs
// work). The bytes pass an XmlInputGuard first, and more than 64 namespaces in
// scope at once are refused (the parser walks them for every name). Comments
// and processing instructions are skipped; a part of nothing but blanks holds
// nothing. Succeeds too when the handler stops. `part` names the input in
// messages.
Result<void> ParseXmlPart(ByteSource& source, const std::string& part, XmlContentHandler& handler);

}  // namespace tarvin
