#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace parvello {

// What a photo says about itself besides its pixels and colours: when it was
// taken, with which camera and lens, and how it was exposed. A picture made
// from a photo carries its photo's metadata into the saved file. Only these
// EXIF entries are ever kept: never the location (privacy), serial numbers,
// maker notes or thumbnails, and never the orientation, which the reader
// applies to the pixels. Cheap to copy (the entries are shared).
class PhotoMetadata {
public:
  // One EXIF entry: its key as Exiv2 names it ("Exif.Photo.DateTimeOriginal"),
  // its TIFF type and its value in Exiv2's text form ("1/125", "2024:05:01
  // 10:30:00").
  struct Entry {
    QByteArray key;
    int type = 0;
    QByteArray value;
    bool operator==(const Entry &) const = default;
  };

  PhotoMetadata() = default;
  // The entries among `entries` that a saved picture keeps.
  explicit PhotoMetadata(const QList<Entry> &entries);

  bool isEmpty() const { return entries_.isEmpty(); }
  const QList<Entry> &entries() const { return entries_; }
  // The value of `key` in text form; empty when the photo has none.
  QString value(QByteArrayView key) const;

  // Whether an entry of `key` is one a saved picture keeps.
  static bool keeps(QByteArrayView key);

  bool operator==(const PhotoMetadata &) const = default;

private:
  QList<Entry> entries_;
};

} // namespace parvello
