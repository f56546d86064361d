// The live preview keeps moving: through long use of the other screens, and
// when a camera stops delivering without a word.
#include "app/ScreenCatalogue.h"
#include "camera/CameraControls.h"
#include "camera/CameraFilterPipeline.h"
#include "camera/CameraPanel.h"
#include "camera/CameraPreviewView.h"
#include "camera/CameraViewController.h"
#include "camera/CaptureButton.h"
#include "camera/FrameWatchdog.h"
#include "camera/StillCamera.h"
#include "editor/EffectsTool.h"
#include "editor/FiltersTool.h"
#include "editor/PhotoFrameView.h"
#include "editor/StickersTool.h"
#include "screens/SaveViewController.h"
#include "ui/ThumbnailStrip.h"
#include "uikit/AlertView.h"
#include "uikit/CollectionView.h"
#include "uikit/IconButton.h"
#include "uikit/ImageCropper.h"
#include "uikit/PhoneWindow.h"
#include "uikit/PhotoPicker.h"
#include "uikit/ScreenHandOff.h"

#include "../editor/EditorHarness.h"
#include "FakeFrameSource.h"
#include "PortraitScene.h"
#include "ScreenArrival.h"
#include "TemporaryLibrary.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace parvello;

namespace {

class LivePreviewTest : public ::testing::Test {
protected:
  // Registers the screens before any test opens one.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ScreenCatalogue::registerAll();
  }
  // The window goes first, taking the camera screen with it, before the pipeline returns to the
  // device camera and the profile is cleared.
  void TearDown() override {
    window.reset();
    CameraFilterPipeline::useDeviceCamera();
    DeviceProfile::setCurrent({});
  }

  void open() {
    // A 375 x 812 profile at scale 3, made current before the window is built from it.
    DeviceProfile::setCurrent(*DeviceProfile::parse("375x812@3"));
    window = std::make_unique<PhoneWindow>(DeviceProfile::current());
    camera = new CameraViewController;
    window->setRootViewController(camera);
    window->show();
  }

  // Returns the screen of type Screen once it is on top. Callers treat null as never arriving.
  template <typename Screen> Screen *arrived() {
    return test::arrivedOnTop<Screen>([&] { return window->topViewController(); });
  }

  // True once the preview has shown `count` more frames.
  bool previewMoves(quint64 count = 5) {
    const quint64 shown = camera->previewView()->framesShown();
    return test::processEventsUntil(
        [&] { return camera->previewView()->framesShown() >= shown + count; }, 10000);
  }

  // Taps button `index` of the alert that shows over `screen`.
  bool answer(QWidget *screen, int index) {
    AlertView *alert = nullptr;
    // Keeps the last visible alert among the screen's children. Returns false if none shows within
    // the wait.
    test::processEventsUntil([&] {
      for (AlertView *each : screen->findChildren<AlertView *>())
        if (each->isVisible())
          alert = each;
      return alert != nullptr;
    });
    if (!alert)
      return false;
    QTest::mouseClick(alert->buttons().at(index), Qt::LeftButton);
    return true;
  }

  // A look, an effect and a sticker, then Back and Discard.
  void editAndDiscard(PhotoFrameView *editor) {
    using namespace test;
    // The filter strip fills asynchronously, so it is checked as filled before item 5 is tapped.
    ASSERT_TRUE(stripFilled(editor->filters().filterScrollView()));
    openTool(editor, Filters);
    editor->filters().filterScrollView()->item(5)->click();
    openTool(editor, Effects);
    tapCell(editor->effects().effectCollection(), 1);
    openTool(editor, Sticker);
    tapCell(editor->stickers().stickerCollection(), 0);
    QTest::mouseClick(editor->backButton(), Qt::LeftButton);
    ASSERT_TRUE(answer(editor, 0));
  }

  test::TemporaryLibrary dir;
  std::unique_ptr<PhoneWindow> window;
  CameraViewController *camera = nullptr;
};

} // namespace

TEST_F(LivePreviewTest, KeepsMovingThroughCapturesEditsAndTheGallery) {
  // The portrait becomes the camera's source through useFile. The landscape in Library is the
  // gallery's first photo.
  ASSERT_TRUE(test::portraitScene({600, 800}).save(dir.filePath("portrait.png")));
  ASSERT_TRUE(test::makeTestPhoto(800, 600).save(dir.filePath("Library/landscape.png")));
  CameraFilterPipeline::useFile(dir.filePath("portrait.png"));
  open();
  ASSERT_TRUE(previewMoves());
  CameraControls *controls = camera->controls();
  // Both strips fill asynchronously, and their items are clicked below.
  ASSERT_TRUE(test::processEventsUntil([&] {
    return !controls->framesPanel()->strip()->isFilling() &&
           !controls->looksPanel()->strip()->isFilling();
  }));

  // Two rounds pick different frames and looks (3 + round, 4 + round), so each round changes the
  // preview's chain again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // A frame and a look, as the preview shows them.
    controls->frameBtn()->click();
    controls->framesPanel()->strip()->item(3 + round)->click();
    controls->framesPanel()->doneButton()->click();
    controls->filterBtn()->click();
    controls->looksPanel()->strip()->item(4 + round)->click();
    controls->looksPanel()->doneButton()->click();
    ASSERT_TRUE(previewMoves());

    // Capture, save, edit, discard, back.
    QTest::mouseClick(controls->captureBtn(), Qt::LeftButton);
    auto *save = arrived<SaveViewController>();
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save->saveButton, Qt::LeftButton);
    ASSERT_TRUE(answer(save, 1));
    QTest::mouseClick(save->editButton, Qt::LeftButton);
    auto *editor = arrived<PhotoFrameView>();
    ASSERT_NE(editor, nullptr);
    editAndDiscard(editor);
    // Discarding from the editor returns to the same save screen, not a new one.
    ASSERT_EQ(arrived<SaveViewController>(), save);
    QTest::mouseClick(save->backButton, Qt::LeftButton);
    ASSERT_EQ(arrived<CameraViewController>(), camera);
    ASSERT_TRUE(previewMoves());

    // The gallery, the cropper, the editor, discard.
    QTest::mouseClick(controls->editBtn(), Qt::LeftButton);
    auto *picker = arrived<PhotoPicker>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(test::processEventsUntil([&] { return !picker->isListing(); }));
    QTest::mouseClick(picker->photoCollection->cellForItem(0), Qt::LeftButton);
    auto *cropper = arrived<ImageCropper>();
    ASSERT_NE(cropper, nullptr);
    QTest::mouseClick(cropper->doneButton, Qt::LeftButton);
    editor = arrived<PhotoFrameView>();
    ASSERT_NE(editor, nullptr);
    editAndDiscard(editor);
    ASSERT_EQ(arrived<CameraViewController>(), camera);
    ASSERT_TRUE(previewMoves());
  }
  // The source never had to be restarted, and the shutter still works.
  EXPECT_EQ(camera->session().watchdog()->restarts(), 0);
  // After both rounds and no restarts, the shutter must still lead to the save screen.
  QTest::mouseClick(controls->captureBtn(), Qt::LeftButton);
  EXPECT_NE(arrived<SaveViewController>(), nullptr);
}

TEST_F(LivePreviewTest, ACameraThatStopsDeliveringIsRestartedWhileThePreviewShows) {
  test::FakeFrameSource *fake = nullptr;
  // The factory runs on each start of the camera and records the newest fake.
  CameraFilterPipeline::useSourceFactory([&fake] {
    auto source = std::make_unique<test::FakeFrameSource>();
    fake = source.get();
    return source;
  });
  open();
  ASSERT_NE(fake, nullptr);
  // A camera that delivers 30 frames a second, until it hangs; a restart
  // brings it back.
  int hungAtStart = 0;
  const QImage picture = test::makeTestPhoto(480, 640);
  QTimer camera30fps;
  // About 30 frames per second, pushed only while the fake runs and its start count differs from
  // hungAtStart. Setting hungAtStart to the current count stops frames until a restart raises it.
  QObject::connect(&camera30fps, &QTimer::timeout, [&] {
    if (fake->running && fake->starts != hungAtStart)
      fake->push(picture);
  });
  camera30fps.start(33);
  ASSERT_TRUE(previewMoves());

  hungAtStart = fake->starts;
  QElapsedTimer hung;
  hung.start();
  ASSERT_TRUE(test::processEventsUntil([&] { return fake->starts > hungAtStart; }, 10000));
  // A restart must not come before the stall period has passed.
  EXPECT_GE(hung.elapsed(), FrameWatchdog::kStallMs);
  EXPECT_TRUE(fake->running);
  EXPECT_TRUE(previewMoves());
  EXPECT_EQ(camera->session().watchdog()->restarts(), 1);

  // Under another screen the preview is not seen: nothing is restarted
  // until the camera shows again.
  ScreenHandOff::open(QStringLiteral("SaveViewController"), camera,
                      Image(test::makeTestPhoto(480, 640), 3.0));
  // Under the save screen, no restart may happen within two stall periods. Dismissing the save
  // screen brings the restart.
  ASSERT_NE(arrived<SaveViewController>(), nullptr);
  hungAtStart = fake->starts;
  EXPECT_FALSE(test::processEventsUntil([&] { return fake->starts > hungAtStart; },
                                        FrameWatchdog::kStallMs * 2));
  camera->presentedViewController()->dismissViewControllerAnimated(false);
  ASSERT_TRUE(test::processEventsUntil([&] { return fake->starts > hungAtStart; }, 10000));
  EXPECT_TRUE(previewMoves());

  // A camera that failed for good stays stopped, with its message.
  fake->fail("The camera was unplugged");
  // After fail the fake is stopped for good. The watchdog must not start it again.
  hungAtStart = fake->starts;
  EXPECT_FALSE(test::processEventsUntil([&] { return fake->starts > hungAtStart; },
                                        FrameWatchdog::kStallMs * 2));
}
