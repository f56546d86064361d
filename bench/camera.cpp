// The live camera's costs: each stage of the chain on one 640 x 480 camera
// frame (YUV 4:2:0, as webcams and decoders deliver it), the whole chain on
// one thread and on all cores, the live pipeline fed at 30 frames per second
// and as fast as it takes frames, the time from the shutter to the
// preview-and-save screen, and a 12-megapixel capture through the chain.
// After the runs the whole chain's frames per second are printed next to the
// 60 fps goal.

#include "app/ScreenCatalogue.h"
#include "camera/CameraControls.h"
#include "camera/CameraFilterPipeline.h"
#include "camera/CameraPanel.h"
#include "camera/CameraViewController.h"
#include "camera/CaptureButton.h"
#include "camera/CaptureCompositor.h"
#include "camera/FixedLookFilter.h"
#include "camera/FrameSource.h"
#include "camera/PortraitCrop.h"
#include "camera/SkinSmoothingFrameFilter.h"
#include "camera/StillCamera.h"
#include "camera/VideoFrameConverter.h"
#include "services/Assets.h"
#include "services/Settings.h"
#include "ui/ThumbnailStrip.h"
#include "uikit/ImageView.h"
#include "uikit/PhoneWindow.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

using namespace parvello;

using bench::heapAllocations;
using bench::largeAllocations;

namespace {

// A 640 x 480 studio-range 4:2:0 frame of smooth gradients, edges and a face-
// like blob, so the smoothing has real work.
QVideoFrame cameraFrame() {
  QVideoFrame frame(QVideoFrameFormat(QSize(640, 480), QVideoFrameFormat::Format_YUV420P));
  frame.map(QVideoFrame::WriteOnly);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const int dx = x - 320, dy = y - 220;
      const bool face = dx * dx + dy * dy * 2 < 150 * 150;
      frame.bits(0)[y * frame.bytesPerLine(0) + x] =
          uchar(face ? 150 + (x * 7 + y * 13) % 9 : 16 + (x + y) % 200);
    }
  for (int plane : {1, 2})
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x)
        frame.bits(plane)[y * frame.bytesPerLine(plane) + x] =
            uchar(plane == 1 ? 110 + x % 20 : 150 - y % 20);
  frame.unmap();
  return frame;
}

struct Chain {
  Chain() {
    Settings::setString(QStringLiteral("imgName"), QStringLiteral("Parvello7"));
    look = std::make_shared<FixedLookFilter>();
    smoothing.setDistanceNormalizationFactor(0.5f);
  }
  std::shared_ptr<FixedLookFilter> look;
  SkinSmoothingFrameFilter smoothing;
};

void BM_Stage(benchmark::State &state) {
  cv::setNumThreads(1);
  const QVideoFrame frame = cameraFrame();
  const QImage converted = VideoFrameConverter::toImage(frame);
  const Image upright = PortraitCrop::apply(converted, true);
  Chain chain;
  const Image looked = chain.look->filterImage(upright);
  const long allocationsBefore = heapAllocations.load();
  const long largeBefore = largeAllocations.load();
  for (auto _ : state) {
    switch (state.range(0)) {
    case 0:
      benchmark::DoNotOptimize(VideoFrameConverter::toImage(frame));
      break;
    case 1:
      benchmark::DoNotOptimize(PortraitCrop::apply(converted, true));
      break;
    case 2:
      benchmark::DoNotOptimize(chain.look->filterImage(upright));
      break;
    case 3:
      benchmark::DoNotOptimize(chain.smoothing.filterImage(looked));
      break;
    }
  }
  state.counters["allocations"] =
      double(heapAllocations.load() - allocationsBefore) / double(state.iterations());
  state.counters["large"] =
      double(largeAllocations.load() - largeBefore) / double(state.iterations());
  static const char *names[] = {"convert YUV", "portrait crop + mirror", "look", "skin smoothing"};
  state.SetLabel(names[state.range(0)]);
  cv::setNumThreads(-1);
}
BENCHMARK(BM_Stage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The skin smoothing of a 12-megapixel capture (3024 x 4032, the camera's
// frame enlarged), on one and two threads.
void BM_SkinSmoothingCapture(benchmark::State &state) {
  cv::setNumThreads(int(state.range(0)));
  const Image capture(PortraitCrop::apply(VideoFrameConverter::toImage(cameraFrame()), true)
                          .qimage()
                          .scaled(3024, 4032, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  Chain chain;
  for (auto _ : state)
    benchmark::DoNotOptimize(chain.smoothing.filterImage(capture));
  cv::setNumThreads(-1);
}
BENCHMARK(BM_SkinSmoothingCapture)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Everything a frame goes through between the camera and the preview.
void BM_WholeChain(benchmark::State &state) {
  const int threads = int(state.range(0));
  cv::setNumThreads(threads);
  const QVideoFrame frame = cameraFrame();
  Chain chain;
  const long allocationsBefore = heapAllocations.load();
  const long largeBefore = largeAllocations.load();
  for (auto _ : state) {
    const Image upright = PortraitCrop::apply(VideoFrameConverter::toImage(frame), true);
    benchmark::DoNotOptimize(chain.smoothing.filterImage(chain.look->filterImage(upright)));
  }
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocations_per_frame"] =
      double(heapAllocations.load() - allocationsBefore) / double(state.iterations());
  state.counters["large_per_frame"] =
      double(largeAllocations.load() - largeBefore) / double(state.iterations());
  cv::setNumThreads(-1);
}
BENCHMARK(BM_WholeChain)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Delivers one prepared frame on demand, as a camera backend would.
class BenchSource : public FrameSource {
public:
  explicit BenchSource(FrameWorker::Frame frame) : frame_(std::move(frame)) {}
  void start() override {}
  void stop() override {}
  QString description() const override { return QStringLiteral("bench"); }
  bool isFrontFacing() const override { return true; }
  void push() { deliver(frame_); }

private:
  FrameWorker::Frame frame_;
};

// Counts what reaches the end of the chain.
class Counter : public FrameInput {
public:
  void newFrameReady(const Image &) override {
    std::lock_guard lock(mutex);
    ++arrived;
    changed.notify_all();
  }
  std::mutex mutex;
  std::condition_variable changed;
  quint64 arrived = 0;
};

// The live pipeline on its worker thread, fed at `fps` frames per second (0:
// as fast as the feeder can offer them) for two seconds; heap allocations
// (of every thread) per frame shown once warm.
void BM_LivePipeline(benchmark::State &state) {
  const int fps = int(state.range(0));
  Chain chain;
  for (auto _ : state) {
    auto owned = std::make_unique<BenchSource>(cameraFrame());
    BenchSource *source = owned.get();
    StillCamera camera(std::move(owned));
    camera.setHorizontallyMirrorFrontFacingCamera(true);
    auto look = chain.look;
    auto smoothing = std::make_shared<SkinSmoothingFrameFilter>();
    smoothing->setDistanceNormalizationFactor(0.5f);
    auto end = std::make_shared<Counter>();
    camera.addTarget(look);
    look->addTarget(smoothing);
    smoothing->addTarget(end);
    camera.startCameraCapture();
    const auto start = std::chrono::steady_clock::now();
    const auto stop = start + std::chrono::seconds(2);
    // Allocations are counted in the steady state: from half a second in.
    const auto warm = start + std::chrono::milliseconds(500);
    bool counting = false;
    long allocationsAtWarm = 0;
    quint64 arrivedAtWarm = 0;
    auto next = start;
    while (std::chrono::steady_clock::now() < stop) {
      if (!counting && std::chrono::steady_clock::now() >= warm) {
        counting = true;
        std::lock_guard lock(end->mutex);
        allocationsAtWarm = heapAllocations.load();
        arrivedAtWarm = end->arrived;
      }
      source->push();
      if (fps > 0) {
        next += std::chrono::microseconds(1000000 / fps);
        std::this_thread::sleep_until(next);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    {
      std::unique_lock lock(end->mutex);
      end->changed.wait_for(lock, std::chrono::milliseconds(500), [&] {
        return end->arrived + camera.framesDropped() >= camera.framesOffered();
      });
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    {
      std::lock_guard lock(end->mutex);
      state.counters["allocations_per_frame"] =
          double(heapAllocations.load() - allocationsAtWarm) /
          double(std::max<quint64>(1, end->arrived - arrivedAtWarm));
    }
    state.counters["offered/s"] = double(camera.framesOffered()) / seconds;
    state.counters["shown/s"] = double(end->arrived) / seconds;
    state.counters["dropped"] = double(camera.framesDropped());
    // Frames offered but neither shown nor replaced: what was still in flight
    // at the end (never more than the one in hand and the one waiting).
    state.counters["backlog"] =
        double(camera.framesOffered() - camera.framesDropped() - end->arrived);
  }
}
BENCHMARK(BM_LivePipeline)
    ->Arg(30)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A camera for the screen: hands out frames when told to.
BenchSource *screenSource = nullptr;

// From the shutter to the preview-and-save screen on top, with a frame laid
// over the photo (the frame's centred 3:4 part at its full size, 360 x 480).
void BM_CaptureToPreviewScreen(benchmark::State &state) {
  ScreenCatalogue::registerAll();
  CameraFilterPipeline::useSourceFactory([] {
    auto source = std::make_unique<BenchSource>(cameraFrame());
    screenSource = source.get();
    return source;
  });
  PhoneWindow window;
  auto *screen = new CameraViewController;
  window.setRootViewController(screen);
  window.show();
  QElapsedTimer wait;
  wait.start();
  ThumbnailStrip *frames = screen->controls()->framesPanel()->strip();
  while (frames->isFilling() && wait.elapsed() < 10000)
    QCoreApplication::processEvents();
  frames->item(4)->click();
  while (screen->frameImgView()->image().isNull() && wait.elapsed() < 10000)
    QCoreApplication::processEvents();
  screenSource->push();
  QThread::msleep(200);
  for (auto _ : state) {
    screen->controls()->captureBtn()->click();
    while (!screen->presentedViewController())
      QCoreApplication::processEvents();
    state.PauseTiming();
    screen->dismissViewControllerAnimated(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  CameraFilterPipeline::useDeviceCamera();
}
BENCHMARK(BM_CaptureToPreviewScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 12-megapixel capture through the chain: the newest frame (a 3024 x 4032
// still) cropped at full size and mirrored, the look, the skin smoothing and
// a frame laid over it at that size, from the shutter's call to the finished
// picture. The goal is 250 ms.
void BM_CaptureAt12MP(benchmark::State &state) {
  const QImage still = PortraitCrop::apply(VideoFrameConverter::toImage(cameraFrame()), true)
                           .qimage()
                           .scaled(3024, 4032, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  auto source = std::make_unique<BenchSource>(still);
  BenchSource *feed = source.get();
  StillCamera camera(std::move(source));
  camera.setHorizontallyMirrorFrontFacingCamera(true);
  Chain chain;
  auto smoothing = std::make_shared<SkinSmoothingFrameFilter>();
  smoothing->setDistanceNormalizationFactor(0.5f);
  camera.addTarget(chain.look);
  chain.look->addTarget(smoothing);
  const Image overlay = Assets::image(QStringLiteral("frame4"));
  feed->push();
  QElapsedTimer wait;
  wait.start();
  while (camera.framesProcessed() == 0 && wait.elapsed() < 10000)
    QThread::msleep(1);
  // The processor time of every thread, which a busy machine inflates less
  // than the time on the clock.
  const std::clock_t processorBefore = std::clock();
  for (auto _ : state) {
    Image photo;
    camera.capturePhotoProcessedUpToFilter(
        smoothing.get(), [&](const Image &captured, const QString &) { photo = captured; });
    while (photo.isNull())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    benchmark::DoNotOptimize(CaptureCompositor::compose(Image(photo.qimage(), 3.0), overlay));
  }
  state.counters["all_threads_cpu_ms"] =
      1000.0 * double(std::clock() - processorBefore) / CLOCKS_PER_SEC / double(state.iterations());
}
BENCHMARK(BM_CaptureAt12MP)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints the whole chain's rate per thread count beside the 60 fps goal.
class GoalReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs)
      if (run.benchmark_name().rfind("BM_WholeChain", 0) == 0)
        results_.push_back({run.benchmark_name(), run.GetAdjustedRealTime()});
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nWhole chain (convert, crop, look, smoothing) at 640 x 480; goal 60 fps "
                "(16.7 ms):\n");
    for (const auto &[name, ms] : results_)
      std::printf("  %-28s %7.2f ms  %6.1f fps  %s\n", name.c_str(), ms, 1000.0 / ms,
                  ms <= 1000.0 / 60 ? "meets the goal" : "misses the goal");
  }

private:
  std::vector<std::pair<std::string, double>> results_;
};

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The look key is written as looks are made; keep the user's own settings out of it.
  QTemporaryDir settings;
  Settings::setFileName(settings.filePath("Parvello.conf"));
  benchmark::Initialize(&argc, argv);
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
