/*
 * Lays out text glyph by glyph and hands it to the painter as one run. The constructor caches
 * index and advance for ASCII from the space up, so the byte-string overloads need only table
 * lookups, while the QString ones ask the font each time. Both Add overloads append to the same
 * pending glyph and position lists, which stay parallel, and Flush draws them under the painter's
 * transform and pen of that moment. Pending text must therefore be flushed before either changes.
 */
#include "render/report/PlainText.h"

#include <QPainter>
#include <cmath>

namespace tarvin::render {
namespace {

// Grid steps per point: the font system's own fixed-point grid.
constexpr int GridSteps = 64;

QFont Enlarged(QFont font) {
  font.setPixelSize(font.pixelSize() * GridSteps);
  return font;
}

// An advance of 5.56 points becomes 356 steps (355.84 rounded), so summed positions stay whole.
double OnGrid(double points) { return std::round(points * GridSteps); }

}  // namespace

PlainText::PlainText(const QFont& font)
    : metrics_(QRawFont::fromFont(font)), drawn_(QRawFont::fromFont(Enlarged(font))) {
  for (std::size_t c = ' '; c < TableSize; ++c) {
    const QList<quint32> indexes = metrics_.glyphIndexesForString(QString(QChar(static_cast<char16_t>(c))));
    // A character that does not map to exactly one glyph keeps index 0 and advance 0.
    if (indexes.size() != 1) continue;
    glyphs_[c] = indexes.front();
    advances_[c] = Advances(indexes).front();
  }
}

// Works bytewise, so a two-byte UTF-8 character shows as two '?'.
std::size_t PlainText::Slot(char c) const {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= ' ' && byte < TableSize - 1 ? byte : static_cast<std::size_t>('?');
}

QList<double> PlainText::Advances(const QList<quint32>& glyphs) const {
  QList<double> steps;
  steps.reserve(glyphs.size());
  for (const QPointF& advance : metrics_.advancesForGlyphIndexes(glyphs)) steps.append(OnGrid(advance.x()));
  // Pads with zeros should the font return fewer advances than glyphs, since Add indexes both
  // lists together.
  steps.resize(glyphs.size(), 0.0);
  return steps;
}

double PlainText::Width(std::string_view text) const {
  double width = 0.0;
  for (const char c : text) width += advances_[Slot(c)];
  return width / GridSteps;
}

void PlainText::Add(std::string_view text, double x, double y) {
  double at = OnGrid(x);
  const double baseline = OnGrid(y);
  for (const char c : text) {
    const std::size_t slot = Slot(c);
    if (slot != ' ') {
      runGlyphs_.append(glyphs_[slot]);
      runPositions_.append(QPointF(at, baseline));
    }
    at += advances_[slot];
  }
}

double PlainText::Width(const QString& text) const {
  double width = 0.0;
  for (const double advance : Advances(metrics_.glyphIndexesForString(text))) width += advance;
  return width / GridSteps;
}

void PlainText::Add(const QString& text, double x, double y) {
  const QList<quint32> glyphs = metrics_.glyphIndexesForString(text);
  const QList<double> advances = Advances(glyphs);
  double at = OnGrid(x);
  const double baseline = OnGrid(y);
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    runGlyphs_.append(glyphs[i]);
    runPositions_.append(QPointF(at, baseline));
    at += advances[i];
  }
}

void PlainText::Flush(QPainter& painter) {
  if (runGlyphs_.isEmpty()) return;
  {
    QGlyphRun run;
    run.setRawFont(drawn_);
    run.setGlyphIndexes(runGlyphs_);
    run.setPositions(runPositions_);
    painter.save();
    // Undoes the grid factor: x = 53 was stored as 3392 and lands on 53 again.
    painter.scale(1.0 / GridSteps, 1.0 / GridSteps);
    painter.drawGlyphRun(QPointF(0.0, 0.0), run);
    painter.restore();
  }
  // Cleared once the run has let go of them, so they keep their capacity.
  runGlyphs_.clear();
  runPositions_.clear();
}

void PlainText::Draw(QPainter& painter, const QString& text, double x, double y) {
  Add(text, x, y);
  Flush(painter);
}

}  // namespace tarvin::render
