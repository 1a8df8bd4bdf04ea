#pragma once
#include <QString>
#include <functional>

#include "render/GraphOptions.h"

namespace tarvin {
struct LoggerState;
struct SealCheck;
struct RecordAttestations;
}

namespace tarvin::render {

inline constexpr const char* NoReadingsToExportMessage = "No readings to export.";

// Told after each page is written (page 1-based, of pages); returning false
// stops the report and leaves no file.
using ReportProgress = std::function<bool(int page, int pages)>;

// Writes the readings in view as a PDF/A-1b report at `file`: page 1 with the
// summary, the readings table over as many A4 pages as it needs, then a page
// with the graph; "Page x of y" under each. The document is written to a
// temporary file beside `file`, synced and renamed over it once complete, so a
// failed or stopped report leaves an existing file whole and no stray file,
// and a link at `file` is replaced rather than followed, as by every export. On
// failure returns false with the message to show in `error` (empty when the
// progress callback stopped it). The graph page draws the graph with `graph`
// and gives the statistics under its limits. With `seal` (the check of the
// record file in view) the summary says whether the record is as sealed.
// With `trail` (what the audit trail holds for the record) the excursions
// show their acknowledgements and the last page the report's signatures.
bool WritePdfReport(const LoggerState& state, const QString& file, QString& error,
                    const ReportProgress& progress = {}, const GraphOptions& graph = {},
                    const SealCheck* seal = nullptr, const RecordAttestations* trail = nullptr);

}  // namespace tarvin::render
