#pragma once

#include "pixels/PhotoMetadata.h"

#include <QByteArray>
#include <QByteArrayView>

namespace parvello {

// The data a photo file carries besides its pixels (EXIF, colour profile),
// read and written with Exiv2. Nothing here fails loudly: a part that can't
// be parsed reads as absent, and metadata that can't be written leaves the
// file as it was, so a picture is never lost to its metadata.
class EmbeddedMetadata {
public:
  struct Contents {
    PhotoMetadata metadata;
    // The embedded ICC profile; empty when there is none.
    QByteArray iccProfile;
    // The EXIF orientation (1 to 8); 1 when there is none.
    int orientation = 1;
  };

  // What the photo file `file` (JPEG, PNG, WebP, TIFF, …) carries.
  static Contents read(QByteArrayView file);
  // What an EXIF block carries: TIFF-structured data, as HEIF files keep it.
  static Contents readExif(QByteArrayView tiff);

  // `encoded` (a JPEG, PNG, WebP or TIFF file) with `metadata`, an upright
  // orientation and sRGB named as its colour space; `encoded` itself when
  // there is no metadata or it can't be written.
  static QByteArray write(const QByteArray &encoded, const PhotoMetadata &metadata);
};

} // namespace parvello
