// A process that saves a large picture into the photo library at the folder
// given as its argument: the tests kill it while it writes.
#include "services/PhotoLibrary.h"

#include <QCoreApplication>
#include <QImage>
#include <QRandomGenerator>

#include <cstdio>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: parvello-test-saver FOLDER\n");
    return 1;
  }
  // Noise with some transparency: a PNG that takes seconds to compress.
  QImage pixels(4000, 3000, QImage::Format_ARGB32);
  for (int y = 0; y < pixels.height(); ++y)
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(pixels.scanLine(y)),
                                          pixels.width());
  QString error;
  if (parvello::PhotoLibrary(QString::fromLocal8Bit(argv[1]))
          .save(parvello::Image(pixels), &error)
          .isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }
  return 0;
}
