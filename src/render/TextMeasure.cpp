/*
 * Measures texts through QFontMetricsF and remembers the answers by font, text and width. Each
 * function has its own thread_local cache, so threads share nothing and no lock is needed.
 */
#include "render/TextMeasure.h"

#include <QFontMetricsF>
#include <QHash>

namespace tarvin::render {
namespace {

// Beyond this many texts a cache starts again; a drawing needs far fewer.
constexpr qsizetype CacheLimit = 4096;

struct TextKey {
  QFont font;
  QString text;
  // Stays 0.0 for measures that do not depend on a width.
  double width = 0.0;
  bool operator==(const TextKey& other) const {
    return width == other.width && text == other.text && font == other.font;
  }
};

// Hashes the same three fields that operator== compares; a field added to one must be added to the
// other.
size_t qHash(const TextKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.font, key.text, key.width);
}

// Runs `measure` just on a miss. The value is returned by copy, as a later call may clear the
// cache.
template <typename Value, typename Measure>
Value Remembered(QHash<TextKey, Value>& cache, TextKey key, Measure measure) {
  if (const auto found = cache.constFind(key); found != cache.constEnd()) return found.value();
  // Emptied before the insert, so a cache holds at most CacheLimit entries.
  if (cache.size() >= CacheLimit) cache.clear();
  const Value value = measure();
  cache.insert(std::move(key), value);
  return value;
}

}  // namespace

double TextAdvance(const QFont& font, const QString& text) {
  thread_local QHash<TextKey, double> cache;
  return Remembered(cache, TextKey{font, text, 0.0}, [&] { return QFontMetricsF(font).horizontalAdvance(text); });
}

QRectF TightTextBounds(const QFont& font, const QString& text) {
  thread_local QHash<TextKey, QRectF> cache;
  return Remembered(cache, TextKey{font, text, 0.0}, [&] { return QFontMetricsF(font).tightBoundingRect(text); });
}

QString ElidedText(const QFont& font, const QString& text, double width) {
  thread_local QHash<TextKey, QString> cache;
  return Remembered(cache, TextKey{font, text, width},
                    [&] { return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width); });
}

}  // namespace tarvin::render
