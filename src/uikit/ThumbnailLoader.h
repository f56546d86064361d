#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QThreadPool>

namespace parvello {

// Square thumbnails of photo files, made off the main thread and kept in a
// cache. Each comes in two steps: first the preview a camera stores in the
// file (read in a moment, shown at once), then the thumbnail decoded from the
// photo at thumbnail size (a JPEG is decoded at a fraction of its size, not
// decoded whole and shrunk) with its EXIF orientation applied. The latest
// requests are served first, and every preview before any decode, so the
// photos in view come first; requests no longer wanted can be dropped.
class ThumbnailLoader : public QObject {
  Q_OBJECT
public:
  // `sidePx`: the side of a thumbnail in pixels.
  explicit ThumbnailLoader(int sidePx, QObject *parent = nullptr);
  ~ThumbnailLoader() override;

  int sidePx() const { return sidePx_; }

  // What there is of the thumbnail of `path` (a null image, the preview or
  // the final thumbnail); while it isn't final, loaded() follows unless the
  // request is dropped.
  QImage thumbnail(const QString &path);
  bool isFinal(const QString &path) const { return final_.contains(path); }
  // True when `path` was tried and could not be decoded.
  bool failed(const QString &path) const { return failed_.contains(path); }
  // Drops the waiting requests for every path not in `wanted`.
  void keepOnly(const QSet<QString> &wanted);
  // Nothing is being decoded or waiting to be.
  bool isIdle() const {
    return running_.isEmpty() && waitingPreview_.isEmpty() && waitingDecode_.isEmpty();
  }

  // Decodes one thumbnail: the centre square of the picture, `sidePx` on a
  // side (smaller pictures keep their size). Null for an unreadable file.
  static QImage decode(const QString &path, int sidePx);
  // The centre square of the file's stored preview, null when it has none.
  static QImage preview(const QString &path, int sidePx);

  // How much the cache holds, in kilobytes of pixels.
  static constexpr int kCacheKb = 96 * 1024;

Q_SIGNALS:
  // A preview or a final thumbnail; a null final thumbnail means the file
  // could not be read.
  void loaded(const QString &path, const QImage &thumbnail, bool final);

private:
  enum class Step { Preview, Decode };
  void startWaiting();
  void finish(const QString &path, Step step, const QImage &thumbnail);
  void store(const QString &path, const QImage &thumbnail);

  int sidePx_;
  QCache<QString, QImage> cache_;
  QSet<QString> final_;
  QSet<QString> failed_;
  // Looked at for a stored preview already (whether or not it had one).
  QSet<QString> previewed_;
  // Waiting requests, the latest last: for a preview, then for a decode.
  QStringList waitingPreview_;
  QStringList waitingDecode_;
  QSet<QString> running_;
  QThreadPool pool_;
};

} // namespace parvello
