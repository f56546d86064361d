#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

namespace parvello {

// Brings a decoded photo from the colours its embedded ICC profile describes
// (Display P3, Adobe RGB, ProPhoto, …; version 2 or 4, matrix or table
// based) into sRGB with LittleCMS. A profile that can't be read, that
// describes other pixels (CMYK, or grey for colour pixels) or that is sRGB
// already leaves the photo as it is: it is taken as sRGB.
class ProfileConversion {
public:
  // `picture` in sRGB: RGB32 or ARGB32 (alpha kept) when converted, else
  // `picture` itself.
  static QImage toSrgb(QImage picture, QByteArrayView iccProfile);

  // An ICC profile of the given chromaticities (CIE xy of red, green, blue
  // and white) and transfer: the colours a HEIF or AVIF file names instead of
  // embedding a profile. Transfers: "srgb", "linear", or a plain gamma as
  // "gamma:2.2".
  struct Primaries {
    double red[2], green[2], blue[2], white[2];
  };
  static QByteArray profileFor(const Primaries &primaries, QByteArrayView transfer);
};

} // namespace parvello
