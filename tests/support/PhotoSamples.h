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

// A JPEG whose EXIF block gives `orientation` (1 to 8).
QByteArray jpegWithOrientation(const QImage &image, int orientation);

// A PNG of 16 bits per channel (with alpha when the image has it).
QByteArray sixteenBitPng(const QImage &image);

// A 16-bit RGB PNG of width x height black pixels, made row by row.
QByteArray largeSixteenBitPng(int width, int height);

// A whole PNG that announces width x height pixels but holds none.
QByteArray pngWithoutPixels(int width, int height);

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
