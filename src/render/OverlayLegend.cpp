#include "render/OverlayLegend.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/state/LoggerState.h"
#include "render/GraphLayouts.h"
#include "render/GraphStyle.h"
#include "render/OverlayCurves.h"
#include "render/TextMeasure.h"

namespace tarvin::render {
namespace {

// Rows stay readable in a small window and modest in a large one.
constexpr double SmallestRowPixels = 12.0;
constexpr double LargestRowPixels = 16.0;
constexpr double StrokePixels = 8.0;
constexpr double StrokeGapPixels = 3.0;
constexpr double PaddingPixels = 4.0;
constexpr double EntryGapPixels = 12.0;
// A name is not shortened below a few letters; what still does not fit is
// cut at the box's edge.
constexpr double ShortestNamePixels = 40.0;
const QColor LegendGround = QColor::fromRgba(0xE8FFFFFF);

struct Entry {
  QString name;
  std::vector<QColor> strokes;
};

// The channels drawn for a file with `channelCount` channels: the shown ones.
std::vector<int> DrawnChannels(const LoggerState& inView, std::uint32_t channelCount) {
  const auto count = std::min<std::uint32_t>({inView.ChannelCount, channelCount, MaxChannels});
  std::vector<int> channels;
  for (std::uint32_t c = 0; c < count; ++c) {
    if (inView.ChannelShown[c] != 0) channels.push_back(static_cast<int>(c));
  }
  return channels;
}

std::vector<Entry> Entries(const GraphPass& pass) {
  std::vector<Entry> entries;
  // Readings not saved yet are named as the window's title names them.
  const QString title = QString::fromStdString(pass.state.OpenFileTitle);
  Entry inView{title.isEmpty() ? QStringLiteral("Untitled") : title, {}};
  for (const int c : DrawnChannels(pass.state, pass.state.ChannelCount)) inView.strokes.push_back(ChannelColor(c));
  entries.push_back(std::move(inView));
  for (const GraphOverlay& overlay : pass.options.overlays) {
    // A file none of whose readings is drawn is not named either.
    if (!overlay.readings || !OverlayMeetsView(pass.state, *overlay.readings)) continue;
    Entry entry{overlay.name, {}};
    const std::uint32_t count = overlay.readings ? overlay.readings->ChannelCount : 0;
    for (const int c : DrawnChannels(pass.state, count)) entry.strokes.push_back(OverlayColor(c));
    entries.push_back(std::move(entry));
  }
  return entries;
}

struct Span {
  double left = 0.0;
  double right = 0.0;
  double Width() const { return right - left; }
};

// The widest stretch between `left` and `right` that none of `taken` reaches into.
Span WidestFreeSpan(std::vector<Span> taken, double left, double right) {
  std::sort(taken.begin(), taken.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
  Span best{left, left};
  double from = left;
  for (const Span& span : taken) {
    if (std::min(span.left, right) - from > best.Width()) best = {from, std::min(span.left, right)};
    from = std::max(from, span.right);
  }
  if (right - from > best.Width()) best = {from, right};
  return best;
}

// A place the legend may take: rows from `top` to `bottom`, across `span`.
struct Room {
  double top = 0.0;
  double bottom = 0.0;
  Span span;
};

// The strip's whole height beside the texts in it (captions, unit labels),
// and its parts above and below those texts across the whole width.
std::vector<Room> Rooms(const TextBoxes& texts, double left, double right, double top, double bottom, double margin) {
  std::vector<Span> taken;
  double textsTop = bottom;
  double textsBottom = top;
  for (const DrawnText& text : texts.Texts()) {
    const QRectF& box = text.box;
    if (box.bottom() <= top || box.top() >= bottom || box.right() <= left || box.left() >= right) continue;
    taken.push_back({box.left() - margin, box.right() + margin});
    textsTop = std::min(textsTop, box.top() - margin / 2);
    textsBottom = std::max(textsBottom, box.bottom() + margin / 2);
  }
  std::vector<Room> rooms{{top, bottom, WidestFreeSpan(taken, left, right)}};
  if (!taken.empty()) {
    rooms.push_back({top, textsTop, {left, right}});
    rooms.push_back({textsBottom, bottom, {left, right}});
  }
  return rooms;
}

struct Placed {
  std::size_t entry = 0;
  int row = 0;
  double left = 0.0;  // from the box's inner left
  double nameWidth = 0.0;
};

struct LegendGeometry {
  double rowHeight = 0.0;
  double stroke = 0.0;
  double strokeGap = 0.0;
  double entryGap = 0.0;
  double padding = 0.0;
  double shortestName = 0.0;
  QFont font;
};

double SwatchWidth(const LegendGeometry& g, const Entry& entry) {
  return static_cast<double>(entry.strokes.size()) * (g.stroke + g.strokeGap);
}

struct Flowed {
  std::vector<Placed> placed;
  int rows = 1;
  double widest = 0.0;
  double nameCap = 0.0;
  bool fits = false;
};

// Entries left to right, a new row when one would pass `width`, each name
// at most `nameCap` wide.
Flowed Flow(const LegendGeometry& g, const std::vector<Entry>& entries, double width, double nameCap) {
  Flowed flowed;
  flowed.nameCap = nameCap;
  double x = 0.0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const double nameWidth = std::min(nameCap, std::ceil(TextAdvance(g.font, entries[i].name)));
    const double entryWidth = SwatchWidth(g, entries[i]) + nameWidth;
    if (x > 0.0 && x + g.entryGap + entryWidth > width) {
      ++flowed.rows;
      x = 0.0;
    }
    if (x > 0.0) x += g.entryGap;
    flowed.placed.push_back({i, flowed.rows - 1, x, nameWidth});
    x += entryWidth;
    flowed.widest = std::max(flowed.widest, x);
  }
  return flowed;
}

// The entries in `rows` rows of `width`, names shortened as far as needed
// (and no further than a few letters).
Flowed Fit(const LegendGeometry& g, const std::vector<Entry>& entries, double width, int rows) {
  double nameCap = width;
  Flowed flowed = Flow(g, entries, width, nameCap);
  while ((flowed.rows > rows || flowed.widest > width) && nameCap > g.shortestName) {
    nameCap = std::max(g.shortestName, nameCap * 0.85);
    flowed = Flow(g, entries, width, nameCap);
  }
  flowed.fits = flowed.rows <= rows && flowed.widest <= width;
  return flowed;
}

}  // namespace

void DrawOverlayLegend(GraphPass& pass, const PlotGeometry& plot) {
  if (pass.options.overlays.empty()) return;
  QPainter& painter = pass.painter;
  const GraphArea& area = pass.area;
  const double stripTop = plot.areaTop;
  const double strip = std::max(0.0, plot.top - stripTop);
  LegendGeometry g;
  g.rowHeight = std::clamp(strip * 0.6, area.Py(SmallestRowPixels), area.Py(LargestRowPixels));
  g.stroke = area.Px(StrokePixels);
  g.strokeGap = area.Px(StrokeGapPixels);
  g.entryGap = area.Px(EntryGapPixels);
  g.padding = area.Px(PaddingPixels);
  g.shortestName = area.Px(ShortestNamePixels);
  g.font = GraphFont(g.rowHeight * 0.8);
  const std::vector<Entry> entries = Entries(pass);
  if (entries.size() < 2) return;

  // Clear of the value axes' arrows at the plot's edges and of the texts;
  // the room that shortens the names least wins, the first on a tie.
  const double axisRoom = area.Px(10);
  double longestName = 0.0;
  for (const Entry& entry : entries) longestName = std::max(longestName, std::ceil(TextAdvance(g.font, entry.name)));
  const auto score = [&](const Flowed& flowed) { return flowed.fits ? std::min(flowed.nameCap, longestName) : -1.0; };
  Room room;
  Flowed legend;
  bool chosen = false;
  for (const Room& candidate :
       Rooms(pass.texts, plot.left + axisRoom, plot.right - axisRoom, stripTop, plot.top, area.Px(EntryGapPixels))) {
    const int rows = static_cast<int>((candidate.bottom - candidate.top) / g.rowHeight);
    if (rows < 1 && chosen) continue;
    const Flowed flowed = Fit(g, entries, std::max(0.0, candidate.span.Width() - 2 * g.padding), std::max(rows, 1));
    if (!chosen || (rows >= 1 && score(flowed) > score(legend))) {
      room = candidate;
      legend = flowed;
      chosen = true;
    }
  }

  const double inner = std::max(0.0, room.span.Width() - 2 * g.padding);
  const double height = room.bottom - room.top;
  // A little room above and below the rows where there is some; a strip
  // lower than one row lets the box reach down into the plot's top edge.
  const double padding = std::clamp((height - legend.rows * g.rowHeight) / 2.0, 0.0, area.Py(PaddingPixels) / 2.0);
  const double boxWidth = std::min(legend.widest, inner) + 2 * g.padding;
  const double boxHeight = legend.rows * g.rowHeight + 2 * padding;
  const QRectF box(room.span.right - boxWidth, room.top + std::max(0.0, (height - boxHeight) / 2.0), boxWidth,
                   boxHeight);

  painter.save();
  painter.setClipRect(QRectF(area.left, area.top, area.Width(), area.Height()));
  painter.fillRect(box, LegendGround);
  painter.setPen(ScaledPen(GridColor, area, 1));
  painter.drawRect(box);
  painter.setFont(g.font);
  const double innerLeft = box.left() + g.padding;
  const double innerRight = box.right() - g.padding;
  for (const Placed& p : legend.placed) {
    const Entry& entry = entries[p.entry];
    const double rowTop = box.top() + padding + p.row * g.rowHeight;
    const double middle = std::floor(rowTop + g.rowHeight / 2.0);
    double x = innerLeft + p.left;
    for (const QColor& color : entry.strokes) {
      painter.setPen(ScaledPen(color, area, 2));
      painter.drawLine(QPointF(x, middle), QPointF(x + g.stroke, middle));
      x += g.stroke + g.strokeGap;
    }
    painter.setPen(Qt::black);
    const double width = std::min(p.nameWidth, innerRight - x);
    DrawCellText(painter, pass.texts, QRectF(x, rowTop, width, g.rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                 entry.name);
  }
  painter.restore();
}

}  // namespace tarvin::render
