/*
 * Paints the band above the plot: a title two rows high, then a shaded table with one summary row
 * and a row of statistics per channel. Everything is placed on the same grid of nine equal columns
 * and header.rows rows. Backgrounds go down first, then cells and texts, and the grid lines last,
 * because the cell fills would otherwise cover them.
 */
#include "render/GraphHeader.h"

#include <QPainter>
#include <algorithm>

#include "core/state/ChannelCaption.h"
#include "core/state/LoggerState.h"
#include "render/GraphStyle.h"
#include "render/GraphTexts.h"
#include "render/PlotFrame.h"
#include "render/RasterFill.h"

namespace tarvin::render {
namespace {

struct Cell {
  int ninths;
  bool filled;
  QString text;
};

// The shade is blended with HeaderShade beforehand and filled opaquely, so the result fits only on
// the header's shaded ground. Text takes the pen and font the caller has set.
void DrawCell(QPainter& painter, TextBoxes& texts, const QRectF& box, bool filled, const QString& text) {
  if (filled) FillOpaque(painter, box, Over(CellShade, HeaderShade));
  DrawCellText(painter, texts, box, Qt::AlignCenter, text);
}

void DrawSummaryRow(QPainter& painter, TextBoxes& texts, const GraphArea& area, const HeaderGeometry& header,
                    const LoggerState& state, int headerChannels) {
  const double ninth = area.Width() / 9.0;
  const double y = area.top + 2 * header.rowHeight + area.Py(1);
  // At least 1, so that n - 1 is a valid index; with no readings, both stamps come from entry 0.
  const int n = std::clamp(state.ReadingCount, 1, static_cast<int>(MaxReadings));
  // The widths add up to nine ninths. DrawHeaderGrid relies on where these cells begin and end, so
  // a change here needs one there.
  const Cell cells[] = {
      {2, true, QStringLiteral("%1 channels").arg(headerChannels)},
      {1, true, QStringLiteral("%1 logs").arg(n)},
      {1, false, QStringLiteral("Begin:")},
      {2, true, StampDateTime(state.ReadingTimes[0])},
      {1, false, QStringLiteral("End:")},
      {2, true, StampDateTime(state.ReadingTimes[static_cast<std::size_t>(n - 1)])},
  };
  double x = area.left + area.Px(1);
  for (const Cell& cell : cells) {
    DrawCell(painter, texts, QRectF(x, y, cell.ninths * ninth, header.rowHeight), cell.filled, cell.text);
    x += cell.ninths * ninth;
  }
}

void DrawChannelRow(QPainter& painter, TextBoxes& texts, const GraphArea& area, const HeaderGeometry& header,
                    const LoggerState& state, int channel) {
  const std::size_t c = static_cast<std::size_t>(channel);
  const GraphStatistics& stats = state.Statistics;
  const double ninth = area.Width() / 9.0;
  // Two title rows and the summary row come first: with rows of 20, channel 0 starts 60 below the
  // top.
  const double rowTop = area.top + (channel + 3) * header.rowHeight;
  const double y = rowTop + area.Py(1);
  const std::int32_t decimals = state.Decimals[c];
  const Cell cells[] = {
      {1, false, SensorName(state, channel)},
      {1, false, QString::fromStdString(ChannelLabel(state, c))},
      {1, false, QStringLiteral("Maximum")},
      {1, true, StatisticText(stats.maximum[c], decimals)},
      {1, false, QStringLiteral("Minimum")},
      {1, true, StatisticText(stats.minimum[c], decimals)},
      {1, false, QStringLiteral("Average")},
      {1, true, StatisticText(stats.average[c], decimals)},
  };
  for (int k = 1; k <= 8; ++k) {
    const double x = area.left + area.Width() * k / 9.0 + (k == 1 ? area.Px(1) : 0.0);
    const Cell& cell = cells[k - 1];
    DrawCell(painter, texts, QRectF(x, y, ninth, header.rowHeight), cell.filled, cell.text);
  }
  // The colour swatch fills the middle third of the first column, which the text cells leave free,
  // and two thirds of the row's height: 12 of 18, with 3 left above and below.
  const double inset = header.rowHeight / 6.0;
  FillOpaque(painter, QRectF(area.left + area.Width() / 27.0, rowTop + inset, area.Width() / 27.0,
                             header.rowHeight - 2 * inset),
             Over(ChannelColor(channel), HeaderShade));
}

void DrawHeaderGrid(QPainter& painter, const GraphArea& area, const HeaderGeometry& header) {
  painter.setPen(ScaledPen(GridColor, area, 1));
  // Starts below the title, which has no lines across it; the last line falls on the header's
  // bottom.
  for (int j = 2; j <= header.rows; ++j) {
    const double y = area.top + j * header.rowHeight;
    DrawLine(painter, QPointF(area.left, y), QPointF(area.right, y));
  }
  const double bottom = header.bottom - area.Py(1);
  for (int k = 0; k <= 9; ++k) {
    const double x = area.left + k * area.Width() / 9.0;
    // These three column edges fall inside the summary row's cells that are two ninths wide, so
    // their lines start one row lower, at the first channel row.
    const bool cutsWideCell = k == 1 || k == 5 || k == 8;
    const double top = area.top + (cutsWideCell ? 3 : 2) * header.rowHeight;
    DrawLine(painter, QPointF(x, top), QPointF(x, bottom));
  }
}

}  // namespace

void DrawGraphHeader(QPainter& painter, TextBoxes& texts, const GraphArea& area, const HeaderGeometry& header,
                     const LoggerState& state) {
  const double rh = header.rowHeight;
  FillOpaque(painter, QRectF(area.left, area.top, area.Width(), 2 * rh), Qt::white);
  FillOpaque(painter, QRectF(area.left, area.top + 2 * rh, area.Width(), header.height - 2 * rh), HeaderShade);

  // Set before any cell is drawn, as the cell helpers choose no pen; DrawHeaderGrid replaces it at
  // the end.
  painter.setPen(Qt::black);
  painter.setFont(GraphFont(rh / 1.3, QFont::Thin));
  DrawCellText(painter, texts, QRectF(area.left, area.top, area.Width(), 2 * rh), Qt::AlignCenter,
               GraphTitleText(state));

  const int headerChannels = header.rows - 3;
  painter.setFont(GraphFont(rh / 1.5));
  DrawSummaryRow(painter, texts, area, header, state, headerChannels);
  for (int channel = 0; channel < headerChannels; ++channel) {
    DrawChannelRow(painter, texts, area, header, state, channel);
  }
  DrawHeaderGrid(painter, area, header);
}

}  // namespace tarvin::render
