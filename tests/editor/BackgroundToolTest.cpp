// The background tool on real photos: the person cut out by the real
// network on a worker thread behind the overlay, photos without a person,
// and Done with stickers on the canvas.
#include "EditorHarness.h"
#include "TestSupport.h"

#include "editor/BackgroundTool.h"
#include "editor/CanvasImageView.h"
#include "editor/EditorPanel.h"
#include "editor/PhotoGestures.h"
#include "editor/ProgressOverlay.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/StickersTool.h"
#include "ui/ThumbnailStrip.h"
#include "uikit/AlertView.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace parvello;
using namespace parvello::test;

namespace {

ProgressOverlay *overlayOf(PhotoFrameView *editor) {
  return editor->findChild<ProgressOverlay *>();
}

bool cutOutDone(PhotoFrameView *editor) {
  return processEventsUntil([&] { return !editor->background().isBusy(); }, kPatienceMs);
}

QColor at(const Image &image, qreal x, qreal y) {
  const QImage &pixels = image.qimage();
  return pixels.pixelColor(int(x * (pixels.width() - 1)), int(y * (pixels.height() - 1)));
}

} // namespace

TEST(EditorBackground, ChangeBackgroundCutsThePersonOutOfTheCommittedPhoto) {
  const Image photo = Image::fromFile(fixturePath("astronaut.jpg"));
  ASSERT_FALSE(photo.isNull());
  EditorHarness harness(photo);
  PhotoFrameView *e = harness.editor;
  // A committed edit (red and blue swapped) must survive into the cut-out.
  const Image edited(photo.qimage().rgbSwapped(), photo.scale());
  e->document().commit(edited);
  openTool(e, Background);
  BackgroundTool &bg = e->background();

  click(bg.changeBgBtn());
  ProgressOverlay *overlay = overlayOf(e);
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(overlay->isShowing());
  EXPECT_TRUE(overlay->isDrawn());
  EXPECT_EQ(overlay->status(), "Please wait");
  // Whatever lies under a touch is the overlay's mask now, the panel's Done too.
  QAbstractButton *done = bg.panel()->doneButton();
  EXPECT_EQ(QApplication::widgetAt(done->mapToGlobal(done->rect().center())), overlay);
  // The main thread keeps running: the spinner turns while the cut-out works.
  const int angle = overlay->spinnerAngle();
  const bool turned =
      processEventsUntil([&] { return overlay->spinnerAngle() != angle || !bg.isBusy(); });
  EXPECT_TRUE(turned);
  EXPECT_TRUE(overlay->spinnerAngle() != angle || !bg.isBusy());
  ASSERT_TRUE(cutOutDone(e));
  EXPECT_FALSE(overlay->isShowing());

  const Image cut = e->rearImageView()->image();
  ASSERT_TRUE(e->document().autoBgImg().has_value());
  EXPECT_EQ(cut.qimage(), e->document().autoBgImg()->qimage());
  EXPECT_EQ(e->document().currentImg().qimage(), cut.qimage());
  EXPECT_EQ(at(cut, 0.98, 0.02).alpha(), 0) << "background corner";
  EXPECT_EQ(at(cut, 0.9, 0.15).alpha(), 0) << "background beside the head";
  const QColor face = at(cut, 0.437, 0.234);
  EXPECT_EQ(face.alpha(), 255) << "the person stays";
  EXPECT_GT(face.blue(), face.red()) << "skin of the edited photo, not of the handed-over one";

  // The cut-out is kept: the add mode shows the committed photo, and the
  // change mode shows the same cut-out again without the overlay.
  click(bg.addBgBtn());
  EXPECT_EQ(e->rearImageView()->image().qimage(), edited.qimage());
  click(bg.changeBgBtn());
  EXPECT_FALSE(bg.isBusy());
  EXPECT_FALSE(overlay->isShowing());
  EXPECT_EQ(e->rearImageView()->image().qimage(), cut.qimage());
}

TEST(EditorBackground, APhotoWithoutAPersonStaysAndSaysSo) {
  QImage plain(300, 400, QImage::Format_ARGB32_Premultiplied);
  plain.fill(QColor(120, 130, 140));
  const Image photo(plain, 1.0);
  EditorHarness harness(photo);
  PhotoFrameView *e = harness.editor;
  openTool(e, Background);
  click(e->background().changeBgBtn());
  ASSERT_TRUE(cutOutDone(e));
  EXPECT_FALSE(overlayOf(e)->isShowing());
  EXPECT_EQ(e->rearImageView()->image().qimage(), plain);
  EXPECT_EQ(e->document().currentImg().qimage(), plain);
  EXPECT_FALSE(e->document().autoBgImg().has_value());
  bool told = false;
  for (AlertView *alert : e->window()->findChildren<AlertView *>())
    told = told || alert->isVisible();
  EXPECT_TRUE(told);
}

TEST(EditorBackground, DoneBakesNeitherStickersNorHandlesAndCanBeUndone) {
  EditorHarness harness(solidImage(Qt::red, 300, 400));
  PhotoFrameView *e = harness.editor;
  openTool(e, Background);
  e->stickers().placeSticker(e->stickers().parameters().sticker2DArray.value(0).value(0));
  StickerContainer *sticker = e->stickerRegistry().selectedStickerView();
  ASSERT_TRUE(sticker);
  ASSERT_TRUE(sticker->editingHandlesShown());
  click(e->background().panel()->doneButton());
  panelsSettled(e);

  // The sticker's place in the flattened photo shows the photo only.
  const Image flat = e->document().currentImg();
  for (qreal x : {0.4, 0.5, 0.6})
    for (qreal y : {0.4, 0.5, 0.6})
      EXPECT_EQ(at(flat, x, y), QColor(Qt::red)) << x << ", " << y;
  EXPECT_TRUE(sticker->isVisible()); // still live on the canvas
  EXPECT_FALSE(sticker->editingHandlesShown());
  ASSERT_EQ(e->document().Doneundoarray().size(), 2);
  click(e->undoButton());
  EXPECT_EQ(colorOf(e->rearImageView()->image()), QColor(Qt::red));
  EXPECT_EQ(e->rearImageView()->image().sizePx(), QSize(300, 400));
}

TEST(EditorBackground, DoneAfterAMoveLeavesTheCanvasAsItWas) {
  // A photo of hard edges and gradients, so any shift shows.
  EditorHarness harness(Image(makeTestPhoto(300, 400), 1.0));
  PhotoFrameView *e = harness.editor;
  openTool(e, Background);
  ASSERT_TRUE(processEventsUntil(
      [&] { return e->rearImageView()->affineTransform() == QTransform::fromScale(0.8, 0.8); },
      kPatienceMs));
  e->photoGestures().pan(QPointF(45, -30));
  BackgroundTool &bg = e->background();
  ASSERT_TRUE(stripFilled(bg.bgScrollView()));
  click(bg.bgScrollView()->item(2));
  const QImage before = e->flattenCanvas().qimage();

  click(bg.panel()->doneButton());
  panelsSettled(e);
  const QImage after = e->flattenCanvas().qimage();
  ASSERT_EQ(after.size(), before.size());
  int worst = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) {
      const QColor a = after.pixelColor(x, y), b = before.pixelColor(x, y);
      worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                        std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
    }
  EXPECT_LE(worst, 2);
  EXPECT_EQ(e->rearImageView()->center(), QPointF(187.5, 250));
  EXPECT_TRUE(e->rearImageView()->affineTransform().isIdentity());
}
