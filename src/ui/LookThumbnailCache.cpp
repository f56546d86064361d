/*
 * Produces a look's thumbnail for a sample picture. A stored entry, keyed by both asset paths and
 * the pixel size, is read first; otherwise the sample's reduced picture is rendered with the look
 * and stored. thumbnail() and prefetch() build the same job with the same key, so a prefetched
 * result is found under that key by a later thumbnail() call through StripPictures.
 */
#include "ui/LookThumbnailCache.h"

#include "services/Assets.h"
#include "services/DeviceProfile.h"
#include "ui/StripItems.h"
#include "ui/StripPictureStore.h"
#include "ui/StripPictures.h"

namespace parvello {

QString LookThumbnailCache::entryPath(const QString &look, const QString &sample,
                                      const QSizeF &sizePt) {
  // Points become pixels through the device scale, so 60×40 points at scale 2 give 120×80.
  return StripPictureStore::entryPath({Assets::path(look), Assets::path(sample)},
                                      (sizePt * DeviceProfile::current().scale).toSize());
}

Image LookThumbnailCache::sample(const QString &name, const QSizeF &sizePt) {
  return StripItems::thumbnail(name, sizePt);
}

namespace {

struct ThumbnailJob {
  QString key;
  StripPictures::Make make;
};

// Reads the stored entry or renders and stores it; everything it needs is
// taken now, on the main thread.
ThumbnailJob thumbnailJob(const QString &look, const QString &sampleName, const QSizeF &sizePt,
                          LookThumbnailCache::Render render) {
  const QString path = LookThumbnailCache::entryPath(look, sampleName, sizePt);
  const StripItems::PictureRequest sample = StripItems::thumbnailRequest(sampleName, sizePt);
  const qreal scale = DeviceProfile::current().scale;
  auto make = [path, sample, scale, render = std::move(render)] {
    // An empty entry path skips the disk store, both for reading and for writing.
    if (!path.isEmpty()) {
      const Image stored = StripPictureStore::read(path, scale);
      if (!stored.isNull())
        return stored;
    }
    const Image reduced = StripPictures::take(sample.key, sample.make);
    // Without a sample picture there is nothing to render, so a null Image comes back and nothing
    // is stored.
    if (reduced.isNull())
      return Image();
    const Image picture = render(reduced);
    if (!picture.isNull() && !path.isEmpty())
      StripPictureStore::write(path, picture);
    return picture;
  };
  // The key joins the entry path and the sample's own key, so the job is told apart by both.
  return {QStringLiteral("look|%1|%2").arg(path, sample.key), std::move(make)};
}

} // namespace

Image LookThumbnailCache::thumbnail(const QString &look, const QString &sampleName,
                                    const QSizeF &sizePt, const Render &render) {
  const ThumbnailJob job = thumbnailJob(look, sampleName, sizePt, render);
  return StripPictures::take(job.key, job.make, StripPictures::Keep::UntilTaken);
}

void LookThumbnailCache::prefetch(const QString &look, const QString &sampleName,
                                  const QSizeF &sizePt, Render render) {
  ThumbnailJob job = thumbnailJob(look, sampleName, sizePt, std::move(render));
  StripPictures::prefetch(job.key, std::move(job.make), StripPictures::Keep::UntilTaken);
}

} // namespace parvello
