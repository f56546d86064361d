#pragma once

#include "pixels/Image.h"

#include <QSizeF>
#include <QString>
#include <functional>

namespace parvello {

// Look thumbnails kept on disk, so a later start shows the filter strip
// without rendering it again: entries of the strip picture store made from
// the look's file and the sample photo's file at the thumbnail's pixel size
// (see StripPictureStore). One that cannot be read back whole is rendered and
// written again. Called on the main thread; reading, rendering and writing
// may happen on a background thread (see StripPictures).
class LookThumbnailCache {
public:
  // Makes a look thumbnail from the reduced sample photo; null when it cannot.
  using Render = std::function<Image(const Image &sample)>;

  // Look `look` over sample photo `sample` reduced to what an item of
  // `sizePt` shows: read from disk when stored, else made by `render` and
  // stored. Null when the sample photo or the rendering is missing.
  static Image thumbnail(const QString &look, const QString &sample, const QSizeF &sizePt,
                         const Render &render);
  // Starts reading or making that thumbnail in the background; `render` then
  // runs on a background thread, so it may read assets but touch nothing
  // shared.
  static void prefetch(const QString &look, const QString &sample, const QSizeF &sizePt,
                       Render render);

  // The sample photo reduced to what an item of `sizePt` shows (a strip
  // thumbnail, decoded and reduced once per file and size).
  static Image sample(const QString &name, const QSizeF &sizePt);

  // The file of that entry; empty when the look or the sample has no file.
  static QString entryPath(const QString &look, const QString &sample, const QSizeF &sizePt);
};

} // namespace parvello
