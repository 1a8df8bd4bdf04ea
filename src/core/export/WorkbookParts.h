#pragma once
#include <string>
#include <vector>

#include "core/base/Result.h"
#include "core/export/NumberFormat.h"

namespace tarvin {

class WorkbookArchive;

// Where a workbook keeps what reading its first sheet needs.
struct WorkbookParts {
  std::string firstSheet;     // part name, e.g. "xl/worksheets/sheet1.xml"
  std::string sharedStrings;  // empty when the workbook has none
  bool date1904 = false;
  std::vector<NumberFormat> cellFormats;  // by the cells' style index
};

// Reads the workbook, its relationships and its styles.
Result<WorkbookParts> ReadWorkbookParts(const WorkbookArchive& archive);

}  // namespace tarvin
