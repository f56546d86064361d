/*
 * Builds the pictures, paths and checks the pixel tests share: solid fills, a gradient photo with
 * hard-edged squares, a red-over-blue picture, colour-space-free copies and a brightness worked
 * out by hand in linear light. meanDifference gives a per-channel distance between two pictures.
 * settled keeps pumping events through processEventsUntil until no shared thread-pool job runs and
 * no top-level window has a running animation.
 */
#include "TestSupport.h"

#include <QColorSpace>

#include <QAbstractAnimation>
#include <QApplication>
#include <QPainter>
#include <QThreadPool>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace parvello::test {

QColor addedInLinearLight(const QColor &colour, double amount) {
  // Each channel is decoded from sRGB to linear light, raised by `amount`, clamped at 1 and
  // encoded again. For example, 128 with an amount of 0.1 is about 0.216 linear, becomes 0.316,
  // and comes back as 152.
  auto channel = [amount](int value) {
    const double encoded = value / 255.0;
    const double linear =
        encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
    const double brighter = std::min(1.0, linear + amount);
    const double out =
        brighter <= 0.0031308 ? brighter * 12.92 : 1.055 * std::pow(brighter, 1 / 2.4) - 0.055;
    return int(std::lround(out * 255));
  };
  // Alpha is carried over unchanged; only the colour channels are brightened.
  return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()),
                colour.alpha());
}

QImage pixelsOnly(const QImage &image) {
  QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  pixels.setColorSpace(QColorSpace());
  return pixels;
}

QImage filled(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(colour);
  return image;
}

QImage makeTestPhoto(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    // The format is 32 bits a pixel, so each scan line can be written directly as QRgb values.
    auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < width; ++x)
      row[x] =
          qRgb(255 * x / qMax(1, width - 1), 255 * y / qMax(1, height - 1), (x * 7 + y * 3) % 256);
  }
  QPainter painter(&image);
  // Painted over the gradient: a white square a quarter of each side across, starting a quarter
  // in, then a black square a fifth of each side across, starting at the centre.
  painter.fillRect(QRect(width / 4, height / 4, width / 4, height / 4), Qt::white);
  painter.fillRect(QRect(width / 2, height / 2, width / 5, height / 5), Qt::black);
  return image;
}

Image opaquePhoto() {
  return Image(makeTestPhoto(90, 120), 3.0);
}

Image halfTransparentPhoto() {
  QImage pixels = makeTestPhoto(90, 120);
  // Rows 0 to 59 are the top half of the 120 rows. The colour is premultiplied because the
  // picture's format stores premultiplied values.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 90; ++x)
      pixels.setPixel(x, y, qPremultiply(qRgba(200, 40, 90, 128)));
  return Image(pixels, 3.0);
}

QImage redOverBlue(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::blue);
  // Only height / 2 rows are red, so an odd height leaves the extra row blue.
  QPainter(&image).fillRect(0, 0, width, height / 2, Qt::red);
  return image;
}

QString fixturePath(const QString &name) {
  return QStringLiteral(PARVELLO_SOURCE_DIR "/tests/fixtures/") + name;
}

bool settled(int ms) {
  return processEventsUntil(
      [] {
        // Posted events are delivered before each check, so work they would start is seen as
        // running.
        QCoreApplication::sendPostedEvents();
        if (QThreadPool::globalInstance()->activeThreadCount() > 0)
          return false;
        for (QWidget *window : QApplication::topLevelWidgets())
          for (QAbstractAnimation *animation : window->findChildren<QAbstractAnimation *>())
            if (animation->state() == QAbstractAnimation::Running)
              return false;
        return true;
      },
      ms);
}

double meanDifference(const QImage &a, const QImage &b) {
  // Both pictures are converted to straight ARGB32 so premultiplication does not affect the
  // comparison. Alpha itself is not compared.
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  if (x.size() != y.size())
    return 255;
  double sum = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q));
    }
  // The sum is divided by three channels for every pixel. One channel off by 30 in one pixel of a
  // 2 × 2 picture gives 30 / 12 = 2.5.
  return sum / (3.0 * x.width() * x.height());
}

} // namespace parvello::test
