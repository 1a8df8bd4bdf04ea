/*
 * Finds what is needed to read a workbook's first sheet: its part name, the shared strings part,
 * the date system and the number format of each cell style. ReadWorkbookParts takes the first
 * sheet's relationship id from xl/workbook.xml, looks it up in the relationships part, and then
 * reads the styles if there are any. Element and attribute names are compared without their
 * namespace prefix, as files may choose different ones.
 */
#include "core/export/WorkbookParts.h"

#include <pugixml.hpp>

#include <charconv>
#include <map>
#include <string_view>
#include <vector>

#include "core/export/WorkbookArchive.h"

namespace tarvin {
namespace {

constexpr std::size_t MaxDescriptionPartBytes = 32u << 20;
constexpr const char* WorkbookPart = "xl/workbook.xml";
constexpr const char* WorkbookRelationsPart = "xl/_rels/workbook.xml.rels";

// "r:id" gives "id", and a name without a colon comes back whole.
std::string_view LocalName(const char* name) {
  const std::string_view text(name);
  const std::size_t colon = text.rfind(':');
  return colon == std::string_view::npos ? text : text.substr(colon + 1);
}

// Gives the first match, or a null node when there is none. pugixml treats a null node as one
// without children or attributes, so calls can be nested without a test in between.
pugi::xml_node Child(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_node child : node.children()) {
    if (LocalName(child.name()) == name) return child;
  }
  return {};
}

// A missing attribute and an empty one both give an empty view. The view points into the XML
// document, which must outlive it.
std::string_view Attribute(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_attribute attribute : node.attributes()) {
    if (LocalName(attribute.name()) == name) return attribute.value();
  }
  return {};
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The whole text must be a number: "12a" and an empty text both give the fallback.
int IntegerOf(std::string_view text, int fallback) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc{} && result.ptr == text.data() + text.size() ? value : fallback;
}

// A relationship target as a part name: relative to xl/ unless absolute.
std::string PartName(std::string_view target) {
  // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", while "/xl/styles.xml" only loses
  // its slash. The segments below are views into this string, so it must stay alive and unchanged
  // until they are joined.
  const std::string joined = target.starts_with('/') ? std::string(target.substr(1)) : "xl/" + std::string(target);
  std::vector<std::string_view> segments;
  std::string_view rest = joined;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (segment == "..") {
      // A ".." with nothing left to remove is ignored: "../../a.xml" drops "xl" at the first step
      // and ends as "a.xml".
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
  }
  std::string part;
  for (const std::string_view segment : segments) {
    if (!part.empty()) part += '/';
    part += segment;
  }
  return part;
}

// load_buffer makes its own copy of the bytes, so the document stays valid after the part's text
// is released here.
Result<void> LoadPart(const WorkbookArchive& archive, const char* part, pugi::xml_document& document) {
  const Result<std::string> bytes = archive.ReadPart(part, MaxDescriptionPartBytes);
  if (!bytes) return Failure{bytes.error()};
  // No entity expansion beyond the five predefined ones, and no DTD processing.
  const pugi::xml_parse_result parsed =
      document.load_buffer(bytes->data(), bytes->size(), pugi::parse_default & ~pugi::parse_doctype);
  if (!parsed) {
    return Failure{"The workbook is damaged: " + std::string(part) + " is not well-formed XML (" +
                   parsed.description() + ")."};
  }
  return {};
}

Result<void> ReadStyles(const WorkbookArchive& archive, const std::string& part, WorkbookParts& parts) {
  pugi::xml_document document;
  if (Result<void> loaded = LoadPart(archive, part.c_str(), document); !loaded) return loaded;
  const pugi::xml_node styleSheet = document.document_element();
  // Custom formats are gathered first, because the cell styles below refer to them by id; an id
  // not found among them is taken as a built-in one.
  std::map<int, NumberFormat> custom;
  for (pugi::xml_node format : Child(styleSheet, "numFmts").children()) {
    if (LocalName(format.name()) != "numFmt") continue;
    custom[IntegerOf(Attribute(format, "numFmtId"), -1)] = NumberFormatFromCode(Attribute(format, "formatCode"));
  }
  for (pugi::xml_node xf : Child(styleSheet, "cellXfs").children()) {
    // Other nodes are skipped without adding an entry, since a style's position among the xf
    // elements is its index in cellFormats.
    if (LocalName(xf.name()) != "xf") continue;
    const int id = IntegerOf(Attribute(xf, "numFmtId"), 0);
    const auto found = custom.find(id);
    parts.cellFormats.push_back(found != custom.end() ? found->second : BuiltinNumberFormat(id));
  }
  return {};
}

}  // namespace

Result<WorkbookParts> ReadWorkbookParts(const WorkbookArchive& archive) {
  if (!archive.Has(WorkbookPart)) return Failure{"The file is not an Excel workbook: it holds no xl/workbook.xml."};
  WorkbookParts parts;
  pugi::xml_document workbook;
  if (Result<void> loaded = LoadPart(archive, WorkbookPart, workbook); !loaded) return Failure{loaded.error()};
  const pugi::xml_node root = workbook.document_element();
  // Without the attribute the view is empty and date1904 stays false.
  const std::string_view date1904 = Attribute(Child(root, "workbookPr"), "date1904");
  parts.date1904 = date1904 == "1" || date1904 == "true";
  const pugi::xml_node sheet = Child(Child(root, "sheets"), "sheet");
  if (!sheet) return Failure{"The workbook has no sheet."};
  // This finds the prefixed relationship id; the sheet's other attribute, "sheetId", has a
  // different local name and does not match. The view points into `workbook`, which must live
  // until the loop below is done.
  const std::string_view sheetId = Attribute(sheet, "id");

  pugi::xml_document relations;
  if (Result<void> loaded = LoadPart(archive, WorkbookRelationsPart, relations); !loaded) {
    return Failure{loaded.error()};
  }
  std::string styles;
  for (pugi::xml_node relation : relations.document_element().children()) {
    const std::string_view type = Attribute(relation, "Type");
    const std::string target = PartName(Attribute(relation, "Target"));
    // The id is compared before the type, so the first sheet's relationship must be a worksheet; a
    // chart sheet in first place is refused.
    if (Attribute(relation, "Id") == sheetId) {
      if (!EndsWith(type, "/worksheet")) return Failure{"The workbook's first sheet is not a worksheet."};
      parts.firstSheet = target;
    } else if (EndsWith(type, "/sharedStrings")) {
      parts.sharedStrings = target;
    } else if (EndsWith(type, "/styles")) {
      styles = target;
    }
  }
  if (parts.firstSheet.empty() || !archive.Has(parts.firstSheet)) return Failure{"The workbook has no sheet."};
  // A part that is named but absent counts as not there, so the caller does not try to read it.
  if (!parts.sharedStrings.empty() && !archive.Has(parts.sharedStrings)) parts.sharedStrings.clear();
  // Styles are optional: without them cellFormats stays empty. A styles part that is present but
  // cannot be read fails the whole workbook.
  if (!styles.empty() && archive.Has(styles)) {
    if (Result<void> read = ReadStyles(archive, styles, parts); !read) return Failure{read.error()};
  }
  return parts;
}

}  // namespace tarvin
