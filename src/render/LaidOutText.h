#pragma once
#include <QRectF>
#include <QString>

class QPainter;

namespace tarvin::render {

// QPainter::drawText(box, flags, text) and QPainter::boundingRect of the
// same, for a single line of text with Qt::TextDontClip. The graph draws
// the same few dozen texts in the same boxes at every redraw, and laying
// them out anew was most of what its texts cost: here each is laid out once
// per font, text, flags and box size, then drawn through the same line
// drawing the painter uses, so the pixels are the painter's own. Other
// texts, flags, directions and devices go to the painter.
void DrawTextLine(QPainter& painter, const QRectF& box, int flags, const QString& text);
QRectF TextLineBox(QPainter& painter, const QRectF& box, int flags, const QString& text);

}  // namespace tarvin::render
