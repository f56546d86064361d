#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Photo files made in code, whole, odd and damaged: for the reader's tests and
// the fuzzers' seed corpus.
namespace parvello::test {

// `image` encoded by Qt's writer for `format` ("jpeg", "png", "bmp", "tiff",
// "webp"); quality -1 is the writer's default.
QByteArray encodedPhoto(const QImage &image, const char *format, int quality = -1);

// A progressive JPEG.
QByteArray progressiveJpeg(const QImage &image);

// An EXIF block (TIFF structured, without JPEG's "Exif" name) that gives
// `orientation` (1 to 8) and nothing else.
QByteArray exifWithOrientation(int orientation);

// A JPEG whose EXIF block gives `orientation` (1 to 8).
QByteArray jpegWithOrientation(const QImage &image, int orientation);

// A camera's JPEG, its EXIF written by Exiv2: taken 2024:05:01 10:30:15 with
// a Fujifilm X-T30 (serial number 95012345) and an XF35mmF2 R WR lens at
// 1/250 s, f/2.8, ISO 400, 35 mm, at 52°31'12" N 13°24'36" E, stored so
// that `orientation` turns it upright.
QByteArray cameraJpeg(const QImage &image, int orientation = 1);

// A JPEG carrying `iccProfile` in an APP2 segment.
QByteArray jpegWithIccProfile(const QImage &image, const QByteArray &iccProfile, int quality = 95);

// An 8-bit RGBA PNG written by libpng with an eXIf chunk of `exif` and an
// iCCP chunk of `iccProfile` (each left out when empty).
QByteArray pngWithChunks(const QImage &image, const QByteArray &exif,
                         const QByteArray &iccProfile = {});

// A lossless WebP in the extended layout, with an EXIF chunk of `exif`.
QByteArray webpWithExif(const QImage &image, const QByteArray &exif);

// A 24-bit BMP whose rows are stored from the top (a negative height).
QByteArray topDownBmp(const QImage &image);

// A HEIF photo encoded by libheif: HEVC (a HEIC file) or AV1 (an AVIF
// file), stored so that `orientation` (an EXIF orientation, 1 to 8) turns
// it upright, with `iccProfile` and an EXIF block `exif` when given. Empty
// when this libheif has no encoder for the codec.
enum class HeifCodec { Hevc, Av1 };
QByteArray heifPhoto(const QImage &image, HeifCodec codec, int orientation = 1,
                     const QByteArray &iccProfile = {}, const QByteArray &exif = {});

// A PNG of 16 bits per channel (with alpha when the image has it).
QByteArray sixteenBitPng(const QImage &image);

// A 16-bit RGB PNG of width x height black pixels, made row by row.
QByteArray largeSixteenBitPng(int width, int height);

// A whole PNG that announces width x height pixels but holds none.
QByteArray pngWithoutPixels(int width, int height);

// A 12-megapixel landscape photo (4032 x 3024): gradients, shapes and
// sensor-like noise, so it compresses like a photo rather than a flat
// picture. Each seed gives another photo.
QImage landscapePhoto(int seed);

// A GIF of the image's brightness in four grey levels.
QByteArray gif(const QImage &image);

// An 8-bit run-length coded BMP of the image's brightness.
QByteArray runLengthBmp(const QImage &image);

// The 54-byte header of a 24-bit width x height BMP and 16 bytes of pixels.
QByteArray bmpHeaderOnly(int width, int height);

// An SVG drawing of width x height points.
QByteArray svg(int width, int height);

// Writes bytes to path; false when it can't.
bool writeBytes(const QString &path, const QByteArray &bytes);

} // namespace parvello::test
