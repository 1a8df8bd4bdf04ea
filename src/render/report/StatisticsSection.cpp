/*
 * Lays out the report's statistics block: column titles, table rows, excursions with their
 * acknowledgements, then the gaps. One running `baseline` carries the position through all parts;
 * it grows downwards, and the parts after the titles are checked against `bottom`. Texts are
 * collected in a bold and a regular face and painted at the end.
 */
#include "render/report/StatisticsSection.h"

#include <QPainter>
#include <array>

#include "core/view/NumberedExcursions.h"
#include "core/view/StatisticsTable.h"
#include "render/report/PlainText.h"
#include "render/report/ReportFonts.h"
#include "render/report/ReportGeometry.h"

namespace tarvin::render {
namespace {

constexpr int StatisticsFontSize = 8;
constexpr double LineHeight = 11.0;
// Widths of the columns in the order of StatisticsColumns(), in points; the
// last three only when limits are known.
constexpr std::array<double, 10> ColumnWidths = {70, 34, 42, 42, 42, 42, 42, 63, 59, 59};
// The first seven widths take 314 points, all ten 495.
constexpr std::size_t ColumnsWithoutLimits = 7;

}  // namespace

double DrawStatisticsSection(QPainter& painter, const LoggerState& state, const StatisticsOptions& options,
                             const ReportFonts& fonts, double top, double bottom, const RecordAttestations* trail) {
  const ReadingStatistics stats = ComputeReadingStatistics(state, options);
  const StatisticsTable table = MakeStatisticsTable(state, stats, options);
  const std::vector<NumberedExcursion> numbered = NumberExcursions(state, stats);
  const std::size_t columns = table.limitsKnown ? ColumnWidths.size() : ColumnsWithoutLimits;
  PlainText bold(fonts.Bold(StatisticsFontSize));
  PlainText regular(fonts.Regular(StatisticsFontSize));
  double baseline = top + LineHeight;
  const auto row = [&](PlainText& face, const std::vector<std::string>& cells) {
    double x = TableLeft;
    // Both bounds are needed: the first leaves out the limit columns, the second copes with a row
    // that has fewer cells.
    for (std::size_t c = 0; c < columns && c < cells.size(); ++c) {
      face.Add(QString::fromStdString(cells[c]), x, baseline);
      x += ColumnWidths[c];
    }
    baseline += LineHeight;
  };
  row(bold, StatisticsColumns());
  for (const std::vector<std::string>& cells : table.rows) {
    if (baseline > bottom) break;
    row(regular, cells);
  }
  if (!table.excursions.empty() && baseline + LineHeight <= bottom) {
    baseline += LineHeight / 2;
    bold.Add(QStringLiteral("Excursions"), TableLeft, baseline);
    baseline += LineHeight;
    std::size_t shown = 0;
    // Keep a line for the gaps and one for what did not fit.
    while (shown < table.excursions.size() && baseline + 2 * LineHeight <= bottom) {
      // Looked up before `shown` moves on, because the excursion's text and its numbered entry
      // share that index. The trail counts channels from 1, hence the + 1.
      const Acknowledgement* ack =
          trail != nullptr && shown < numbered.size()
              ? AcknowledgementOf(*trail, static_cast<std::int32_t>(numbered[shown].channel + 1), numbered[shown].start)
              : nullptr;
      regular.Add(QString::fromStdString(table.excursions[shown++]), TableLeft, baseline);
      baseline += LineHeight;
      // The acknowledgement is left out when it would use up the reserved lines: with `bottom` at
      // 100 it needs a baseline of 78 or less.
      if (ack != nullptr && baseline + 2 * LineHeight <= bottom) {
        regular.Add(QStringLiteral("    Acknowledged by %1 at %2: %3")
                        .arg(QString::fromStdString(ack->by), QString::fromStdString(ack->at),
                             QString::fromStdString(ack->comment)),
                    TableLeft, baseline);
        baseline += LineHeight;
      }
    }
    if (shown < table.excursions.size()) {
      regular.Add(QStringLiteral("... and %1 more").arg(table.excursions.size() - shown), TableLeft, baseline);
      baseline += LineHeight;
    }
  }
  if (!table.gaps.empty() && baseline <= bottom) {
    baseline += LineHeight / 2;
    regular.Add(QString::fromStdString(table.gaps), TableLeft, baseline);
    baseline += LineHeight;
  }
  // Add is given no painter; the texts reach the page here, so a new Add has to come before these
  // calls.
  bold.Flush(painter);
  regular.Flush(painter);
  // This is the baseline for a next line, not that of the last one drawn.
  return baseline;
}

}  // namespace tarvin::render
