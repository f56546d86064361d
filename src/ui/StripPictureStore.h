#pragma once

#include "pixels/Image.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace parvello {

// Strip pictures kept on disk, so a later start shows the strips without
// decoding or rendering them again. An entry is a PNG named after a hash of
// the files it is made from (path, size, modification time) and its pixel
// size: changing a file or the item size makes a new entry. Entries are
// written to a temporary file and renamed into place; one that cannot be read
// back whole counts as missing. Safe from any thread once the folder is set.
class StripPictureStore {
public:
  // Where entries live: the app's cache location unless set (e.g. by tests);
  // an empty folder restores the default.
  static void setFolder(const QString &folder);
  static QString folder();

  // The entry for a picture made from `files` at `sizePx` in `subfolder` of
  // the folder (none: the folder itself); empty when a file is missing.
  static QString entryPath(const QStringList &files, const QSize &sizePx,
                           const QString &subfolder = {});
  // The picture stored at `path` with the given scale, or a null Image.
  static Image read(const QString &path, qreal scale);
  // Stores `picture` at `path`; a failure only leaves no entry.
  static void write(const QString &path, const Image &picture);

  // What identifies a file's contents without reading it.
  static QString fileStamp(const QString &path);
};

} // namespace parvello
