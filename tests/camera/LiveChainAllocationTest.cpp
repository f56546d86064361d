// Once warm, a frame of the live chain (conversion from the camera's YUV,
// portrait crop and mirror, look, skin smoothing, the preview's picture)
// allocates nothing: every picture, table and buffer of the previous frames
// is reused. Counted on the chain's own thread, with the pixel work kept on
// it (one thread), so the count does not depend on scheduling.

#include "camera/CameraPreviewView.h"
#include "camera/FixedLookFilter.h"
#include "camera/SkinSmoothingFrameFilter.h"
#include "camera/StillCamera.h"
#include "services/Settings.h"

#include "FakeFrameSource.h"
#include "SteadyState.h"

#include <QTemporaryDir>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace parvello;

namespace {

// A 640 x 480 4:2:0 frame with smooth areas and a face-like blob.
QVideoFrame yuvFrame() {
  QVideoFrame frame(QVideoFrameFormat(QSize(640, 480), QVideoFrameFormat::Format_YUV420P));
  frame.map(QVideoFrame::WriteOnly);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const int dx = x - 320, dy = y - 220;
      frame.bits(0)[y * frame.bytesPerLine(0) + x] =
          uchar(dx * dx + dy * dy * 2 < 150 * 150 ? 150 + (x + y) % 9 : 16 + (x + y) % 200);
    }
  for (int plane : {1, 2})
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x)
        frame.bits(plane)[y * frame.bytesPerLine(plane) + x] = uchar(110 + (x + y) % 30);
  frame.unmap();
  return frame;
}

// The end of the chain: notes, on the chain's thread, how many heap
// allocations that thread had made when each frame arrived.
class AllocationProbe : public FrameInput {
public:
  static constexpr int kFrames = 30;

  void newFrameReady(const Image &) override {
    std::lock_guard lock(mutex_);
    if (arrived_ < kFrames)
      allocationsAt_[size_t(arrived_++)] = bench::heapAllocationsOnThisThread();
    changed_.notify_all();
  }
  bool waitFor(int frames) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return arrived_ >= frames; });
  }
  // Allocations between the arrival of frame `from` and of frame `to` (from 1).
  long between(int from, int to) {
    std::lock_guard lock(mutex_);
    return allocationsAt_[size_t(to - 1)] - allocationsAt_[size_t(from - 1)];
  }

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int arrived_ = 0;
  std::array<long, kFrames> allocationsAt_{};
};

} // namespace

TEST(LiveChainAllocation, AWarmFrameAllocatesNothing) {
  QTemporaryDir settings;
  ASSERT_TRUE(settings.isValid());
  Settings::setFileName(settings.filePath("Parvello.conf"));
  Settings::setString("imgName", "Parvello7");
  {
    const test::OneThread oneThread;
    auto owned = std::make_unique<test::FakeFrameSource>();
    test::FakeFrameSource *source = owned.get();
    StillCamera camera(std::move(owned));
    camera.setHorizontallyMirrorFrontFacingCamera(true);
    auto look = std::make_shared<FixedLookFilter>();
    ASSERT_TRUE(look->hasLookup());
    auto smoothing = std::make_shared<SkinSmoothingFrameFilter>();
    auto probe = std::make_shared<AllocationProbe>();
    // The preview reduces each frame to its size on the chain's thread;
    // its hand-over to the main thread is not run here, so each frame
    // replaces the one waiting there.
    CameraPreviewView preview;
    preview.resize(300, 420);
    preview.setFillMode(CameraPreviewView::FillMode::PreserveAspectRatioAndFill);
    camera.addTarget(look);
    look->addTarget(smoothing);
    smoothing->addTarget(preview.frameInput());
    smoothing->addTarget(probe);
    camera.startCameraCapture();

    const QVideoFrame frame = yuvFrame();
    for (int n = 1; n <= AllocationProbe::kFrames; ++n) {
      source->push(frame);
      ASSERT_TRUE(probe->waitFor(n)) << "frame " << n << " never came";
    }
    constexpr int kWarm = 5;
    EXPECT_EQ(probe->between(kWarm, AllocationProbe::kFrames), 0)
        << "over " << AllocationProbe::kFrames - kWarm << " frames";
  }
  Settings::setFileName({});
}
