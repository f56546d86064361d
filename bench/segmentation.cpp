// Person segmentation: the hard mask (load + predict + reduce) and the whole
// road from a photo through the soft mask to the cut-out, for a phone-sized
// and a 12-megapixel photo, on one and two threads.

#include "pixels/Segmentation.h"
#include "pixels/PersonCutout.h"
#include "services/Assets.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

using namespace parvello;

namespace {

// A photo-like picture: soft gradients with a figure in the middle.
Image photo(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, width, height);
  sky.setColorAt(0, QColor(40, 90, 160));
  sky.setColorAt(1, QColor(220, 200, 160));
  painter.fillRect(image.rect(), sky);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(230, 180, 150));
  painter.drawEllipse(QPointF(width / 2.0, height * 0.3), width * 0.12, height * 0.1);
  painter.setBrush(QColor(200, 80, 40));
  painter.drawRoundedRect(QRectF(width * 0.3, height * 0.42, width * 0.4, height * 0.6), 40, 40);
  return Image(image);
}

const Image &photoOf(int64_t width) {
  static const Image small = photo(750, 1000);
  static const Image large = photo(3000, 4000);
  return width == 750 ? small : large;
}

void threads(benchmark::State &state) {
  cv::setNumThreads(int(state.range(1)));
}

void CoarseMask(benchmark::State &state) {
  threads(state);
  const Image &input = photoOf(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(
        Segmentation::coarseSegmentationMask(input, Assets::segmentationModelPath()));
}

void SoftMask(benchmark::State &state) {
  threads(state);
  const Image &input = photoOf(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(
        Segmentation::segmentationMask(input, 3, Assets::segmentationModelPath()));
}

void Cutout(benchmark::State &state) {
  threads(state);
  const Image &input = photoOf(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(PersonCutout::cutOutPerson(input, 3, Assets::segmentationModelPath()));
}

void sizes(benchmark::internal::Benchmark *b) {
  b->ArgNames({"width", "threads"})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MeasureProcessCPUTime();
  for (int64_t width : {750, 3000})
    for (int64_t n : {1, 2})
      b->Args({width, n});
}

} // namespace

BENCHMARK(CoarseMask)->Apply(sizes);
BENCHMARK(SoftMask)->Apply(sizes);
BENCHMARK(Cutout)->Apply(sizes);

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
