#include "TestSupport.h"

#include <QPainter>

namespace parvello::test {

QImage filled(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(colour);
  return image;
}

QImage makeTestPhoto(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < width; ++x)
      row[x] =
          qRgb(255 * x / qMax(1, width - 1), 255 * y / qMax(1, height - 1), (x * 7 + y * 3) % 256);
  }
  QPainter painter(&image);
  painter.fillRect(QRect(width / 4, height / 4, width / 4, height / 4), Qt::white);
  painter.fillRect(QRect(width / 2, height / 2, width / 5, height / 5), Qt::black);
  return image;
}

Image opaquePhoto() {
  return Image(makeTestPhoto(90, 120), 3.0);
}

Image halfTransparentPhoto() {
  QImage pixels = makeTestPhoto(90, 120);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 90; ++x)
      pixels.setPixel(x, y, qPremultiply(qRgba(200, 40, 90, 128)));
  return Image(pixels, 3.0);
}

QImage redOverBlue(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QPainter(&image).fillRect(0, 0, width, height / 2, Qt::red);
  return image;
}

QString fixturePath(const QString &name) {
  return QStringLiteral(PARVELLO_SOURCE_DIR "/tests/fixtures/") + name;
}

} // namespace parvello::test
