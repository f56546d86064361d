#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QThreadPool>

namespace parvello {

// Square thumbnails of photo files, decoded off the main thread at thumbnail
// size (a JPEG is decoded at a fraction of its size, not decoded whole and
// shrunk) with the file's EXIF orientation applied, and kept in a cache. The
// latest requests are decoded first, so the photos in view come before those
// that have scrolled away; requests no longer wanted can be dropped.
class ThumbnailLoader : public QObject {
  Q_OBJECT
public:
  // `sidePx`: the side of a thumbnail in pixels.
  explicit ThumbnailLoader(int sidePx, QObject *parent = nullptr);
  ~ThumbnailLoader() override;

  int sidePx() const { return sidePx_; }

  // The cached thumbnail of `path`; when there is none yet, a null image, and
  // the thumbnail follows through loaded() unless the request is dropped.
  QImage thumbnail(const QString &path);
  // True when `path` was tried and could not be decoded.
  bool failed(const QString &path) const { return failed_.contains(path); }
  // Drops the waiting requests for every path not in `wanted`.
  void keepOnly(const QSet<QString> &wanted);

  // Decodes one thumbnail: the centre square of the picture, `sidePx` on a
  // side (smaller pictures keep their size). Null for an unreadable file.
  static QImage decode(const QString &path, int sidePx);

  // How much the cache holds, in kilobytes of pixels.
  static constexpr int kCacheKb = 96 * 1024;

Q_SIGNALS:
  // A finished decode; `thumbnail` is null when the file could not be read.
  void loaded(const QString &path, const QImage &thumbnail);

private:
  void startWaiting();
  void finish(const QString &path, const QImage &thumbnail);

  int sidePx_;
  QCache<QString, QImage> cache_;
  QSet<QString> failed_;
  // Waiting requests, the latest last; and the ones being decoded.
  QStringList waiting_;
  QSet<QString> running_;
  QThreadPool pool_;
};

} // namespace parvello
