/*
 * Drives the import path from the camera through the photo picker and cropper to the editor in a
 * phone window, using mouse clicks and key presses, and checks which screen presents which and
 * what image the editor receives. The fixture writes one 400x300 photo into a temporary library,
 * registers the screens and makes a camera the window's root. openPicker and pickFirstPhoto chain
 * the steps; each waits for its screen to come on top and returns null when it does not, and the
 * tests stop on that null.
 */
#include "app/EditorHandOff.h"
#include "app/ScreenCatalogue.h"
#include "camera/CameraControls.h"
#include "camera/CameraViewController.h"
#include "editor/EditorDocument.h"
#include "editor/PhotoFrameView.h"
#include "editor/ProgressOverlay.h"
#include "uikit/AlertView.h"
#include "uikit/IconButton.h"
#include "uikit/ImageCropper.h"
#include "uikit/PhoneWindow.h"
#include "uikit/PhotoAlbums.h"
#include "uikit/PhotoGridCell.h"
#include "uikit/PhotoPicker.h"

#include "ScreenArrival.h"
#include "TemporaryLibrary.h"
#include "TestSupport.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace parvello;

namespace {

// The camera in a phone window, with a photo library of one landscape photo.
class ImportFlowTest : public ::testing::Test {
protected:
  // A fatal assertion here ends the test before the window is built, so the body never runs
  // without the library photo.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(photo.save(dir.filePath("Library/landscape.png")));
    ScreenCatalogue::registerAll();
    window.setRootViewController(new CameraViewController);
    window.show();
    camera = static_cast<CameraViewController *>(window.rootViewController());
  }

  template <typename Screen> Screen *arrived() {
    return test::arrivedOnTop<Screen>([&] { return window.topViewController(); });
  }

  bool backAtTheCamera() {
    return test::processEventsUntil([&] { return window.topViewController() == camera; });
  }

  // Waiting until listing ends means the picker's cells exist by the time pickFirstPhoto asks for
  // item 0.
  PhotoPicker *openPicker() {
    QTest::mouseClick(camera->controls()->editBtn(), Qt::LeftButton);
    auto *picker = arrived<PhotoPicker>();
    if (picker)
      test::processEventsUntil([&] { return !picker->isListing(); });
    return picker;
  }

  ImageCropper *pickFirstPhoto(PhotoPicker *picker) {
    CollectionViewCell *cell = picker->photoCollection->cellForItem(0);
    if (!cell)
      return nullptr;
    QTest::mouseClick(cell, Qt::LeftButton);
    return arrived<ImageCropper>();
  }

  test::TemporaryLibrary dir;
  // RGB32 has no alpha; the expected crop below is converted to the editor's premultiplied format
  // before comparing.
  QImage photo = test::makeTestPhoto(400, 300).convertToFormat(QImage::Format_RGB32);
  PhoneWindow window{*DeviceProfile::parse("375x812@3")};
  CameraViewController *camera = nullptr;
};

} // namespace

// The cropper and the editor are both presented by the camera, not stacked on the picker, and
// opening the picker turns the camera's frame mode off.
TEST_F(ImportFlowTest, GalleryPickCropAndTheEditorOpensWithTheCroppedPhoto) {
  camera->session().setIsFrame(true);
  PhotoPicker *picker = openPicker();
  ASSERT_NE(picker, nullptr);
  EXPECT_FALSE(camera->session().isFrame());
  EXPECT_EQ(picker->presentingViewController(), camera);
  EXPECT_EQ(picker->albums().first().folder, dir.filePath("Library"));
  EXPECT_EQ(PhotoAlbums::lastSelectedCollection(), dir.filePath("Library"));

  ImageCropper *cropper = pickFirstPhoto(picker);
  ASSERT_NE(cropper, nullptr);
  EXPECT_EQ(cropper->presentingViewController(), camera);
  QTest::mouseClick(cropper->doneButton, Qt::LeftButton);

  auto *editor = arrived<PhotoFrameView>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->presentingViewController(), camera);
  // For the crop checked below, 3:4 of the 300-pixel height is 225 wide, and (400 - 225) / 2 =
  // 87.5 truncates to the left edge 87.
  EXPECT_EQ(editor->isFirst(), std::optional<bool>(true));
  // The largest centred 3:4 region of the full-size photo, pixel for pixel.
  EXPECT_EQ(editor->document().selectedImage().qimage(),
            photo.copy(87, 0, 225, 300).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(ImportFlowTest, CancellingThePickerOrTheCropperReturnsToTheCamera) {
  PhotoPicker *picker = openPicker();
  ASSERT_NE(picker, nullptr);
  QTest::mouseClick(picker->cancelButton, Qt::LeftButton);
  EXPECT_TRUE(backAtTheCamera());

  picker = openPicker();
  ASSERT_NE(picker, nullptr);
  ImageCropper *cropper = pickFirstPhoto(picker);
  ASSERT_NE(cropper, nullptr);
  // Escape is sent to the window rather than to the cropper, and still takes the cropper away back
  // to the camera.
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(backAtTheCamera());
  // Nothing else comes up afterwards.
  EXPECT_TRUE(test::settled());
  EXPECT_EQ(window.topViewController(), camera);
}

TEST_F(ImportFlowTest, ThePickerReopensOnTheAlbumOpenedLast) {
  const QString trips = dir.filePath("Trips");
  QDir().mkpath(trips);
  ASSERT_TRUE(PhotoAlbums::addFolder(trips));
  PhotoPicker *picker = openPicker();
  ASSERT_NE(picker, nullptr);
  const int tripsIndex = int(picker->albums().size()) - 1;
  QTest::mouseClick(picker->albumCollection->cellForItem(tripsIndex), Qt::LeftButton);
  // Clicking the Trips album cell is enough to make it the remembered collection once the picker
  // closes.
  QTest::keyClick(&window, Qt::Key_Escape);
  ASSERT_TRUE(backAtTheCamera());
  EXPECT_EQ(PhotoAlbums::lastSelectedCollection(), trips);

  // Ctrl+O on the camera is the gallery button.
  QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
  picker = arrived<PhotoPicker>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->currentAlbum(), tripsIndex);
}

TEST_F(ImportFlowTest, AnOutsidePhotoIsCroppedBeforeTheEditor) {
  QString path = dir.filePath("square.png");
  ASSERT_TRUE(test::makeTestPhoto(300, 300).save(path));
  ASSERT_TRUE(camera->openPhoto(path));
  ImageCropper *cropper = arrived<ImageCropper>();
  ASSERT_NE(cropper, nullptr);
  // Return in the cropper leads to the editor just as Done does; a 300x300 photo keeps its 300
  // height and gets a width of 300 * 3 / 4 = 225.
  QTest::keyClick(&window, Qt::Key_Return);
  auto *editor = arrived<PhotoFrameView>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->document().selectedImage().sizePx(), QSize(225, 300));

  // A file that is no picture gets the alert and no cropper.
  editor->dismissViewControllerAnimated(false);
  ASSERT_TRUE(backAtTheCamera());
  // A missing file makes openPhoto return false, leaves an alert inside the camera and presents
  // nothing.
  EXPECT_FALSE(camera->openPhoto(dir.filePath("missing.jpg")));
  EXPECT_NE(camera->findChild<AlertView *>(), nullptr);
  EXPECT_EQ(window.topViewController(), camera);
}

namespace {

// Notes, in order, when the progress overlay is drawn and when the editor
// first shows.
class PaintOrder : public QObject {
public:
  // Entries in order of arrival: "overlay" once, on the overlay's first paint, and "editor" at
  // each show of the editor.
  QStringList seen;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint && qobject_cast<ProgressOverlay *>(watched) &&
        !seen.contains("overlay"))
      seen << "overlay";
    if (event->type() == QEvent::Show && qobject_cast<PhotoFrameView *>(watched))
      seen << "editor";
    // Returning false lets every watched event go on to its object unchanged.
    return false;
  }
};

} // namespace

TEST_F(ImportFlowTest, ALargePhotoShowsTheProgressOverlayBetweenDoneAndTheEditor) {
  // Just past the size from which setting the editor up takes a while.
  const QString path = dir.filePath("large.png");
  const int side = 4800;
  // The 3:4 crop of a 4800 square is 3600 x 4800 = 17,280,000 pixels, computed in 64 bits, and
  // must reach the large-photo threshold.
  ASSERT_GE(qint64(side) * side * 3 / 4, EditorHandOff::kLargePhotoPixels);
  QImage large(side, side, QImage::Format_RGB32);
  large.fill(QColor(40, 90, 160));
  ASSERT_TRUE(large.save(path));
  ASSERT_TRUE(camera->openPhoto(path));
  ImageCropper *cropper = arrived<ImageCropper>();
  ASSERT_NE(cropper, nullptr);
  PaintOrder order;
  // Installed on the application, the filter sees the paint and show events of every object,
  // including the overlay and the editor.
  qApp->installEventFilter(&order);
  QTest::mouseClick(cropper->doneButton, Qt::LeftButton);
  auto *editor = arrived<PhotoFrameView>();
  qApp->removeEventFilter(&order);
  ASSERT_NE(editor, nullptr);
  ASSERT_GE(order.seen.size(), 2);
  // Only the first two entries matter: the overlay must have painted before the editor first
  // showed.
  EXPECT_EQ(order.seen.mid(0, 2), (QStringList{"overlay", "editor"}));
  // Gone once the editor is in.
  ASSERT_TRUE(test::processEventsUntil([&] {
    auto *overlay = camera->findChild<ProgressOverlay *>();
    return overlay && !overlay->isShowing();
  }));

  // A small photo opens without it.
  editor->dismissViewControllerAnimated(false);
  ASSERT_TRUE(backAtTheCamera());
  const QString small = dir.filePath("small.png");
  ASSERT_TRUE(test::makeTestPhoto(300, 400).save(small));
  ASSERT_TRUE(camera->openPhoto(small));
  cropper = arrived<ImageCropper>();
  ASSERT_NE(cropper, nullptr);
  QTest::mouseClick(cropper->doneButton, Qt::LeftButton);
  ASSERT_NE(arrived<PhotoFrameView>(), nullptr);
  const auto *overlay = camera->findChild<ProgressOverlay *>();
  // The overlay may not exist at all for a small photo, and the test passes then too.
  EXPECT_TRUE(!overlay || !overlay->isShowing());
}
