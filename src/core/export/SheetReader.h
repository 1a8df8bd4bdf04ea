#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/base/Result.h"

namespace tarvin {

class WorkbookArchive;
struct WorkbookParts;

// One row of a sheet as its cells show: shared and inline texts, numbers
// through their number format, booleans as TRUE/FALSE, formula cells by the
// value last calculated (formulas are never evaluated here).
struct SheetRow {
  int number = 0;                  // as the spreadsheet numbers rows, from 1
  std::vector<std::string> cells;  // columns A.. up to the reader's column limit
  int usedColumns = 0;             // one past the last cell holding anything
};

// Called for every row holding anything, top to bottom; returns false to stop.
using SheetRowHandler = std::function<bool(const SheetRow&)>;

// Streams the workbook's first sheet.
Result<void> ReadFirstSheet(const WorkbookArchive& archive, const WorkbookParts& parts,
                            const std::vector<std::string>& sharedStrings, int columnLimit,
                            const SheetRowHandler& handler);

// "D12" for the cell in column 3 (from 0) of row 12.
std::string CellName(int column, int row);

}  // namespace tarvin
