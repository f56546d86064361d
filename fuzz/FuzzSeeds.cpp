// Writes the fuzzers' seed corpus into OUT/photo and OUT/lookup: small
// photos of every format the reader takes, odd and damaged ones, and lookup
// images. Made in code, so the corpus needs no files from elsewhere.
#include "PhotoSamples.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <cstdio>
#include <cstdlib>

using namespace parvello::test;

namespace {

// Red rises with x, green with y, and blue mixes both modulo 256; with alpha, opacity rises toward
// the bottom-right. For example, at (12, 8) of 24 x 16: red 255*12/24 = 127, green 127, blue (108
// + 40) % 256 = 148, alpha 255*20/40 = 127.
QImage picture(int width, int height, bool alpha) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y,
                     qRgba(255 * x / width, 255 * y / height, (x * 9 + y * 5) % 256,
                           alpha ? 255 * (x + y) / (width + height) : 255));
  return image;
}

// The identity look: 8 x 8 tiles of 64 x 64, blue picking the tile.
QImage identityLookup() {
  QImage image(512, 512, QImage::Format_RGB32);
  // Spreads 0..63 over 0..255, rounded to nearest: level(0) = 0, level(32) = 8191/63 = 130,
  // level(63) = 16096/63 = 255.
  const auto level = [](int i) { return (i * 255 + 31) / 63; };
  // r and g run across a 64 x 64 tile, and b picks the tile row-major: b = 9 lands in column 1,
  // row 1, so its pixels start at (64, 64).
  for (int b = 0; b < 64; ++b)
    for (int g = 0; g < 64; ++g)
      for (int r = 0; r < 64; ++r)
        image.setPixel(r + 64 * (b % 8), g + 64 * (b / 8), qRgb(level(r), level(g), level(b)));
  return image;
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  // Exactly one argument, the output folder, is accepted; anything else prints usage and exits 1.
  if (argc != 2) {
    std::fprintf(stderr, "usage: FuzzSeeds OUT\n");
    return 1;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // 24 x 16 keeps each seed small, so the fuzzer mutates few bytes per photo.
  const QImage opaque = picture(24, 16, false), clear = picture(24, 16, true);
  // Encoded once because it is both a seed and the source of the truncated "cut.jpg", whose first
  // half ends mid-stream.
  const QByteArray jpeg = encodedPhoto(opaque, "jpeg", 80);
  const QByteArray profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();
  const struct {
    const char *name;
    QByteArray bytes;
  } photos[] = {
      {"photo.jpg", jpeg},
      {"progressive.jpg", progressiveJpeg(opaque)},
      {"turned-3.jpg", jpegWithOrientation(opaque, 3)},
      {"turned-5.jpg", jpegWithOrientation(opaque, 5)},
      {"turned-6.jpg", jpegWithOrientation(opaque, 6)},
      {"turned-8.jpg", jpegWithOrientation(opaque, 8)},
      {"cut.jpg", jpeg.left(jpeg.size() / 2)},
      {"photo.png", encodedPhoto(opaque, "png")},
      {"clear.png", encodedPhoto(clear, "png")},
      {"deep.png", sixteenBitPng(opaque)},
      {"deep-clear.png", sixteenBitPng(clear)},
      {"huge.png", pngWithoutPixels(30000, 30000)},
      {"photo.gif", gif(opaque)},
      {"photo.bmp", encodedPhoto(opaque, "bmp")},
      {"runs.bmp", runLengthBmp(opaque)},
      {"header-only.bmp", bmpHeaderOnly(9000, 9000)},
      {"photo.tiff", encodedPhoto(opaque, "tiff")},
      {"clear.tiff", encodedPhoto(clear, "tiff")},
      {"photo.webp", encodedPhoto(opaque, "webp", 50)},
      {"turned-6.webp", webpWithExif(opaque, exifWithOrientation(6))},
      {"turned-6.png", pngWithChunks(clear, exifWithOrientation(6), profile)},
      {"profiled.jpg", jpegWithIccProfile(opaque, profile)},
      {"camera.jpg", cameraJpeg(opaque, 6)},
      {"top-down.bmp", topDownBmp(opaque)},
      {"photo.heic", heifPhoto(opaque, HeifCodec::Hevc, 6, profile, exifWithOrientation(6))},
      {"photo.avif", heifPhoto(opaque, HeifCodec::Av1)},
      {"drawing.svg", svg(100, 100)},
  };
  // The lookup seeds are the identity table in a lossless and a lossy encoding, plus a small
  // picture that is not of table size.
  const QImage lookup = identityLookup();
  const struct {
    const char *name;
    QByteArray bytes;
  } lookups[] = {
      {"identity.png", encodedPhoto(lookup, "png")},
      {"identity.jpg", encodedPhoto(lookup, "jpeg", 90)},
      {"small.png", encodedPhoto(clear, "png")},
  };
  int written = 0;
  // Any seed that comes out empty, a folder that cannot be made, or a failed write ends the
  // program with status 1. A corpus missing a seed is therefore never reported as written.
  const auto put = [&](const QString &folder, const char *name, const QByteArray &bytes) {
    if (bytes.isEmpty() || !out.mkpath(folder) ||
        !writeBytes(out.filePath(folder + QLatin1Char('/') + QLatin1String(name)), bytes)) {
      std::fprintf(stderr, "FuzzSeeds: cannot write %s\n", name);
      std::exit(1);
    }
    ++written;
  };
  for (const auto &seed : photos)
    put(QStringLiteral("photo"), seed.name, seed.bytes);
  for (const auto &seed : lookups)
    put(QStringLiteral("lookup"), seed.name, seed.bytes);
  // written equals the number of seeds, since any failure exits earlier.
  std::printf("FuzzSeeds: %d seeds in %s\n", written, argv[1]);
  return 0;
}
