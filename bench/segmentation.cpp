// Person segmentation: the hard mask (load + predict + reduce), the soft
// mask, and the whole road from a portrait to its full-size cut-out (the
// network, the face detectors, the refined mask), for a phone-sized and a
// 12-megapixel photo, on one and two threads.

#include "pixels/Segmentation.h"
#include "pixels/PersonCutout.h"
#include "services/Assets.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <opencv2/core.hpp>

using namespace parvello;

namespace {

// A portrait (the sample photo "model1") at the given size.
Image photo(int width, int height) {
  return Image(Image::fromFile(Assets::path(QStringLiteral("model1")))
                   .qimage()
                   .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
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
    benchmark::DoNotOptimize(PersonCutout::cutOutPerson(input, Assets::segmentationModelPath(),
                                                        Assets::detectorFolder()));
}

void sizes(benchmark::internal::Benchmark *b) {
  b->ArgNames({"width", "threads"})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MeasureProcessCPUTime()
      ->MinWarmUpTime(0.2); // untimed runs first: model loaded, buffers in place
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
  // Freed pictures stay with the process for the next run to reuse, as in
  // the app's steady state: otherwise every 12 MP picture is mapped afresh,
  // and on a virtual machine that first touch of new pages can cost more
  // than the work itself.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
