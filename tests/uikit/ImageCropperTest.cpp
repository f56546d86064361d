#include "uikit/ImageCropper.h"
#include "uikit/CropBox.h"
#include "uikit/CropView.h"
#include "uikit/IconButton.h"
#include "uikit/PhoneWindow.h"

#include "TestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace parvello;

namespace {

// A picture where every pixel differs from its neighbours, so any shift,
// resampling or wrong turn shows.
QImage noise(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  QRandomGenerator random(7);
  for (int y = 0; y < h; ++y) {
    auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < w; ++x)
      row[x] = random.generate() | 0xff000000u;
  }
  return image;
}

// The picture turned a quarter to the left, pixel by pixel.
QImage turnedLeft(const QImage &image) {
  QImage turned(image.height(), image.width(), image.format());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      turned.setPixel(y, image.width() - 1 - x, image.pixel(x, y));
  return turned;
}

void drag(QWidget *widget, QPointF from, QPointF to) {
  QMouseEvent press(QEvent::MouseButtonPress, from, widget->mapToGlobal(from), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  for (int step = 1; step <= 4; ++step) {
    const QPointF at = from + (to - from) * step / 4.0;
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  QMouseEvent release(QEvent::MouseButtonRelease, to, widget->mapToGlobal(to), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

void expectThreeByFourInside(const CropBox &box) {
  const QRect r = box.rect();
  EXPECT_EQ(r.width() * 4, r.height() * 3) << r.width() << "x" << r.height();
  EXPECT_TRUE(QRect(QPoint(0, 0), box.imageSize()).contains(r))
      << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

class CropperTest : public ::testing::Test {
protected:
  ImageCropper *present(const Image &image) {
    window.setRootViewController(new ViewController);
    window.show();
    auto *cropper = new ImageCropper(image);
    cropper->setRatio({3, 4});
    window.rootViewController()->presentViewController(cropper, false);
    return cropper;
  }
  PhoneWindow window{*DeviceProfile::parse("375x667@2")};
};

} // namespace

TEST(CropBox, StartsAsTheLargestCentredBoxOfTheRatio) {
  const struct {
    QSize image;
    QRect box;
  } cases[] = {
      {{400, 300}, {87, 0, 225, 300}},     // landscape: full height
      {{300, 400}, {0, 0, 300, 400}},      // already 3:4
      {{1000, 1000}, {125, 0, 750, 1000}}, // square
      {{301, 1000}, {0, 299, 301, 401}},   // tall: full width, 401.33 rows
      {{1000, 1334}, {0, 0, 1000, 1333}},  // 1333.33 rows
      {{4000, 1000}, {1625, 0, 750, 1000}},
  };
  for (const auto &c : cases) {
    const CropBox box(c.image, {3, 4});
    EXPECT_EQ(box.rect(), c.box) << c.image.width() << "x" << c.image.height();
  }
  EXPECT_FALSE(CropBox(QSize(2, 10), {3, 4}).isValid());
}

TEST(CropBox, MovesAndCornerDragsKeepTheRatioInsideThePicture) {
  CropBox box(QSize(400, 300), {3, 4});
  box.moveBy({-500, 40});
  EXPECT_EQ(box.rect(), QRect(0, 0, 225, 300));
  box.moveBy({1000, 0});
  EXPECT_EQ(box.rect(), QRect(175, 0, 225, 300));

  // Shrinking from the top-left corner keeps the bottom-right corner.
  box.dragCorner(CropBox::TopLeft, {300, 150});
  expectThreeByFourInside(box);
  EXPECT_EQ(box.rect().bottomRight(), QRect(175, 0, 225, 300).bottomRight());
  EXPECT_LT(box.rect().width(), 225);
  // Growing past the picture stops at its edge.
  box.dragCorner(CropBox::TopLeft, {-1000, -1000});
  expectThreeByFourInside(box);
  EXPECT_EQ(box.rect(), QRect(175, 0, 225, 300));
  // A corner dragged across the anchor leaves the smallest box.
  box.dragCorner(CropBox::BottomRight, {0, 0}, 10);
  EXPECT_EQ(box.rect(), QRect(175, 0, 30, 40));
  for (const auto corner :
       {CropBox::TopLeft, CropBox::TopRight, CropBox::BottomLeft, CropBox::BottomRight}) {
    for (const QPointF to : {QPointF(-50, 500), QPointF(123, 45), QPointF(390, 290)}) {
      box.dragCorner(corner, to);
      expectThreeByFourInside(box);
    }
  }
}

TEST_F(CropperTest, DoneGivesExactlyTheBoxedPixelsAtFullResolution) {
  const QImage source = noise(400, 300);
  ImageCropper *cropper = present(Image(source, 2.0));
  CropView *view = cropper->cropView;
  EXPECT_EQ(view->box().rect(), QRect(87, 0, 225, 300));

  // Move the box by dragging inside it, then shrink it from a corner.
  const qreal scale = view->pointsPerPixel();
  const QPointF centre = view->boxInView().center();
  drag(view, centre, centre + QPointF(-40 * scale, 0));
  EXPECT_EQ(view->box().rect(), QRect(47, 0, 225, 300));
  const QPointF corner = view->boxInView().bottomRight();
  drag(view, corner, corner - QPointF(75 * scale, 100 * scale));
  EXPECT_EQ(view->box().rect(), QRect(47, 0, 150, 200));

  Image cropped;
  QObject::connect(cropper, &ImageCropper::didCropToImage,
                   [&](const Image &image) { cropped = image; });
  QTest::mouseClick(cropper->doneButton, Qt::LeftButton);
  ASSERT_FALSE(cropped.isNull());
  EXPECT_EQ(cropped.scale(), 2.0);
  EXPECT_EQ(cropped.qimage(), source.copy(47, 0, 150, 200));
}

TEST_F(CropperTest, TurningLeftCropsTheTurnedPictureWithoutResampling) {
  const QImage source = noise(120, 90);
  ImageCropper *cropper = present(Image(source));
  QTest::mouseClick(cropper->rotateButton, Qt::LeftButton);
  CropView *view = cropper->cropView;
  EXPECT_EQ(view->quarterTurns(), 1);
  EXPECT_EQ(view->shownSize(), QSize(90, 120));
  EXPECT_EQ(view->box().rect(), QRect(0, 0, 90, 120));
  Image cropped;
  QObject::connect(cropper, &ImageCropper::didCropToImage,
                   [&](const Image &image) { cropped = image; });
  QTest::keyClick(cropper, Qt::Key_Return);
  EXPECT_EQ(cropped.qimage(), turnedLeft(source));
  // Four turns are the picture again.
  for (int i = 0; i < 3; ++i)
    cropper->rotateButton->click();
  EXPECT_EQ(view->quarterTurns(), 0);
  cropper->done();
  EXPECT_EQ(cropped.qimage(), source.copy(CropBox(source.size(), {3, 4}).rect()));
}

TEST_F(CropperTest, DragsNeverLeaveThePictureOrTheRatio) {
  ImageCropper *cropper = present(Image(noise(640, 480)));
  CropView *view = cropper->cropView;
  const QRectF picture(view->imageToView({0, 0}), view->imageToView({640, 480}));
  const QList<std::pair<QPointF, QPointF>> drags = {
      {view->boxInView().center(), QPointF(-300, -300)},
      {view->boxInView().topLeft(), picture.center()},
      {view->boxInView().center(), QPointF(1000, 1000)},
      {view->boxInView().bottomRight(), QPointF(2000, 2000)},
      {view->boxInView().topRight(), QPointF(-500, 900)},
  };
  for (const auto &[from, to] : drags) {
    drag(view, from, to);
    expectThreeByFourInside(view->box());
  }
}

TEST_F(CropperTest, TheWheelZoomsAboutThePointerAndLeavesTheBoxAlone) {
  ImageCropper *cropper = present(Image(noise(800, 600)));
  CropView *view = cropper->cropView;
  const CropBox before = view->box();
  const QPointF pointer = view->boxInView().center() + QPointF(20, -10);
  const QPointF under = view->viewToImage(pointer);
  QWheelEvent wheel(pointer, view->mapToGlobal(pointer), QPoint(), QPoint(0, 600), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &wheel);
  EXPECT_GT(view->zoom(), 2);
  EXPECT_NEAR(view->viewToImage(pointer).x(), under.x(), 0.5);
  EXPECT_NEAR(view->viewToImage(pointer).y(), under.y(), 0.5);
  EXPECT_EQ(view->box(), before);
  // Zooming out stops at the fitted picture.
  view->zoomBy(0.01, pointer);
  EXPECT_EQ(view->zoom(), 1.0);
}

TEST_F(CropperTest, DraggingBesideTheBoxMovesTheZoomedPicture) {
  ImageCropper *cropper = present(Image(noise(800, 600)));
  CropView *view = cropper->cropView;
  const CropBox before = view->box();
  view->zoomBy(1.4, view->rect().center());
  const QPointF outside(20, 20);
  ASSERT_FALSE(view->boxInView().contains(outside));
  const QPointF beforePan = view->viewToImage(outside);
  drag(view, outside, outside + QPointF(10, 10));
  EXPECT_NEAR(view->viewToImage(outside).x(), beforePan.x() - 10 / view->pointsPerPixel(), 0.01);
  EXPECT_EQ(view->box(), before);
}

TEST_F(CropperTest, CancelButtonAndEscapeReportCancel) {
  ImageCropper *cropper = present(Image(noise(40, 40)));
  int cancels = 0;
  QObject::connect(cropper, &ImageCropper::didCancel, [&] { ++cancels; });
  QTest::mouseClick(cropper->cancelButton, Qt::LeftButton);
  QTest::keyClick(cropper, Qt::Key_Escape);
  EXPECT_EQ(cancels, 2);
}

TEST_F(CropperTest, APictureTooSmallForTheRatioCannotBeDone) {
  ImageCropper *cropper = present(Image(noise(2, 50)));
  EXPECT_FALSE(cropper->cropView->box().isValid());
  EXPECT_FALSE(cropper->doneButton->isEnabled());
  bool cropped = false;
  QObject::connect(cropper, &ImageCropper::didCropToImage, [&] { cropped = true; });
  QTest::keyClick(cropper, Qt::Key_Return);
  EXPECT_FALSE(cropped);
}
