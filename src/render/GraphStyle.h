#pragma once
#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>
#include <string_view>

#include "render/GraphArea.h"

namespace tarvin::render {

// Channel colours 1..8 (index 0..7), shared by header swatches, curves,
// legend boxes and the status bar panes.
QColor ChannelColor(int channelIndex);

inline const QColor WindowBackground{0, 192, 192};
inline const QColor HeaderShade = QColor::fromRgba(0xFFEEEEE3);
inline const QColor CellShade = QColor::fromRgba(0xA0EFE8BE);
inline const QColor StripeLight = QColor::fromRgba(0xA0F5F5E9);
inline const QColor StripeDark = QColor::fromRgba(0xA0EEEEE3);
inline const QColor GridColor = QColor::fromRgba(0x40000000);
inline const QColor AxisColor = QColor::fromRgba(0xC0000000);

// `top` laid over an opaque `ground`, as one opaque colour. Filling with it
// looks the same as blending and costs a plain fill.
QColor Over(const QColor& top, const QColor& ground);

// A font whose cell is `cellHeight` pixels high, as fonts are sized in the
// graph's layout. The CJK family also carries every Latin glyph the graph uses.
QFont GraphFont(double cellHeight, QFont::Weight weight = QFont::Normal);

// A pen `pixels` screen pixels wide, scaled to the target.
QPen ScaledPen(const QColor& color, const GraphArea& area, double pixels);

// Text stored as code page 936 bytes (names, units), for showing.
QString StoredText(std::string_view cp936);

}  // namespace tarvin::render
