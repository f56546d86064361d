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
#include <benchmark/benchmark.h>

using namespace parvello;

namespace {

// Made on first call and shared by every benchmark below, so each fixture encodes the same picture
// and making it is never timed.
const QImage &photo() {
  static const QImage pixels = test::landscapePhoto(1);
  return pixels;
}

// An empty fixture marks the run skipped instead of timing nothing; each iteration reads through a
// new read-only buffer and reports an error for any result that is not 4032 x 3024 pixels.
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
  // The fixture's encoded size in megabytes, shown beside the time so formats can be weighed by
  // bytes read.
  state.counters["MB"] = double(file.size()) / 1e6;
}

void BM_ReadJpeg12MP(benchmark::State &state) {
  // Encoded once at quality 90, outside the timed loop, like the HEIC and Display P3 fixtures.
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
  // Argument 1 attaches the three EXIF entries and argument 0 saves the bare photo, so the two
  // runs differ only in the metadata.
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
  // Created before the benchmarks run and kept until they finish, so every Qt call they make
  // happens while the application object exists.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
