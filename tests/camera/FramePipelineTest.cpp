/*
 * Tests the frame chain behind StillCamera: FakeFrameSource pushes frames, filters linked with
 * addTarget pass them on, and FrameRecorder ends collect them for comparison. The fixture points
 * Settings at a temporary file before each test, so the "imgName" key that picks a look never
 * touches real settings, then starts capture. The tests cover looks against pass-through,
 * mirroring only for the front camera, portrait crop geometry, FrameWorker keeping only the newest
 * waiting frame, relinking stages, and captures taken up to a chosen stage.
 */
#include "camera/FixedLookFilter.h"
#include "camera/FrameWorker.h"
#include "camera/PassThroughFilter.h"
#include "camera/PortraitCrop.h"
#include "camera/SkinSmoothingFrameFilter.h"
#include "camera/StillCamera.h"
#include "pixels/CentredCrop.h"
#include "services/Settings.h"

#include "FakeFrameSource.h"
#include "FrameRecorder.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <latch>

using namespace parvello;
using test::FakeFrameSource;
using test::FrameRecorder;

namespace {

// A portrait frame: red on the left half, blue on the right.
QImage leftRedRightBlue() {
  // Already 480 x 640, the portrait preset, so the crop keeps it whole and the left and right
  // halves stay in place.
  QImage picture(480, 640, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width() / 2; ++x)
      picture.setPixel(x, y, qRgb(255, 0, 0));
  return picture;
}

// Reads b at a's coordinates, so b must be at least as large as a. Returns the worst
// single-channel difference.
int largestDifference(const QImage &a, const QImage &b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  return largest;
}

class FramePipelineTest : public ::testing::Test {
protected:
  // The settings file is set before any filter reads it. fake keeps a raw pointer before ownership
  // moves into the camera, and that pointer stays usable while camera lives.
  void SetUp() override {
    ASSERT_TRUE(settingsDir.isValid());
    Settings::setFileName(settingsDir.filePath("Parvello.conf"));
    auto source = std::make_unique<FakeFrameSource>();
    fake = source.get();
    camera = std::make_unique<StillCamera>(std::move(source));
    camera->startCameraCapture();
  }
  // Clears the file name so the next test does not read this test's temporary settings.
  void TearDown() override { Settings::setFileName({}); }

  // Declared first, so it is destroyed after the camera and its filters.
  QTemporaryDir settingsDir;
  FakeFrameSource *fake = nullptr;
  std::unique_ptr<StillCamera> camera;
};

} // namespace

// The look reads "imgName" once, when it is built. The same frame goes down both branches, so only
// the look's branch may differ from the source.
TEST_F(FramePipelineTest, ALookChangesThePixelsAndThePassThroughDoesNot) {
  const QImage photo = test::makeTestPhoto(480, 640);
  Settings::setString("imgName", "Parvello5");
  auto look = std::make_shared<FixedLookFilter>();
  EXPECT_EQ(look->lookName(), "Parvello5");
  ASSERT_TRUE(look->hasLookup());
  // A later change of the key does not change a look already made.
  Settings::setString("imgName", "Parvello9");
  EXPECT_EQ(look->lookName(), "Parvello5");

  auto passThrough = std::make_shared<PassThroughFilter>();
  auto throughLook = std::make_shared<FrameRecorder>();
  auto unchanged = std::make_shared<FrameRecorder>();
  camera->addTarget(look);
  camera->addTarget(passThrough);
  look->addTarget(throughLook);
  passThrough->addTarget(unchanged);
  fake->push(test::videoFrameOf(photo));

  const Image same = unchanged->waitForFrame();
  const Image looked = throughLook->waitForFrame();
  ASSERT_FALSE(same.isNull());
  ASSERT_FALSE(looked.isNull());
  // Both sides are converted to RGB32 so that a format difference alone does not fail the
  // comparison.
  EXPECT_EQ(same.qimage().convertToFormat(QImage::Format_RGB32),
            photo.convertToFormat(QImage::Format_RGB32));
  EXPECT_GT(largestDifference(looked.qimage(), photo), 20);

  // A look without a lookup image leaves pictures as they are.
  Settings::setString("imgName", "NoSuchLook");
  // Built after the key names no existing look, so it has no lookup, and filterImage must return
  // the picture unchanged.
  const FixedLookFilter missing;
  EXPECT_FALSE(missing.hasLookup());
  EXPECT_EQ(missing.filterImage(same).qimage(), same.qimage());
}

// Three cases. With the setting on and the front camera, the red left half moves to the right, so
// the left edge reads blue. With the rear camera, or with the setting off, the left edge stays
// red.
TEST_F(FramePipelineTest, MirroringAppliesToTheFrontCameraOnly) {
  auto recorder = std::make_shared<FrameRecorder>();
  camera->addTarget(recorder);
  const QVideoFrame frame = test::videoFrameOf(leftRedRightBlue());
  const struct {
    bool mirrorSetting;
    bool front;
    QRgb left;
  } cases[] = {{true, true, qRgb(0, 0, 255)},
               {true, false, qRgb(255, 0, 0)},
               {false, true, qRgb(255, 0, 0)}};
  size_t n = 0;
  for (const auto &c : cases) {
    camera->setHorizontallyMirrorFrontFacingCamera(c.mirrorSetting);
    // Rotates only when the current facing differs, so each case reaches its facing from whatever
    // the previous case left.
    if (camera->isFrontFacing() != c.front)
      camera->rotateCamera();
    ASSERT_EQ(camera->isFrontFacing(), c.front);
    EXPECT_EQ(camera->mirrorsFrames(), c.mirrorSetting && c.front);
    fake->push(frame);
    // The recorder keeps every frame, so the nth frame overall belongs to this case.
    const Image out = recorder->waitForFrame(++n);
    ASSERT_FALSE(out.isNull());
    EXPECT_EQ(out.qimage().pixel(10, 320), c.left) << c.mirrorSetting << c.front;
  }
}

// The crop is the widest centred 3:4 part, with the offset truncated. The output is scaled down to
// 480 x 640 only when the crop is larger. Example: 1920 x 1080 gives a width of 1080 * 3 / 4 = 810
// and x = (1920 - 810) / 2 = 555. For 300 x 300, x = 37.5, which becomes 37. For 480 x 1000, the
// height is 640 and y = 180.
TEST(PortraitCrop, TakesTheCentre34PartAndReducesItToThePreset) {
  const struct {
    QSize in;
    QRect crop;
    QSize out;
  } cases[] = {{{640, 480}, {140, 0, 360, 480}, {360, 480}},
               {{480, 640}, {0, 0, 480, 640}, {480, 640}},
               {{1920, 1080}, {555, 0, 810, 1080}, {480, 640}},
               {{1000, 1000}, {125, 0, 750, 1000}, {480, 640}},
               {{300, 300}, {37, 0, 225, 300}, {225, 300}},
               {{480, 1000}, {0, 180, 480, 640}, {480, 640}},
               // 1333.33 rows round to 1333, 401.33 to 401.
               {{1000, 1334}, {0, 0, 1000, 1333}, {480, 640}},
               {{301, 403}, {0, 1, 301, 401}, {301, 401}}};
  for (const auto &c : cases) {
    EXPECT_EQ(CentredCrop::portrait(c.in), c.crop) << c.in.width() << "x" << c.in.height();
    EXPECT_EQ(PortraitCrop::outputSize(c.in), c.out) << c.in.width() << "x" << c.in.height();
  }
  // The crop shows the picture's centre: a landscape frame with a green
  // centre column and red sides keeps only the green and a little red.
  QImage landscape(640, 480, QImage::Format_RGB32);
  // Green covers columns 160 to 479, and the crop spans 140 to 499. The output is therefore red in
  // columns 0 to 19 and 340 to 359, and green between.
  landscape.fill(Qt::red);
  for (int y = 0; y < 480; ++y)
    for (int x = 160; x < 480; ++x)
      landscape.setPixel(x, y, qRgb(0, 255, 0));
  const QImage out = PortraitCrop::apply(landscape, false).qimage();
  EXPECT_EQ(out.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(out.pixel(30, 0), qRgb(0, 255, 0));
  EXPECT_EQ(out.pixel(329, 0), qRgb(0, 255, 0));
  EXPECT_EQ(out.pixel(359, 0), qRgb(255, 0, 0));
}

// 1280 x 720 crops to 540 x 720 and is reduced to 480 x 640, while 640 x 480 crops to 360 x 480
// unreduced. Mirroring must swap the sides in both paths.
TEST(PortraitCrop, MirrorsFramesThatAreReducedAndFramesThatAreNot) {
  // Red left of the centre, blue right of it; the 3 : 4 part keeps both.
  for (const QSize size : {QSize(1280, 720), QSize(640, 480)}) {
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width() / 2; ++x)
        frame.setPixel(x, y, qRgb(255, 0, 0));
    const QImage plain = PortraitCrop::apply(frame, false).qimage();
    const QImage mirrored = PortraitCrop::apply(frame, true).qimage();
    ASSERT_EQ(mirrored.size(), PortraitCrop::outputSize(size));
    // Samples 4 and 5 pixels in from each edge on the middle row, clear of any blending at the
    // borders.
    const int y = mirrored.height() / 2, right = mirrored.width() - 5;
    EXPECT_EQ(plain.pixel(4, y), qRgb(255, 0, 0)) << size.width();
    EXPECT_EQ(plain.pixel(right, y), qRgb(0, 0, 255)) << size.width();
    EXPECT_EQ(mirrored.pixel(4, y), qRgb(0, 0, 255)) << size.width();
    EXPECT_EQ(mirrored.pixel(right, y), qRgb(255, 0, 0)) << size.width();
  }
}

// The callback records each frame's width as a marker. Frame 1 blocks inside it, so frames 2 to 5
// arrive while the worker is busy. Each replaces the one waiting: five offered, three dropped, and
// only 1 and 5 processed.
TEST(FrameWorker, ANewFrameReplacesTheOneWaiting) {
  std::latch firstStarted(1), release(1);
  std::vector<int> processed;
  std::mutex mutex;
  FrameWorker worker([&](const FrameWorker::Frame &frame) {
    const int marker = std::get<QImage>(frame).width();
    {
      std::lock_guard lock(mutex);
      processed.push_back(marker);
    }
    if (marker == 1) {
      firstStarted.count_down();
      release.wait();
    }
  });
  worker.offer(QImage(1, 1, QImage::Format_RGB32));
  // Waits until frame 1 is actually being processed. Otherwise frame 1 could still be waiting and
  // be replaced as well.
  firstStarted.wait();
  // While the first is being processed, four more come: only the newest waits.
  for (int marker = 2; marker <= 5; ++marker)
    worker.offer(QImage(marker, 1, QImage::Format_RGB32));
  bool jobRan = false;
  // A posted job must still run even though frames around it were dropped.
  worker.post([&] { jobRan = true; });
  release.count_down();
  ASSERT_TRUE(test::processEventsUntil([&] { return worker.processedCount() == 2; }));
  // The worker thread wrote processed under this mutex, so the test locks it too before reading.
  std::lock_guard lock(mutex);
  EXPECT_EQ(processed, (std::vector<int>{1, 5}));
  EXPECT_EQ(worker.offeredCount(), 5u);
  EXPECT_EQ(worker.droppedCount(), 3u);
  EXPECT_TRUE(jobRan);
}

TEST_F(FramePipelineTest, RelinkingMovesFramesToTheNewStageOnly) {
  auto smoothing = std::make_shared<SkinSmoothingFrameFilter>();
  auto first = std::make_shared<PassThroughFilter>();
  auto recorder = std::make_shared<FrameRecorder>();
  auto viaFirst = std::make_shared<FrameRecorder>();
  // Linking twice leaves one link.
  camera->addTarget(first);
  // The second addTarget with the same stage must not add a second link.
  camera->addTarget(first);
  EXPECT_EQ(camera->targets().size(), 1u);
  first->addTarget(smoothing);
  first->addTarget(viaFirst);
  smoothing->addTarget(recorder);
  fake->push(test::makeTestPhoto(60, 80));
  ASSERT_FALSE(recorder->waitForFrame(1).isNull());
  ASSERT_EQ(viaFirst->waitForFrame(1).isNull(), false);

  // The new stage takes the camera's frames; the old one stays linked to the
  // smoothing but receives nothing more.
  auto second = std::make_shared<PassThroughFilter>();
  // Only the camera's links are cut. first still has its own targets, but no frames reach it any
  // more.
  camera->removeAllTargets();
  camera->addTarget(second);
  second->addTarget(smoothing);
  fake->push(test::makeTestPhoto(60, 80));
  ASSERT_FALSE(recorder->waitForFrame(2).isNull());
  EXPECT_TRUE(first->hasTarget(smoothing.get()));
  // viaFirst stays at its one frame from before the relink.
  EXPECT_EQ(viaFirst->count(), 1u);
}

TEST_F(FramePipelineTest, ACaptureRunsTheNewestFrameThroughTheChainUpToItsStage) {
  Settings::setString("imgName", "Parvello12");
  auto look = std::make_shared<FixedLookFilter>();
  auto smoothing = std::make_shared<SkinSmoothingFrameFilter>();
  smoothing->setDistanceNormalizationFactor(0.5f);
  auto elsewhere = std::make_shared<PassThroughFilter>();
  camera->addTarget(look);
  look->addTarget(smoothing);

  struct Result {
    bool done = false;
    Image photo;
    QString error;
  };
  // The result sits in a shared_ptr copied into the callback, so it stays valid whenever the
  // capture answers.
  auto capture = [&](const FrameFilter *stage) {
    auto result = std::make_shared<Result>();
    camera->capturePhotoProcessedUpToFilter(stage,
                                            [result](const Image &photo, const QString &error) {
                                              *result = {true, photo, error};
                                            });
    return result;
  };

  // Asked before any frame came, the capture takes the first one.
  auto early = capture(smoothing.get());
  const QImage photo = test::makeTestPhoto(480, 640);
  fake->push(photo);
  ASSERT_TRUE(test::processEventsUntil([&] { return early->done; }));
  // The expected picture comes from applying the same filters by hand to the ARGB32 premultiplied
  // copy. The capture must match that exactly.
  const Image upright(photo.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  const Image expected = smoothing->filterImage(look->filterImage(upright));
  EXPECT_EQ(early->photo.qimage(), expected.qimage());
  EXPECT_EQ(early->photo.sizePx(), QSize(480, 640));

  auto upToLook = capture(look.get());
  // No frame is pushed for these two. They are answered from the newest frame already received.
  // The unlinked stage yields a null photo and an error text.
  auto nowhere = capture(elsewhere.get());
  ASSERT_TRUE(test::processEventsUntil([&] { return upToLook->done && nowhere->done; }));
  EXPECT_EQ(upToLook->photo.qimage(), look->filterImage(upright).qimage());
  EXPECT_TRUE(nowhere->photo.isNull());
  EXPECT_FALSE(nowhere->error.isEmpty());
}
