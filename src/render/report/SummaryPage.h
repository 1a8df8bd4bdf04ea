#pragma once

class QPainter;

namespace tarvin {
struct LoggerState;
}

namespace tarvin::render {

struct ReportFonts;

// Page 1 above the table: the logger name as the title and the boxed summary
// (serial number, first and last time, number of readings, and the minimum,
// maximum and mean of every channel).
void DrawSummary(QPainter& painter, const LoggerState& state, const ReportFonts& fonts);

}  // namespace tarvin::render
