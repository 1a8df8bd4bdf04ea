#pragma once
#include <QFont>
#include <QRectF>
#include <QString>

namespace tarvin::render {

// Measures of a text in a font, remembered per thread: every drawing of the
// graph asks for the same few dozen texts again, and shaping them anew was
// a large part of its cost. The answers are QFontMetricsF's own.
double TextAdvance(const QFont& font, const QString& text);
QRectF TightTextBounds(const QFont& font, const QString& text);
QString ElidedText(const QFont& font, const QString& text, double width);

}  // namespace tarvin::render
