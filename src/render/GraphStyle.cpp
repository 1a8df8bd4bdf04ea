#include "render/GraphStyle.h"

#include <array>
#include <cmath>

#include "core/base/Cp936.h"

namespace tarvin::render {
namespace {

constexpr std::array<QRgb, 8> Palette = {0xC00000FF, 0xC0FF0000, 0xC0000000, 0xC0F5D84B,
                                         0xC0804080, 0xC0FF00FF, 0xC000FFFF, 0xC0FF8000};

// Cell height over em size of the Latin fonts the layout was made for.
constexpr double CellPerEm = 1.15;
// The layout shrinks axis texts with the number of bands until they cannot
// be read; below this many pixels they stay at this size.
constexpr int SmallestReadablePixels = 11;

}  // namespace

QColor ChannelColor(int channelIndex) {
  return QColor::fromRgba(Palette[static_cast<std::size_t>(channelIndex) % Palette.size()]);
}

QColor Over(const QColor& top, const QColor& ground) {
  const int a = top.alpha();
  const auto mix = [a](int t, int g) { return (t * a + g * (255 - a) + 127) / 255; };
  return QColor(mix(top.red(), ground.red()), mix(top.green(), ground.green()), mix(top.blue(), ground.blue()));
}

QFont GraphFont(double cellHeight, QFont::Weight weight) {
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Arial")});
  font.setPixelSize(std::max(SmallestReadablePixels, static_cast<int>(cellHeight / CellPerEm)));
  font.setWeight(weight);
  font.setStyleStrategy(QFont::PreferQuality);
  return font;
}

QPen ScaledPen(const QColor& color, const GraphArea& area, double pixels) {
  QPen pen(color);
  pen.setWidthF(std::max(1.0, std::round(pixels * area.sy)));
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

QString StoredText(std::string_view cp936) { return QString::fromStdString(Cp936ToUtf8(cp936)); }

}  // namespace tarvin::render
