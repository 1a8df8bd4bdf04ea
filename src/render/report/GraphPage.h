#pragma once
#include <QString>

#include "render/GraphOptions.h"

class QPainter;

namespace tarvin {
struct LoggerState;
struct RecordAttestations;
}

namespace tarvin::render {

struct ReportFonts;

// What the report says about itself under the graph.
struct ReportNotes {
  QString timeZone;  // "Times are local time, UTC+08:00"
  QString madeBy;    // program, version and the date the report was made
};

// The page after the table: the graph as the window draws it with `graph`,
// the notes, then the statistics with the limits of `graph` and the
// excursions when limits are known, with the acknowledgements `trail`
// holds. Sections stack from the top; each starts where the last ended. The
// signatures of `trail` close the page at its foot: printed name, date and
// time with its offset, and meaning.
void DrawGraphPage(QPainter& painter, const LoggerState& state, const ReportFonts& fonts, const ReportNotes& notes,
                   const GraphOptions& graph, const RecordAttestations* trail = nullptr);

// "Times are local time, UTC+hh:mm" with the offset of the first reading's
// time, and " to UTC+hh:mm" when the last reading's differs (a clock change
// inside the readings).
QString TimeZoneNote(const LoggerState& state);

}  // namespace tarvin::render
