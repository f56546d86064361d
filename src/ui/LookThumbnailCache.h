#pragma once

#include "pixels/Image.h"

#include <QSizeF>
#include <QString>
#include <functional>

namespace parvello {

// Look thumbnails kept on disk, so a later start shows the filter strip
// without rendering it again. An entry is a PNG named after a hash of the
// look's file and the sample photo's file (path, size, modification time)
// and the thumbnail's pixel size: changing either file or the item size
// makes a new entry. Entries are written to a temporary file and renamed into
// place; one that cannot be read back whole is rendered and written again.
// Main thread only.
class LookThumbnailCache {
public:
  // Makes a look thumbnail from the reduced sample photo; null when it cannot.
  using Render = std::function<Image(const Image &sample)>;

  // Where entries live: the app's cache location unless set (e.g. by tests);
  // an empty folder restores the default.
  static void setFolder(const QString &folder);
  static QString folder();

  // Look `look` over sample photo `sample` reduced to what an item of
  // `sizePt` shows: read from disk when stored, else made by `render` and
  // stored. Null when the sample photo or the rendering is missing.
  static Image thumbnail(const QString &look, const QString &sample, const QSizeF &sizePt,
                         const Render &render);

  // The sample photo reduced to what an item of `sizePt` shows, decoded and
  // reduced once per file and size.
  static Image sample(const QString &name, const QSizeF &sizePt);

  // The file of that entry; empty when the look or the sample has no file.
  static QString entryPath(const QString &look, const QString &sample, const QSizeF &sizePt);
};

} // namespace parvello
