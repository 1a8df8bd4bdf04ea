#pragma once
// Workbooks put together part by part, independently of the program's own
// writer, so the reader can be shown every kind of cell and every fault.
#include <zip.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tarvin::testing {

using WorkbookPart = std::pair<std::string, std::string>;

// A zip archive holding `parts` (name, bytes), deflated, or stored as they
// are (so that no packing ratio applies).
inline void WriteZip(const std::filesystem::path& file, const std::vector<WorkbookPart>& parts, bool stored = false) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("cannot create " + file.string());
  for (const auto& [name, bytes] : parts) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
    if (stored && index >= 0) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + file.string());
}

inline std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

// A row of inline-string cells from column A, as texts typed into a sheet.
inline std::string TextRow(int row, const std::vector<std::string>& texts) {
  std::string xml = "<row r=\"" + std::to_string(row) + "\">";
  for (std::size_t c = 0; c < texts.size(); ++c) {
    if (texts[c].empty()) continue;
    const std::string name = std::string(1, static_cast<char>('A' + c)) + std::to_string(row);
    xml += "<c r=\"" + name + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + XmlEscaped(texts[c]) +
           "</t></is></c>";
  }
  return xml + "</row>";
}

struct SheetParts {
  std::string sheetData;          // the XML inside <sheetData>
  std::string sharedStrings = {};  // the <si> items, or empty for no table
  std::string numFmts = {};        // the <numFmt> items
  std::string cellXfs = "<xf numFmtId=\"0\"/>";
  bool date1904 = false;
};

inline std::vector<WorkbookPart> MinimalWorkbookParts(const SheetParts& sheet) {
  const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
  const std::string relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  std::vector<WorkbookPart> parts = {
      {"[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>"},
      {"xl/workbook.xml", "<?xml version=\"1.0\"?><workbook " + ns + " xmlns:r=\"" + relNs + "\">" +
                              (sheet.date1904 ? "<workbookPr date1904=\"1\"/>" : "") +
                              "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"" + relNs + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
       "<Relationship Id=\"rId2\" Type=\"" + relNs + "/styles\" Target=\"styles.xml\"/>"
       "<Relationship Id=\"rId3\" Type=\"" + relNs + "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
       "</Relationships>"},
      {"xl/styles.xml", "<?xml version=\"1.0\"?><styleSheet " + ns + "><numFmts>" + sheet.numFmts +
                            "</numFmts><cellXfs>" + sheet.cellXfs + "</cellXfs></styleSheet>"},
      {"xl/worksheets/sheet1.xml",
       "<?xml version=\"1.0\"?><worksheet " + ns + "><sheetData>" + sheet.sheetData + "</sheetData></worksheet>"},
  };
  if (!sheet.sharedStrings.empty()) {
    parts.push_back({"xl/sharedStrings.xml", "<?xml version=\"1.0\"?><sst " + ns + ">" + sheet.sharedStrings + "</sst>"});
  }
  return parts;
}

inline void WriteWorkbook(const std::filesystem::path& file, const SheetParts& sheet) {
  WriteZip(file, MinimalWorkbookParts(sheet));
}

// Rows 1..4 of the exported layout as typed texts, then `readings` rows of
// typed texts (sequence number, date, time, values...) from row 5.
inline std::string LayoutRows(const std::string& count, const std::vector<std::string>& headers,
                              const std::vector<std::vector<std::string>>& readings,
                              const std::string& serial = "TV00000042") {
  std::vector<std::string> headerRow = {"SN", "DATE", "TIME"};
  headerRow.insert(headerRow.end(), headers.begin(), headers.end());
  std::string xml = TextRow(1, {"Logger Name:", "Walk in cold room"}) + TextRow(2, {"Serial Number:", serial}) +
                    TextRow(3, {"Logs Amount:", count}) + TextRow(4, headerRow);
  for (std::size_t r = 0; r < readings.size(); ++r) xml += TextRow(static_cast<int>(5 + r), readings[r]);
  return xml;
}

}  // namespace tarvin::testing
