/*
 * Places text glyph by glyph and gathers it until Flush draws it as one run. The constructor looks
 * up glyphs and advances for ASCII once, and the string_view methods work from those tables; the
 * QString methods ask the font each time. Both kinds of Add feed the same run.
 */
#include "render/report/PlainText.h"

#include <QPainter>

namespace tarvin::render {

PlainText::PlainText(const QFont& font) : font_(QRawFont::fromFont(font)) {
  for (std::size_t c = ' '; c < TableSize; ++c) {
    const QList<quint32> indexes = font_.glyphIndexesForString(QString(QChar(static_cast<char16_t>(c))));
    // A character without exactly one glyph keeps glyph 0 and no advance.
    if (indexes.size() != 1) continue;
    glyphs_[c] = indexes.front();
    const QList<QPointF> advances = font_.advancesForGlyphIndexes(indexes);
    advances_[c] = advances.isEmpty() ? 0.0 : advances.front().x();
  }
}

// The cast to unsigned keeps bytes from 128 up from becoming negative indexes. Code 127 is
// excluded as a control character, and a UTF-8 character of three bytes shows as three question
// marks.
std::size_t PlainText::Slot(char c) const {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= ' ' && byte < TableSize - 1 ? byte : static_cast<std::size_t>('?');
}

double PlainText::Width(std::string_view text) const {
  double width = 0.0;
  for (const char c : text) width += advances_[Slot(c)];
  return width;
}

void PlainText::Add(std::string_view text, double x, double y) {
  for (const char c : text) {
    const std::size_t slot = Slot(c);
    if (slot != ' ') {
      runGlyphs_.append(glyphs_[slot]);
      runPositions_.append(QPointF(x, y));
    }
    x += advances_[slot];
  }
}

double PlainText::Width(const QString& text) const {
  double width = 0.0;
  for (const QPointF& advance : font_.advancesForGlyphIndexes(font_.glyphIndexesForString(text))) width += advance.x();
  return width;
}

void PlainText::Add(const QString& text, double x, double y) {
  const QList<quint32> glyphs = font_.glyphIndexesForString(text);
  const QList<QPointF> advances = font_.advancesForGlyphIndexes(glyphs);
  for (qsizetype i = 0; i < glyphs.size() && i < advances.size(); ++i) {
    runGlyphs_.append(glyphs[i]);
    runPositions_.append(QPointF(x, y));
    x += advances[i].x();
  }
}

// Positions are kept as added, so the painter's transform at the time of Flush applies to the
// whole run. Flush before changing the transform.
void PlainText::Flush(QPainter& painter) {
  if (runGlyphs_.isEmpty()) return;
  {
    QGlyphRun run;
    run.setRawFont(font_);
    run.setGlyphIndexes(runGlyphs_);
    run.setPositions(runPositions_);
    painter.drawGlyphRun(QPointF(0.0, 0.0), run);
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
