// Taking a photo: at the camera's full resolution, through the look and the
// smoothing, with the overlay drawn at that size; the shutter and Space.
#include "app/ScreenCatalogue.h"
#include "camera/CameraControls.h"
#include "camera/CameraFilterPipeline.h"
#include "camera/CameraPanel.h"
#include "camera/CameraPreviewView.h"
#include "camera/CameraViewController.h"
#include "camera/CaptureButton.h"
#include "camera/FixedLookFilter.h"
#include "camera/SkinSmoothingFrameFilter.h"
#include "screens/SaveViewController.h"
#include "services/Assets.h"
#include "services/Settings.h"
#include "ui/StripPictureStore.h"
#include "ui/ThumbnailStrip.h"
#include "uikit/IconButton.h"
#include "uikit/ImageView.h"
#include "uikit/PhoneWindow.h"

#include "FakeFrameSource.h"
#include "PortraitScene.h"
#include "TestSupport.h"

#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace parvello;
using test::FakeFrameSource;

namespace {

class CaptureTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    Settings::setFileName(dir.filePath("Parvello.conf"));
    StripPictureStore::setFolder(dir.filePath("looks"));
    ScreenCatalogue::registerAll();
    CameraFilterPipeline::useSourceFactory([this] {
      auto source = std::make_unique<FakeFrameSource>();
      fake = source.get();
      return source;
    });
    DeviceProfile::setCurrent(*DeviceProfile::parse("375x812@3"));
    window = std::make_unique<PhoneWindow>(DeviceProfile::current());
    screen = new CameraViewController;
    window->setRootViewController(screen);
    window->show();
    ASSERT_TRUE(test::processEventsUntil([&] {
      return !controls()->framesPanel()->strip()->isFilling() &&
             !controls()->looksPanel()->strip()->isFilling();
    }));
  }
  void TearDown() override {
    window.reset();
    CameraFilterPipeline::useDeviceCamera();
    Settings::setFileName({});
    StripPictureStore::setFolder({});
    DeviceProfile::setCurrent({});
  }

  CameraControls *controls() const { return screen->controls(); }

  // Gives the camera one frame and waits until the preview shows it.
  void feed(const QImage &picture) {
    const quint64 shown = screen->previewView()->framesShown();
    fake->push(test::videoFrameOf(picture));
    ASSERT_TRUE(
        test::processEventsUntil([&] { return screen->previewView()->framesShown() > shown; }));
  }

  SaveViewController *saveScreen() {
    SaveViewController *save = nullptr;
    test::processEventsUntil(
        [&] { return (save = dynamic_cast<SaveViewController *>(window->topViewController())); });
    return save;
  }

  QTemporaryDir dir;
  std::unique_ptr<PhoneWindow> window;
  CameraViewController *screen = nullptr;
  FakeFrameSource *fake = nullptr;
};

// `picture` reduced to `size` by area averaging, as Qt's smooth scaling does.
QImage reducedTo(const QImage &picture, const QSize &size) {
  return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

TEST_F(CaptureTest, TakesTheFramesFullSizeThroughTheLookWithTheOverlayAtThatSize) {
  // A landscape 4:3 camera frame: the portrait in its centred 3:4 part, a
  // red band on the left and a blue one on the right outside it.
  const QImage portrait = test::portraitScene({900, 1200});
  QImage frame(1600, 1200, QImage::Format_RGB32);
  frame.fill(Qt::red);
  {
    QPainter painter(&frame);
    painter.fillRect(800, 0, 800, 1200, Qt::blue);
    painter.drawImage(350, 0, portrait);
  }
  controls()->filterBtn()->click();
  controls()->looksPanel()->strip()->item(6)->click();
  controls()->looksPanel()->doneButton()->click();
  controls()->frameBtn()->click();
  controls()->framesPanel()->strip()->item(4)->click();
  const Image overlay = Assets::image("frame4");
  ASSERT_TRUE(test::processEventsUntil(
      [&] { return screen->frameImgView()->image().qimage() == overlay.qimage(); }));
  controls()->framesPanel()->doneButton()->click();
  feed(frame);

  QTest::mouseClick(controls()->captureBtn(), Qt::LeftButton);
  SaveViewController *save = saveScreen();
  ASSERT_NE(save, nullptr);
  // The centred 3:4 part at the frame's own size, at the screen's scale.
  EXPECT_EQ(save->selectedImg.sizePx(), QSize(900, 1200));
  EXPECT_EQ(save->selectedImg.scale(), 3.0);

  // The front camera's picture, mirrored, through the look and the
  // smoothing, the frame stretched over it.
  Settings::setString("imgName", "Parvello6");
  const Image mirrored(
      portrait.mirrored(true, false).convertToFormat(QImage::Format_ARGB32_Premultiplied), 1.0);
  const Image smoothed =
      screen->session().smoothingFilter()->filterImage(FixedLookFilter().filterImage(mirrored));
  QImage expected = smoothed.qimage().copy();
  {
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(expected.rect(), overlay.qimage());
  }
  EXPECT_LT(test::meanDifference(save->selectedImg.qimage(), expected), 1.0);

  // Reduced to the preview's size it looks like the preview did (which has
  // the overlay on a layer of its own).
  QImage previewed = screen->previewView()->displayedFrame().copy();
  {
    QPainter painter(&previewed);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(previewed.rect(), overlay.qimage());
  }
  EXPECT_LT(
      test::meanDifference(reducedTo(save->selectedImg.qimage(), previewed.size()), previewed),
      3.0);
}

TEST_F(CaptureTest, ACameraWithStillsOfItsOwnIsCapturedAtTheStillsSize) {
  fake->takesStills = true;
  fake->still =
      test::portraitScene({1500, 2000}).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  feed(test::portraitScene({480, 640}));
  QTest::mouseClick(controls()->captureBtn(), Qt::LeftButton);
  SaveViewController *save = saveScreen();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->selectedImg.sizePx(), QSize(1500, 2000));
  const Image expected = screen->session().smoothingFilter()->filterImage(
      Image(fake->still.mirrored(true, false), 1.0));
  EXPECT_LT(test::meanDifference(save->selectedImg.qimage(), expected.qimage()), 0.5);
  save->dismissViewControllerAnimated(false);
  ASSERT_TRUE(test::processEventsUntil([&] { return !screen->presentedViewController(); }));

  // A still that fails says why, and the shutter can be tapped again.
  fake->still = QImage();
  fake->stillError = "The lens cap is on";
  QTest::mouseClick(controls()->captureBtn(), Qt::LeftButton);
  ASSERT_TRUE(test::processEventsUntil([&] { return !screen->message().isEmpty(); }));
  EXPECT_TRUE(screen->message().contains("The lens cap is on"));
  EXPECT_TRUE(controls()->captureBtn()->isEnabled());
  EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(CaptureTest, SpaceTakesAPhotoOnTheCameraScreen) {
  feed(test::portraitScene({480, 640}));
  // Also with a panel open.
  controls()->sparkleBtn()->click();
  QTest::keyClick(window.get(), Qt::Key_Space);
  SaveViewController *save = saveScreen();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->selectedImg.sizePx(), QSize(480, 640));
  // On the preview-and-save screen, Space takes no other photo.
  QTest::keyClick(window.get(), Qt::Key_Space);
  EXPECT_TRUE(test::settled());
  EXPECT_EQ(window->topViewController(), save);
  EXPECT_EQ(save->presentedViewController(), nullptr);
}
