#include "render/LaidOutText.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <memory>
#include <mutex>

namespace tarvin::render {
namespace {

// Beyond this many texts a cache starts again; a drawing needs far fewer.
constexpr qsizetype CacheLimit = 2048;
// The painter lays a line out this wide when it does not wrap.
constexpr double UnwrappedWidth = 0x01000000;

struct LayoutKey {
  QFont font;
  QString text;
  int flags = 0;
  Qt::LayoutDirection direction = Qt::LeftToRight;
  double width = 0.0;
  double height = 0.0;
  bool operator==(const LayoutKey& other) const {
    return flags == other.flags && direction == other.direction && width == other.width && height == other.height && text == other.text &&
           font == other.font;
  }
};

size_t qHash(const LayoutKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.font, key.text, key.flags, key.direction, key.width, key.height);
}

// The line laid out at (0, 0) and where the painter would place it in a box
// of the key's size: the drawn line at (drawX, y), the bounding box at
// (boxX, y) with width x height.
struct LaidOutLine {
  std::shared_ptr<QTextLayout> layout;
  double drawX = 0.0;
  double boxX = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
};

using LayoutCache = QHash<LayoutKey, LaidOutLine>;

LayoutCache& Cache() {
  thread_local LayoutCache cache;
  // Laid-out texts hold font engines, which must go before the application.
  static std::once_flag cleanup;
  std::call_once(cleanup, [] { qAddPostRoutine([] { Cache().clear(); }); });
  return cache;
}

// Flags whose layout differs from one unwrapped line.
constexpr int OtherLayoutFlags = Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::AlignJustify | Qt::TextShowMnemonic |
                                 Qt::TextHideMnemonic | Qt::TextExpandTabs | Qt::TextJustificationForced |
                                 Qt::TextForceRightToLeft | Qt::TextSingleLine | Qt::AlignAbsolute;

bool RightToLeftOrControl(QChar c) {
  switch (c.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirPDF:
    case QChar::DirRLI:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDI:
      return true;
    default:
      // Line breaks, tabs and the length-variant separator change the layout too.
      return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(0x9C) || c == QChar::LineSeparator ||
             c == QChar::ParagraphSeparator;
  }
}

bool LaysOutHere(const QPainter& painter, int flags, const QString& text) {
  const QPaintDevice* device = painter.device();
  return painter.isActive() && device != nullptr && device->devType() == QInternal::Image &&
         painter.layoutDirection() != Qt::RightToLeft && (flags & Qt::TextDontClip) != 0 &&
         (flags & OtherLayoutFlags) == 0 && !text.isEmpty() &&
         std::none_of(text.begin(), text.end(), RightToLeftOrControl);
}

LaidOutLine LayOut(const LayoutKey& key) {
  const int flags = key.flags;
  LaidOutLine laid;
  laid.layout = std::make_shared<QTextLayout>(key.text, key.font);
  QTextLayout& layout = *laid.layout;
  layout.setCacheEnabled(true);
  QTextOption option;
  // Without right-to-left letters, automatic direction lays out as left to right.
  option.setTextDirection(key.direction);
  option.setAlignment(Qt::AlignLeft);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) {
    line.setLineWidth(UnwrappedWidth);
    line.setPosition(QPointF(0.0, 0.0));
    laid.height = line.ascent() + line.descent();
    laid.width = line.naturalTextWidth();
  }
  const bool oneLine = line.isValid() && !layout.createLine().isValid();
  layout.endLayout();
  if (!oneLine) return {};
  // The painter's own placement, operation for operation.
  if (flags & Qt::AlignBottom) {
    laid.y = key.height - laid.height;
  } else if (flags & Qt::AlignVCenter) {
    laid.y = (key.height - laid.height) / 2;
  }
  const double advance = line.horizontalAdvance();
  if (flags & Qt::AlignRight) {
    laid.boxX = key.width - laid.width;
    laid.drawX = key.width - advance;
  } else if (flags & Qt::AlignHCenter) {
    laid.boxX = (key.width - laid.width) / 2;
    laid.drawX = (key.width - advance) / 2;
  }
  return laid;
}

// The laid-out line for the painter's font, or null where the painter must lay it out.
const LaidOutLine* Line(const QPainter& painter, const QRectF& box, int flags, const QString& text) {
  if (!LaysOutHere(painter, flags, text)) return nullptr;
  LayoutCache& cache = Cache();
  LayoutKey key{painter.font(), text, flags, painter.layoutDirection(), box.width(), box.height()};
  auto found = cache.constFind(key);
  if (found == cache.constEnd()) {
    if (cache.size() >= CacheLimit) cache.clear();
    found = cache.insert(key, LayOut(key));
  }
  return found->layout ? &found.value() : nullptr;
}

}  // namespace

void DrawTextLine(QPainter& painter, const QRectF& box, int flags, const QString& text) {
  const LaidOutLine* line = Line(painter, box, flags, text);
  if (line == nullptr) {
    painter.drawText(box, flags, text);
    return;
  }
  if (painter.pen().style() == Qt::NoPen) return;
  line->layout->lineAt(0).draw(&painter, QPointF(box.x() + line->drawX, box.y() + line->y));
}

QRectF TextLineBox(QPainter& painter, const QRectF& box, int flags, const QString& text) {
  const LaidOutLine* line = Line(painter, box, flags, text);
  if (line == nullptr) return painter.boundingRect(box, flags, text);
  return QRectF(box.x() + line->boxX, box.y() + line->y, line->width, line->height);
}

}  // namespace tarvin::render
