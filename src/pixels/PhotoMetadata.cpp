#include "pixels/PhotoMetadata.h"

#include <algorithm>
#include <array>

namespace parvello {

namespace {

// Capture time, camera, lens, exposure, authorship. What is left out stays
// out on purpose: Exif.GPSInfo (where the photo was taken), the body and lens
// serial numbers, maker notes, the orientation, the pixel dimensions and the
// embedded thumbnail (both describe the old pixels).
constexpr std::array kKeptKeys{
    "Exif.Image.Make",
    "Exif.Image.Model",
    "Exif.Image.DateTime",
    "Exif.Image.Artist",
    "Exif.Image.Copyright",
    "Exif.Photo.DateTimeOriginal",
    "Exif.Photo.DateTimeDigitized",
    "Exif.Photo.OffsetTime",
    "Exif.Photo.OffsetTimeOriginal",
    "Exif.Photo.OffsetTimeDigitized",
    "Exif.Photo.SubSecTime",
    "Exif.Photo.SubSecTimeOriginal",
    "Exif.Photo.SubSecTimeDigitized",
    "Exif.Photo.ExposureTime",
    "Exif.Photo.FNumber",
    "Exif.Photo.ExposureProgram",
    "Exif.Photo.ISOSpeedRatings",
    "Exif.Photo.PhotographicSensitivity",
    "Exif.Photo.SensitivityType",
    "Exif.Photo.RecommendedExposureIndex",
    "Exif.Photo.ShutterSpeedValue",
    "Exif.Photo.ApertureValue",
    "Exif.Photo.BrightnessValue",
    "Exif.Photo.ExposureBiasValue",
    "Exif.Photo.MaxApertureValue",
    "Exif.Photo.SubjectDistance",
    "Exif.Photo.MeteringMode",
    "Exif.Photo.LightSource",
    "Exif.Photo.Flash",
    "Exif.Photo.FocalLength",
    "Exif.Photo.FocalLengthIn35mmFilm",
    "Exif.Photo.ExposureMode",
    "Exif.Photo.ExposureIndex",
    "Exif.Photo.WhiteBalance",
    "Exif.Photo.DigitalZoomRatio",
    "Exif.Photo.SceneCaptureType",
    "Exif.Photo.LensSpecification",
    "Exif.Photo.LensMake",
    "Exif.Photo.LensModel",
};

} // namespace

PhotoMetadata::PhotoMetadata(const QList<Entry> &entries) {
  for (const Entry &entry : entries)
    if (keeps(entry.key))
      entries_.append(entry);
}

QString PhotoMetadata::value(QByteArrayView key) const {
  for (const Entry &entry : entries_)
    if (entry.key == key)
      return QString::fromUtf8(entry.value);
  return {};
}

bool PhotoMetadata::keeps(QByteArrayView key) {
  return std::any_of(kKeptKeys.begin(), kKeptKeys.end(),
                     [key](const char *kept) { return key == QByteArrayView(kept); });
}

} // namespace parvello
