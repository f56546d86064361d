// GALLERY: the picker over the editor, the picked photo at its own size in
// the cropper, and the cropped photo as the document's new photo with its
// entry in the history. Cancelling changes nothing.
#include "EditorHarness.h"
#include "ScreenArrival.h"
#include "TemporaryLibrary.h"
#include "TestSupport.h"

#include "editor/CanvasImageView.h"
#include "editor/StickersTool.h"
#include "uikit/CropView.h"
#include "uikit/ImageCropper.h"
#include "uikit/PhotoAlbums.h"
#include "uikit/PhotoPicker.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace parvello;
using namespace parvello::test;

namespace {

// An editor on a red photo, with a photo library of one photo.
class EditorGalleryTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(library.isValid());
    ASSERT_TRUE(libraryPhoto.save(library.filePath("Library/wide.png")));
  }

  template <typename Screen> Screen *arrived() {
    return arrivedOnTop<Screen>([&] { return harness.root->topmostViewController(); }, kPatienceMs);
  }

  bool backInTheEditor() {
    return processEventsUntil(
        [&] { return harness.root->topmostViewController() == harness.editor; }, kPatienceMs);
  }

  ImageCropper *pickThePhoto() {
    tapCell(harness.editor->mainCollection(), Gallery);
    auto *picker = arrived<PhotoPicker>();
    if (!picker || !processEventsUntil([&] { return !picker->isListing(); }))
      return nullptr;
    QTest::mouseClick(picker->photoCollection->cellForItem(0), Qt::LeftButton);
    return arrived<ImageCropper>();
  }

  TemporaryLibrary library;
  // A photo four times wider than high.
  QImage libraryPhoto = makeTestPhoto(1600, 400);
  EditorHarness harness{solidImage(Qt::red)};
};

} // namespace

TEST_F(EditorGalleryTest, TheCroppedPhotoReplacesTheDocumentsPhotoAndUndoBringsTheOldOneBack) {
  PhotoFrameView *e = harness.editor;
  const Image before = e->rearImageView()->image();
  ImageCropper *cropper = pickThePhoto();
  ASSERT_NE(cropper, nullptr);
  // The cropper works on the photo at its own size.
  EXPECT_EQ(cropper->cropView->image().sizePx(), QSize(1600, 400));
  QTest::mouseClick(cropper->doneButton, Qt::LeftButton);
  ASSERT_TRUE(backInTheEditor());

  const EditorDocument &document = e->document();
  // The largest centred 3:4 box of 1600 x 400, every pixel kept: 300 x 400,
  // the photo's own middle columns.
  EXPECT_EQ(document.selectedImage().sizePx(), QSize(300, 400));
  EXPECT_EQ(document.selectedImage().qimage().convertToFormat(QImage::Format_ARGB32),
            libraryPhoto.copy(650, 0, 300, 400).convertToFormat(QImage::Format_ARGB32));
  EXPECT_EQ(document.currentImg().qimage(), document.selectedImage().qimage());
  EXPECT_EQ(e->rearImageView()->image().qimage(), document.selectedImage().qimage());
  EXPECT_FALSE(document.autoBgImg().has_value());
  ASSERT_EQ(document.Doneundoarray().size(), 2);
  EXPECT_EQ(PhotoAlbums::lastSelectedCollection(), library.filePath("Library"));

  click(e->undoButton());
  EXPECT_EQ(e->rearImageView()->image().qimage(), before.qimage());
}

TEST_F(EditorGalleryTest, CancellingThePickerOrTheCropperLeavesTheDocumentAlone) {
  PhotoFrameView *e = harness.editor;
  const Image photo = e->document().selectedImage();
  tapCell(e->mainCollection(), Gallery);
  auto *picker = arrived<PhotoPicker>();
  ASSERT_NE(picker, nullptr);
  QTest::mouseClick(picker->cancelButton, Qt::LeftButton);
  ASSERT_TRUE(backInTheEditor());

  ImageCropper *cropper = pickThePhoto();
  ASSERT_NE(cropper, nullptr);
  QTest::mouseClick(cropper->cancelButton, Qt::LeftButton);
  ASSERT_TRUE(backInTheEditor());
  // Nothing comes up again afterwards.
  EXPECT_TRUE(settled());
  EXPECT_EQ(harness.root->topmostViewController(), e);
  EXPECT_EQ(e->document().selectedImage().qimage(), photo.qimage());
  EXPECT_EQ(e->document().Doneundoarray().size(), 1);
  EXPECT_EQ(colorOf(e->rearImageView()->image()), QColor(Qt::red));
}
