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
class PlainText {
 public:
  explicit PlainText(const QFont& font);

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

  QRawFont font_;
  std::array<quint32, TableSize> glyphs_{};
  std::array<double, TableSize> advances_{};
  QList<quint32> runGlyphs_;
  QList<QPointF> runPositions_;
};

}  // namespace tarvin::render
