#pragma once
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <array>
#include <string_view>

class QPainter;

namespace tarvin::render {

// Text of one face placed glyph by glyph from the font's character map,
// without shaping: shaping may swap digits for alternate glyphs that have no
// character of their own, which PDF readers then cannot copy or search.
// Texts gather into one glyph run, so a page of table cells is one call.
//
// The PDF writer moves from glyph to glyph with one command each, writing
// the step in the painter's units. Glyphs are placed where the face's own
// metrics put them, on the font system's grid of 1/64 point, but drawn from
// a face 64 times the size under a painter scaled down as much: the steps
// are then whole numbers, a third shorter to write and to compress than the
// fractions of a point would be, on a table of a million cells.
class PlainText {
 public:
  explicit PlainText(const QFont& font);

  // Widths and positions in the painter's units (points).
  // Plain ASCII (the table's cells): bytes outside printable ASCII show as
  // '?'; spaces only advance.
  double Width(std::string_view text) const;
  void Add(std::string_view text, double x, double y);
  // Any text (names, captions, units).
  double Width(const QString& text) const;
  void Add(const QString& text, double x, double y);

  // Draws what was added, in the painter's pen colour, and starts over.
  void Flush(QPainter& painter);
  // Adds and draws one text at once.
  void Draw(QPainter& painter, const QString& text, double x, double y);

 private:
  static constexpr std::size_t TableSize = 128;
  std::size_t Slot(char c) const;
  // Advances in grid steps.
  QList<double> Advances(const QList<quint32>& glyphs) const;

  QRawFont metrics_;
  QRawFont drawn_;
  std::array<quint32, TableSize> glyphs_{};
  std::array<double, TableSize> advances_{};
  QList<quint32> runGlyphs_;
  QList<QPointF> runPositions_;  // grid steps
};

}  // namespace tarvin::render
