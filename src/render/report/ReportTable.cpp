/*
 * Draws the readings table one page at a time. The constructor fixes the column edges, wraps the
 * captions and derives the header height, which the caller needs to split the rows into pages
 * before it draws any. DrawPage then rules the grid, prints the header and walks its rows, passing
 * each cell to DrawCell. Cells that fit gather in body_ and are drawn together at the end of the
 * page; one that is too wide forces an earlier flush.
 */
#include "render/report/ReportTable.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <charconv>
#include <string>

#include "core/state/ChannelCaption.h"
#include "core/state/LoggerState.h"
#include "render/GraphStyle.h"
#include "render/report/ReportFonts.h"
#include "render/report/ReportGeometry.h"
#include "render/report/ReportTexts.h"
#include "render/report/TableColumns.h"

namespace tarvin::render {
namespace {

constexpr double HeaderLineHeight = 12.0;
constexpr double GridLineWidth = 0.5;
// From a row's top to its text's baseline: 10-point digits sit in the middle.
constexpr double BaselineDrop = 10.5;

// The caption broken at word boundaries (anywhere inside a word too long for
// the cell) onto at most HeaderMaxLines lines; the last line is cut short
// with an ellipsis when the caption needs more.
QStringList WrapCaption(const QString& caption, const QFont& font, double width) {
  QTextLayout layout(caption, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width has to be set before textStart and textLength are read, as it decides where the
    // line ends and the next begins.
    line.setLineWidth(width);
    // With HeaderMaxLines at 3, the third line takes all the remaining caption rather than its own
    // share, so that elidedText can see whether anything has to be cut.
    if (lines.size() == HeaderMaxLines - 1) {
      const QString rest = caption.mid(line.textStart());
      lines << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
      break;
    }
    lines << caption.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

// The order is the column order DrawPage relies on: 0 for the number, 1 for the time, channel c at
// c + 2.
QStringList HeaderCaptions(const LoggerState& state, int channels) {
  QStringList captions{QStringLiteral("SN"), QStringLiteral("Time")};
  for (int c = 0; c < channels; ++c) captions << QString::fromStdString(ChannelCaption(state, static_cast<std::size_t>(c)));
  return captions;
}

}  // namespace

// The channel count is capped at MaxChannels because it later indexes the values and decimals of a
// reading. header_ is built from headerFont_ and edges_ from channels_, so the class must declare
// those two first.
ReportTable::ReportTable(const LoggerState& state, const ReportFonts& fonts)
    : state_(state),
      channels_(static_cast<int>(std::min<std::uint32_t>(state.ChannelCount, MaxChannels))),
      headerFont_(fonts.Bold(TableFontSize)),
      header_(headerFont_),
      body_(fonts.Regular(TableFontSize)),
      edges_(ColumnEdges(channels_, TableLeft, TableRight)) {
  int lines = 1;
  const QStringList captions = HeaderCaptions(state, channels_);
  for (std::size_t column = 0; column + 1 < edges_.size(); ++column) {
    const double width = edges_[column + 1] - edges_[column] - 2 * CellPadding;
    headerLines_.push_back(WrapCaption(captions[static_cast<qsizetype>(column)], headerFont_, width));
    lines = std::max(lines, static_cast<int>(headerLines_.back().size()));
  }
  // The tallest caption sets the height for all columns: one line gives 14 points, three give 3 x
  // 12 + 2 = 38.
  headerHeight_ = std::max(TableRowHeight, lines * HeaderLineHeight + 2.0);
}

// Rules rows + 1 lines below the top one; r = 0 is the line under the header, so a table without
// rows still has its header boxed. `bottom` has to match the last of these lines for the verticals
// to meet it.
void ReportTable::DrawGrid(QPainter& painter, double top, double bottom, std::int32_t rows) const {
  QList<QLineF> lines;
  lines << QLineF(edges_.front(), top, edges_.back(), top);
  for (std::int32_t r = 0; r <= rows; ++r) {
    const double y = top + headerHeight_ + r * TableRowHeight;
    lines << QLineF(edges_.front(), y, edges_.back(), y);
  }
  for (const double x : edges_) lines << QLineF(x, top, x, bottom);
  QPen pen(Qt::black);
  pen.setWidthF(GridLineWidth);
  painter.setPen(pen);
  painter.drawLines(lines);
}

// A one-line caption in a 38-point header starts (38 - 12) / 2 = 13 points down, level with the
// middle line of a three-line neighbour.
void ReportTable::DrawHeader(QPainter& painter, double top) {
  const double ascent = QFontMetricsF(headerFont_).ascent();
  for (std::size_t column = 0; column < headerLines_.size(); ++column) {
    const QStringList& lines = headerLines_[column];
    // Lines centred as a block in the header's height.
    double baseline = top + (headerHeight_ - lines.size() * HeaderLineHeight) / 2.0 + ascent - 1.0;
    for (const QString& line : lines) {
      header_.Add(line, edges_[column] + CellPadding, baseline);
      baseline += HeaderLineHeight;
    }
  }
  header_.Flush(painter);
}

void ReportTable::DrawCell(QPainter& painter, std::string_view text, std::size_t column, double baseline) {
  const double x = edges_[column] + CellPadding;
  const double room = edges_[column + 1] - edges_[column] - 2 * CellPadding;
  const double width = body_.Width(text);
  if (width <= room) {
    body_.Add(text, x, baseline);
    return;
  }
  // A text wider than its cell (a huge value) is drawn smaller to fit, so
  // it never runs into the next column.
  body_.Flush(painter);
  // Cells already pending hold page coordinates, hence the flush before this point; drawn under
  // the transform below they would be shifted and shrunk too.
  painter.save();
  painter.translate(x, baseline);
  // Both axes shrink alike: a text 50 points wide in 40 points of room is drawn at 0.8, still on
  // the row's baseline because the origin was moved there first.
  painter.scale(room / width, room / width);
  body_.Add(text, 0.0, 0.0);
  body_.Flush(painter);
  painter.restore();
}

// Rows run from `first` up to but not including `end`, counted from 0, while the printed number is
// r + 1.
void ReportTable::DrawPage(QPainter& painter, double top, std::int32_t first, std::int32_t end) {
  const std::int32_t rows = std::max<std::int32_t>(0, end - first);
  DrawGrid(painter, top, top + headerHeight_ + rows * TableRowHeight, rows);
  DrawHeader(painter, top);
  std::string text;
  double rowTop = top + headerHeight_;
  for (std::int32_t r = first; r < end; ++r, rowTop += TableRowHeight) {
    const double baseline = rowTop + BaselineDrop;
    char number[16];
    // A 32-bit number needs at most 11 characters, so 16 suffice; to_chars writes no terminator,
    // and the length comes from its end pointer.
    const auto written = std::to_chars(number, number + sizeof number, r + 1);
    DrawCell(painter, std::string_view(number, static_cast<std::size_t>(written.ptr - number)), 0, baseline);
    text.clear();
    AppendReportTime(text, state_.ReadingTimes[static_cast<std::size_t>(r)]);
    DrawCell(painter, text, 1, baseline);
    const ReadingRow& values = state_.ReadingValues[static_cast<std::size_t>(r)];
    for (int c = 0; c < channels_; ++c) {
      // The buffer can be reused at once, since body_ keeps glyph indexes and not the text.
      text.clear();
      AppendReportValue(text, values[static_cast<std::size_t>(c)], state_.Decimals[static_cast<std::size_t>(c)]);
      DrawCell(painter, text, static_cast<std::size_t>(c) + 2, baseline);
    }
  }
  // Without this the pending cells would turn up on the next page drawn.
  body_.Flush(painter);
}

}  // namespace tarvin::render
