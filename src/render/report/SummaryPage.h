#pragma once

class QPainter;

namespace tarvin {
struct LoggerState;
struct SealCheck;
}

namespace tarvin::render {

struct ReportFonts;

// Page 1 above the table: the logger name as the title and the boxed summary
// (serial number, first and last time, number of readings, and the minimum,
// maximum and mean of every channel) and, for a sealed record, its SHA-256,
// the key's fingerprint and whether it changed since it was downloaded.
void DrawSummary(QPainter& painter, const LoggerState& state, const ReportFonts& fonts, const SealCheck* seal);

}  // namespace tarvin::render
