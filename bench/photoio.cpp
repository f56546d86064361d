// Reading and saving photos at 12 megapixels: a HEIC decode beside the
// decode of the same photo as JPEG, the cost of a Display P3 profile on
// reading, and a JPEG save with and without the photo's metadata.
#include "pixels/Image.h"
#include "pixels/PhotoEncoder.h"
#include "pixels/PhotoReader.h"

#include "PhotoSamples.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

using namespace parvello;

namespace {

// A 12-megapixel landscape photo: gradients, shapes and sensor-like noise,
// so it compresses like a photo rather than a flat picture.
QImage samplePhoto() {
  QImage pixels(4032, 3024, QImage::Format_RGB32);
  QPainter painter(&pixels);
  QLinearGradient gradient(0, 0, pixels.width(), pixels.height());
  gradient.setColorAt(0, QColor::fromHsv(40, 160, 200));
  gradient.setColorAt(1, QColor::fromHsv(190, 120, 90));
  painter.fillRect(pixels.rect(), gradient);
  QRandomGenerator random(7);
  for (int i = 0; i < 60; ++i) {
    painter.setBrush(QColor::fromHsv(random.bounded(360), 150, 220));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(random.bounded(4032), random.bounded(3024)), random.bounded(40, 600),
                        random.bounded(40, 600));
  }
  painter.end();
  for (int y = 0; y < pixels.height(); ++y) {
    auto *row = reinterpret_cast<QRgb *>(pixels.scanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      const int n = int(random.bounded(17)) - 8;
      const QRgb p = row[x];
      row[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255),
                    qBound(0, qBlue(p) + n, 255));
    }
  }
  return pixels;
}

const QImage &photo() {
  static const QImage pixels = samplePhoto();
  return pixels;
}

void readPhoto(benchmark::State &state, const QByteArray &file) {
  if (file.isEmpty()) {
    state.SkipWithError("no fixture");
    return;
  }
  for (auto _ : state) {
    QByteArray bytes = file;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const Image image = PhotoReader::read(buffer, QStringLiteral("photo"));
    if (image.sizePx() != QSize(4032, 3024))
      state.SkipWithError("the photo did not read");
    benchmark::DoNotOptimize(image.qimage().constBits());
  }
  state.counters["MB"] = double(file.size()) / 1e6;
}

void BM_ReadJpeg12MP(benchmark::State &state) {
  static const QByteArray file = test::encodedPhoto(photo(), "jpeg", 90);
  readPhoto(state, file);
}

void BM_ReadHeic12MP(benchmark::State &state) {
  static const QByteArray file = test::heifPhoto(photo(), test::HeifCodec::Hevc);
  readPhoto(state, file);
}

void BM_ReadDisplayP3Jpeg12MP(benchmark::State &state) {
  static const QByteArray file =
      test::jpegWithIccProfile(photo(), QColorSpace(QColorSpace::DisplayP3).iccProfile(), 90);
  readPhoto(state, file);
}

void BM_SaveJpeg12MP(benchmark::State &state) {
  const PhotoMetadata metadata({{"Exif.Image.Model", 2, "X-T30"},
                                {"Exif.Photo.DateTimeOriginal", 2, "2024:05:01 10:30:15"},
                                {"Exif.Photo.ExposureTime", 5, "1/250"}});
  const Image image = state.range(0) ? Image(photo()).withMetadata(metadata) : Image(photo());
  for (auto _ : state) {
    const QByteArray file = PhotoEncoder::encode(image, "jpeg");
    benchmark::DoNotOptimize(file.constData());
  }
}

} // namespace

BENCHMARK(BM_ReadJpeg12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadHeic12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadDisplayP3Jpeg12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveJpeg12MP)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("metadata")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
