#pragma once
#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace tarvin::render {

// One text as drawn: the box its ink takes and what it says.
struct DrawnText {
  QRectF box;
  QString text;
};

// The texts one drawing of the graph has placed: a label is drawn only where
// it stays inside the drawing and clear of every text drawn before it, so
// what does not fit is left out rather than drawn over another.
class TextBoxes {
 public:
  explicit TextBoxes(const QRectF& bounds) : bounds_(bounds) {}
  // Whether a text at `box` would stay inside and clear of the others.
  bool Free(const QRectF& box) const;
  void Add(const DrawnText& text) { texts_.push_back(text); }
  const QRectF& Bounds() const { return bounds_; }
  const std::vector<DrawnText>& Texts() const { return texts_; }

 private:
  QRectF bounds_;
  std::vector<DrawnText> texts_;
};

// Draws `text` aligned in `box` when the space its ink takes is free;
// returns whether it was drawn.
bool DrawLabel(QPainter& painter, TextBoxes& texts, const QRectF& box, int flags, const QString& text);

// A table cell's text: shortened with "…" to the cell's width, left out when
// the cell is not tall enough for a line.
void DrawCellText(QPainter& painter, TextBoxes& texts, const QRectF& cell, int flags, const QString& text);

// The height of one row of digit labels (times, dates, axis values) in
// `font`: the ink of the digits and a pixel above and below.
double DigitRowHeight(const QFont& font);

// `font` made smaller until `rows` rows of digit labels fit in `height`, down
// to the smallest size that can still be read.
QFont FitDigitRows(QFont font, double height, int rows);

// Draws digit labels in a row whose top is `rowTop`, aligned by `flags`
// horizontally within `left`..`left + width`.
bool DrawDigitLabel(QPainter& painter, TextBoxes& texts, double left, double width, double rowTop, int flags,
                    const QString& text);

}  // namespace tarvin::render
