#include "uikit/ThumbnailLoader.h"

#include "uikit/ExifPreview.h"

#include "pixels/PhotoReader.h"

#include <QThread>

namespace parvello {

namespace {

QImage centreSquare(const QImage &picture, int sidePx) {
  if (picture.isNull())
    return {};
  const int side = qMin(picture.width(), picture.height());
  QImage square =
      picture.copy((picture.width() - side) / 2, (picture.height() - side) / 2, side, side);
  if (side > sidePx)
    square = square.scaled(sidePx, sidePx, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return square.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

ThumbnailLoader::ThumbnailLoader(int sidePx, QObject *parent)
    : QObject(parent), sidePx_(qMax(1, sidePx)), cache_(kCacheKb) {
  pool_.setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
}

ThumbnailLoader::~ThumbnailLoader() {
  // Work in flight posts back to this object; let it end first.
  waitingPreview_.clear();
  waitingDecode_.clear();
  pool_.waitForDone();
}

QImage ThumbnailLoader::thumbnail(const QString &path) {
  const QImage *cached = cache_.object(path);
  // A final thumbnail pushed out of the cache is made again.
  if (!cached)
    final_.remove(path);
  const QImage shown = cached ? *cached : QImage();
  if (final_.contains(path) || failed_.contains(path) || running_.contains(path))
    return shown;
  // A request again moves to the front of its queue.
  QStringList &queue = previewed_.contains(path) ? waitingDecode_ : waitingPreview_;
  queue.removeOne(path);
  queue.append(path);
  startWaiting();
  return shown;
}

void ThumbnailLoader::keepOnly(const QSet<QString> &wanted) {
  const auto unwanted = [&wanted](const QString &path) { return !wanted.contains(path); };
  waitingPreview_.removeIf(unwanted);
  waitingDecode_.removeIf(unwanted);
}

void ThumbnailLoader::startWaiting() {
  while (running_.size() < pool_.maxThreadCount()) {
    const bool previewing = !waitingPreview_.isEmpty();
    QStringList &queue = previewing ? waitingPreview_ : waitingDecode_;
    if (queue.isEmpty())
      return;
    const QString path = queue.takeLast();
    const Step step = previewing ? Step::Preview : Step::Decode;
    running_.insert(path);
    const int side = sidePx_;
    pool_.start([this, path, step, side] {
      const QImage thumbnail = step == Step::Preview ? preview(path, side) : decode(path, side);
      // The destructor waits for this task, so `this` is still alive here.
      QMetaObject::invokeMethod(
          this, [this, path, step, thumbnail] { finish(path, step, thumbnail); },
          Qt::QueuedConnection);
    });
  }
}

void ThumbnailLoader::finish(const QString &path, Step step, const QImage &thumbnail) {
  running_.remove(path);
  if (step == Step::Preview) {
    // The decode follows, behind the previews of the other waiting photos.
    previewed_.insert(path);
    waitingDecode_.removeOne(path);
    waitingDecode_.append(path);
    if (!thumbnail.isNull())
      store(path, thumbnail);
  } else if (thumbnail.isNull()) {
    failed_.insert(path);
    cache_.remove(path);
  } else {
    final_.insert(path);
    store(path, thumbnail);
  }
  startWaiting();
  if (step == Step::Decode || !thumbnail.isNull())
    Q_EMIT loaded(path, thumbnail, step == Step::Decode);
}

void ThumbnailLoader::store(const QString &path, const QImage &thumbnail) {
  cache_.insert(path, new QImage(thumbnail), qMax<qsizetype>(1, thumbnail.sizeInBytes() / 1024));
}

QImage ThumbnailLoader::preview(const QString &path, int sidePx) {
  return centreSquare(ExifPreview::read(path), sidePx);
}

QImage ThumbnailLoader::decode(const QString &path, int sidePx) {
  // The photo reader's rules: regular files only, upright, in sRGB.
  return centreSquare(PhotoReader::readFile(path, nullptr, QSize(sidePx, sidePx)).qimage(), sidePx);
}

} // namespace parvello
