/*
 * Keeps reduced copies in one process-wide list, most recently used first, keyed by the source's
 * cache key and the target pixel size. A lookup under the list mutex splices a hit to the front.
 * On a miss the making mutex is taken and the list searched again, so a copy another thread
 * finished meanwhile is reused rather than scaled twice; a new copy goes to the front and the
 * oldest are dropped until the byte count fits.
 */
#include "canvas/ScaledPictureCache.h"

#include <QMutex>
#include <list>

namespace parvello {

namespace {

struct Copy {
  qint64 sourceKey;
  QSize sizePx;
  QImage image;
};

struct Copies {
  QMutex making; // one reduction at a time: a second asker waits for it
  QMutex mutex;
  std::list<Copy> recent; // most recent first
  qint64 bytes = 0;
};

Copies &copies() {
  static Copies shared;
  return shared;
}

} // namespace

QImage ScaledPictureCache::reduced(const QImage &source, const QSize &sizePx) {
  if (source.isNull() || sizePx.isEmpty() || source.size() == sizePx)
    return source;
  Copies &c = copies();
  const qint64 key = source.cacheKey();
  auto find = [&]() -> QImage {
    QMutexLocker lock(&c.mutex);
    for (auto it = c.recent.begin(); it != c.recent.end(); ++it)
      if (it->sourceKey == key && it->sizePx == sizePx) {
        c.recent.splice(c.recent.begin(), c.recent, it);
        return it->image;
      }
    return {};
  };
  if (QImage kept = find(); !kept.isNull())
    return kept;
  QMutexLocker making(&c.making);
  if (QImage kept = find(); !kept.isNull())
    return kept;
  const QImage made = source.scaled(sizePx, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QMutexLocker lock(&c.mutex);
  c.recent.push_front({key, sizePx, made});
  c.bytes += made.sizeInBytes();
  // Stops at one copy, so the newest one stays cached even when it alone is over the budget.
  while (c.bytes > kBudgetBytes && c.recent.size() > 1) {
    c.bytes -= c.recent.back().image.sizeInBytes();
    c.recent.pop_back();
  }
  return made;
}

void ScaledPictureCache::clear() {
  Copies &c = copies();
  QMutexLocker lock(&c.mutex);
  c.recent.clear();
  c.bytes = 0;
}

} // namespace parvello
