#include "uikit/ThumbnailLoader.h"

#include <QImageReader>
#include <QThread>
#include <QtMath>

namespace parvello {

ThumbnailLoader::ThumbnailLoader(int sidePx, QObject *parent)
    : QObject(parent), sidePx_(qMax(1, sidePx)), cache_(kCacheKb) {
  pool_.setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
}

ThumbnailLoader::~ThumbnailLoader() {
  // Decodes in flight post back to this object; let them end first.
  waiting_.clear();
  pool_.waitForDone();
}

QImage ThumbnailLoader::thumbnail(const QString &path) {
  if (const QImage *cached = cache_.object(path))
    return *cached;
  if (failed_.contains(path) || running_.contains(path))
    return {};
  waiting_.removeOne(path);
  waiting_.append(path);
  startWaiting();
  return {};
}

void ThumbnailLoader::keepOnly(const QSet<QString> &wanted) {
  waiting_.removeIf([&wanted](const QString &path) { return !wanted.contains(path); });
}

void ThumbnailLoader::startWaiting() {
  while (!waiting_.isEmpty() && running_.size() < pool_.maxThreadCount()) {
    const QString path = waiting_.takeLast();
    running_.insert(path);
    const int side = sidePx_;
    pool_.start([this, path, side] {
      const QImage thumbnail = decode(path, side);
      // The destructor waits for this task, so `this` is still alive here.
      QMetaObject::invokeMethod(
          this, [this, path, thumbnail] { finish(path, thumbnail); }, Qt::QueuedConnection);
    });
  }
}

void ThumbnailLoader::finish(const QString &path, const QImage &thumbnail) {
  running_.remove(path);
  if (thumbnail.isNull())
    failed_.insert(path);
  else
    cache_.insert(path, new QImage(thumbnail), qMax<qsizetype>(1, thumbnail.sizeInBytes() / 1024));
  startWaiting();
  Q_EMIT loaded(path, thumbnail);
}

QImage ThumbnailLoader::decode(const QString &path, int sidePx) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  // The orientation swaps width and height at most, so the shorter side, and
  // the factor that brings it to the thumbnail's side, stay the same.
  const QSize stored = reader.size();
  if (stored.isValid() && !stored.isEmpty()) {
    const qreal factor = qreal(sidePx) / qMin(stored.width(), stored.height());
    if (factor < 1)
      reader.setScaledSize(
          QSize(qMax(1, qCeil(stored.width() * factor)), qMax(1, qCeil(stored.height() * factor))));
  }
  const QImage picture = reader.read();
  if (picture.isNull())
    return {};
  const int side = qMin(picture.width(), picture.height());
  QImage square =
      picture.copy((picture.width() - side) / 2, (picture.height() - side) / 2, side, side);
  if (side > sidePx)
    square = square.scaled(sidePx, sidePx, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return square.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace parvello
