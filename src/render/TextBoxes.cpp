#include "render/TextBoxes.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "render/LaidOutText.h"
#include "render/TextMeasure.h"

namespace tarvin::render {
namespace {

constexpr int SmallestFittedPixels = 7;
const QString Digits = QStringLiteral("0123456789:-");

// Where the ink of `text` laid out in `box` falls.
QRectF InkBox(QPainter& painter, const QRectF& box, int flags, const QString& text) {
  const QFontMetricsF metrics(painter.font());
  const QRectF line = TextLineBox(painter, box, flags | Qt::TextDontClip, text);
  return TightTextBounds(painter.font(), text).translated(line.left(), line.top() + metrics.ascent());
}

}  // namespace

bool TextBoxes::Free(const QRectF& box) const {
  // A box that only touches another is clear of it; rounding in the text
  // layout may leave a fraction of a pixel outside.
  const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
  if (!bounds_.contains(inner)) return false;
  return std::none_of(texts_.begin(), texts_.end(), [&](const DrawnText& other) { return other.box.intersects(inner); });
}

bool DrawLabel(QPainter& painter, TextBoxes& texts, const QRectF& box, int flags, const QString& text) {
  if (text.isEmpty()) return false;
  const QRectF used = InkBox(painter, box, flags, text);
  if (!texts.Free(used)) return false;
  DrawTextLine(painter, box, flags | Qt::TextDontClip, text);
  texts.Add({used, text});
  return true;
}

void DrawCellText(QPainter& painter, TextBoxes& texts, const QRectF& cell, int flags, const QString& text) {
  if (text.isEmpty()) return;
  const QString shown = ElidedText(painter.font(), text, cell.width());
  if (shown.isEmpty() || shown == QStringLiteral("…")) return;
  const QRectF used = InkBox(painter, cell, flags, shown);
  // A cell too low for the line leaves it out rather than spill over its row.
  if (!cell.adjusted(-0.5, -1.0, 0.5, 1.0).contains(used) || !texts.Free(used)) return;
  DrawTextLine(painter, cell, flags | Qt::TextDontClip, shown);
  texts.Add({used, shown});
}

double DigitRowHeight(const QFont& font) { return TightTextBounds(font, Digits).height() + 2.0; }

QFont FitDigitRows(QFont font, double height, int rows) {
  while (font.pixelSize() > SmallestFittedPixels && rows * DigitRowHeight(font) > height) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  return font;
}

bool DrawDigitLabel(QPainter& painter, TextBoxes& texts, double left, double width, double rowTop, int flags,
                    const QString& text) {
  // The line is placed so that the digits' ink starts a pixel below rowTop.
  const QFontMetricsF metrics(painter.font());
  const double baseline = rowTop + 1.0 - TightTextBounds(painter.font(), Digits).top();
  const QRectF box(left, baseline - metrics.ascent(), width, metrics.height());
  return DrawLabel(painter, texts, box, (flags & Qt::AlignHorizontal_Mask) | Qt::AlignTop, text);
}

}  // namespace tarvin::render
