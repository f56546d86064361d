/*
 * Checks the crop tools: CropBox arithmetic on its own, then an ImageCropper presented in a
 * PhoneWindow and driven with hand-made drags, wheel events, clicks and keys. Cropped results are
 * compared pixel for pixel against QImage::copy of a random-noise picture or of a copy turned by
 * turnedLeft, so any shift, resampling or wrong turn fails. Every cropper test goes through
 * CropperTest::present, which fixes the ratio at 3:4; tests that present more than once dismiss
 * the previous cropper before presenting the next.
 */
#include "uikit/ImageCropper.h"
#include "uikit/CropBox.h"
#include "uikit/CropView.h"
#include "uikit/IconButton.h"
#include "uikit/PhoneWindow.h"

#include "TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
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
  // The fixed seed gives the same picture on every run; forcing the top byte to 0xff makes every
  // pixel opaque, so the premultiplied values equal the stored ones.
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
  // Width and height swap, and the pixel at x,y lands at y, width-1-x: in a picture 4 wide, the
  // top-left pixel ends up bottom-left.
  QImage turned(image.height(), image.width(), image.format());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      turned.setPixel(y, image.width() - 1 - x, image.pixel(x, y));
  return turned;
}

// Press, four equal moves and a release, sent straight to the widget; from 0,0 to 40,0 the moves
// land at 10, 20, 30 and 40.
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
  // Compares the products in whole numbers, so a box that is only nearly 3:4 fails.
  EXPECT_EQ(r.width() * 4, r.height() * 3) << r.width() << "x" << r.height();
  EXPECT_TRUE(QRect(QPoint(0, 0), box.imageSize()).contains(r))
      << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

// Each present() gives the window a fresh root controller, so a cropper left from an earlier round
// is not reused.
class CropperTest : public ::testing::Test {
protected:
  ImageCropper *present(const Image &image) {
    window.setRootViewController(new ViewController);
    window.show();
    auto *cropper = new ImageCropper(image);
    // The ratio is set before presentation, so the box is built for 3:4 from the start.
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
  // For 400 x 300 the box takes the full 300 rows, 300 * 3 / 4 = 225 columns, and starts at (400 -
  // 225) / 2 = 87.5, kept as 87; for 301 x 1000, 301 columns give 401.33 rows, kept as 401,
  // starting at (1000 - 401) / 2 = 299.5, kept as 299.
  for (const auto &c : cases) {
    const CropBox box(c.image, {3, 4});
    EXPECT_EQ(box.rect(), c.box) << c.image.width() << "x" << c.image.height();
  }
  // A picture 2 wide gives no valid box for 3:4.
  EXPECT_FALSE(CropBox(QSize(2, 10), {3, 4}).isValid());
}

TEST(CropBox, MovesAndCornerDragsKeepTheRatioInsideThePicture) {
  CropBox box(QSize(400, 300), {3, 4});
  // The box already fills the full height, so only x moves, and it stops at 0; the push right
  // stops at 400 - 225 = 175.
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
  // All four corners, each pulled to a point below-left of the picture, one inside it and one near
  // its bottom-right, must keep the ratio and stay inside.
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
  const PhotoMetadata metadata({{"Exif.Image.Model", 2, "X-T30"}});
  ImageCropper *cropper = present(Image(source, 2.0).withMetadata(metadata));
  CropView *view = cropper->cropView;
  // The same box CropBox gives for 400 x 300.
  EXPECT_EQ(view->box().rect(), QRect(87, 0, 225, 300));

  // Move the box by dragging inside it, then shrink it from a corner.
  const qreal scale = view->pointsPerPixel();
  const QPointF centre = view->boxInView().center();
  // Dragging inside the box moves it 40 pixels left, from x 87 to 47.
  drag(view, centre, centre + QPointF(-40 * scale, 0));
  EXPECT_EQ(view->box().rect(), QRect(47, 0, 225, 300));
  const QPointF corner = view->boxInView().bottomRight();
  // Pulling the bottom-right corner in by 75 x 100 pixels keeps the top-left at 47,0 and leaves
  // 150 x 200, still 3:4.
  drag(view, corner, corner - QPointF(75 * scale, 100 * scale));
  EXPECT_EQ(view->box().rect(), QRect(47, 0, 150, 200));

  Image cropped;
  QObject::connect(cropper, &ImageCropper::didCropToImage,
                   [&](const Image &image) { cropped = image; });
  QTest::mouseClick(cropper->doneButton, Qt::LeftButton);
  ASSERT_FALSE(cropped.isNull());
  EXPECT_EQ(cropped.scale(), 2.0);
  // Compared with a plain copy of the source, so the crop is taken at full resolution with no
  // resampling.
  EXPECT_EQ(cropped.qimage(), source.copy(47, 0, 150, 200));
  // The cropped photo is still the photo: same date, same camera.
  EXPECT_EQ(cropped.metadata(), metadata);
}

TEST_F(CropperTest, TurningLeftCropsTheTurnedPictureWithoutResampling) {
  const QImage source = noise(120, 90);
  ImageCropper *cropper = present(Image(source));
  QTest::mouseClick(cropper->rotateButton, Qt::LeftButton);
  CropView *view = cropper->cropView;
  // One click is one quarter turn to the left, which swaps the shown width and height.
  EXPECT_EQ(view->quarterTurns(), 1);
  EXPECT_EQ(view->shownSize(), QSize(90, 120));
  // The turned 90 x 120 picture is already 3:4, so the box covers all of it.
  EXPECT_EQ(view->box().rect(), QRect(0, 0, 90, 120));
  Image cropped;
  QObject::connect(cropper, &ImageCropper::didCropToImage,
                   [&](const Image &image) { cropped = image; });
  // Return does what the Done button does.
  QTest::keyClick(cropper, Qt::Key_Return);
  EXPECT_EQ(cropped.qimage(), turnedLeft(source));
  // Four turns are the picture again.
  for (int i = 0; i < 3; ++i)
    cropper->rotateButton->click();
  EXPECT_EQ(view->quarterTurns(), 0);
  cropper->done();
  // Back at no turns, Done is expected to crop the box CropBox gives for the unturned picture.
  EXPECT_EQ(cropped.qimage(), source.copy(CropBox(source.size(), {3, 4}).rect()));
}

namespace {

// What the view shows at `imagePoint` of the turned picture, as on screen.
QColor shownAt(CropView *view, const QPointF &imagePoint) {
  // The grab holds device pixels, so the view point is scaled by the grab's pixel ratio before
  // reading a pixel.
  const QImage shot = view->grab().toImage();
  const qreal ratio = shot.devicePixelRatio();
  return shot.pixelColor((view->imageToView(imagePoint) * ratio).toPoint());
}

} // namespace

// Each number of turns shows the picture turned, zoomed out (from the
// reduced copy) and zoomed in (from the picture itself), and Done gives
// the pixels under a moved, shrunk box of the turned picture.
TEST_F(CropperTest, EveryTurnShowsAndCropsTheTurnedPicture) {
  const QImage source = noise(160, 120);
  const QImage blocks = noise(40, 30).scaled(160, 120); // nearest: 4 x 4 blocks
  // Four colours in four unequal parts, large enough to be drawn from a
  // reduced copy when zoomed out.
  QImage quarters(3000, 2200, QImage::Format_RGB32);
  quarters.fill(Qt::red);
  {
    QPainter painter(&quarters);
    painter.fillRect(1000, 0, 2000, 800, Qt::green);
    painter.fillRect(0, 800, 1000, 1400, Qt::blue);
    painter.fillRect(1000, 800, 2000, 1400, Qt::yellow);
  }
  // Zero turns are covered by the other tests.
  for (int turns = 1; turns <= 3; ++turns) {
    SCOPED_TRACE(turns);
    QImage turnedSource = source, turnedQuarters = quarters;
    for (int i = 0; i < turns; ++i) {
      turnedSource = turnedLeft(turnedSource);
      // A QTransform rotation of -90 degrees is expected to turn the same way as turnedLeft.
      turnedQuarters = turnedQuarters.transformed(QTransform().rotate(-90));
    }
    // The large quarters picture comes first, while it is shown zoomed out.
    ImageCropper *cropper = present(Image(quarters));
    CropView *view = cropper->cropView;
    for (int i = 0; i < turns; ++i)
      QTest::mouseClick(cropper->rotateButton, Qt::LeftButton);
    ASSERT_EQ(view->shownSize(), turnedQuarters.size());
    // Inside the box, where nothing is dimmed.
    const QRect box = view->box().rect();
    for (const QPointF at : {QPointF(0.1, 0.1), QPointF(0.9, 0.1), QPointF(0.1, 0.9),
                             QPointF(0.9, 0.9), QPointF(0.5, 0.4)}) {
      // Points at fractions of the box; adding 0.5 below samples the middle of the picture pixel
      // instead of its edge.
      const QPoint pixel(box.x() + int(at.x() * box.width()), box.y() + int(at.y() * box.height()));
      EXPECT_EQ(shownAt(view, pixel + QPointF(0.5, 0.5)), turnedQuarters.pixelColor(pixel))
          << pixel.x() << "," << pixel.y();
    }

    // The same view gets a new picture, and the turns are clicked again; the size check that
    // follows expects the source turned exactly that many times.
    view->setImage(Image(source));
    for (int i = 0; i < turns; ++i)
      QTest::mouseClick(cropper->rotateButton, Qt::LeftButton);
    ASSERT_EQ(view->shownSize(), turnedSource.size());
    // Shrink the box from a corner, then move it off the edges.
    const qreal scale = view->pointsPerPixel();
    const QPointF corner = view->boxInView().bottomRight();
    // Shrinks the box by 45 pixels each way, then moves it by 7 x 9 pixels, so both checks below
    // show a smaller box that has left the top-left corner.
    drag(view, corner, corner - QPointF(45 * scale, 45 * scale));
    const QPointF centre = view->boxInView().center();
    drag(view, centre, centre + QPointF(7 * scale, 9 * scale));
    const QRect moved = view->box().rect();
    ASSERT_LT(moved.width(), turnedSource.width() - 10);
    ASSERT_GT(moved.x() + moved.y(), 0);
    Image cropped;
    QObject::connect(cropper, &ImageCropper::didCropToImage,
                     [&](const Image &image) { cropped = image; });
    QTest::mouseClick(cropper->doneButton, Qt::LeftButton);
    // The box is in the turned picture's coordinates, so it is copied from the turned source.
    EXPECT_EQ(cropped.qimage(), turnedSource.copy(view->box().rect()));
    // Dismissed before the next present(), which replaces the root controller.
    window.rootViewController()->dismissViewControllerAnimated(false);

    // Zoomed in, the picture itself shows turned: blocks of 4 x 4 pixels
    // show their colours in their places.
    QImage turnedBlocks = blocks;
    for (int i = 0; i < turns; ++i)
      turnedBlocks = turnedLeft(turnedBlocks);
    cropper = present(Image(blocks));
    view = cropper->cropView;
    for (int i = 0; i < turns; ++i)
      QTest::mouseClick(cropper->rotateButton, Qt::LeftButton);
    // Zooms as far as allowed, about the box centre, so the picture itself is drawn and not a
    // reduced copy.
    view->zoomBy(view->maximumZoom(), view->boxInView().center());
    // Dividing a QPoint by 4 rounds, so this gives a multiple of 4, the corner of a block; adding
    // 2,2 below samples the block's middle, which stays away from its edges.
    const QPoint middle = view->viewToImage(view->boxInView().center()).toPoint() / 4 * 4;
    for (const QPoint offset : {QPoint(0, 0), QPoint(4, -8), QPoint(-4, 8)}) {
      const QPoint block = middle + offset + QPoint(2, 2);
      EXPECT_EQ(shownAt(view, block), turnedBlocks.pixelColor(block))
          << block.x() << "," << block.y();
    }
    window.rootViewController()->dismissViewControllerAnimated(false);
  }
}

TEST_F(CropperTest, DragsNeverLeaveThePictureOrTheRatio) {
  ImageCropper *cropper = present(Image(noise(640, 480)));
  CropView *view = cropper->cropView;
  // The whole picture, mapped into view points.
  const QRectF picture(view->imageToView({0, 0}), view->imageToView({640, 480}));
  // Drags that end far outside the picture, from the box centre and from three of its corners.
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
  // A zoom at which the box still fits on screen (the picture is still
  // lower than the view, so it stays centred upright).
  const QPointF pointer = view->boxInView().center() + QPointF(20, 0);
  const QPointF under = view->viewToImage(pointer);
  // 270 units of vertical wheel delta, given in eighths of a degree.
  QWheelEvent wheel(pointer, view->mapToGlobal(pointer), QPoint(), QPoint(0, 270), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &wheel);
  EXPECT_GT(view->zoom(), 1.4);
  // The picture point under the pointer stays within half a pixel of where it was.
  EXPECT_NEAR(view->viewToImage(pointer).x(), under.x(), 0.5);
  EXPECT_NEAR(view->viewToImage(pointer).y(), under.y(), 0.5);
  EXPECT_EQ(view->box(), before);
  // Zooming out stops at the fitted picture.
  view->zoomBy(0.01, pointer);
  EXPECT_EQ(view->zoom(), 1.0);
}

TEST_F(CropperTest, ZoomKeepsAMovedBoxOnScreenAndDoneCropsWhatItShows) {
  const QImage source = noise(800, 600);
  // Four corners and the middle of the right side, each tried with three wheel amounts, so fifteen
  // rounds.
  const QPointF corners[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {1, 0}};
  for (const QPointF &towards : corners) {
    for (const int wheelUnits : {600, 1200, 3000}) {
      SCOPED_TRACE(QStringLiteral("towards %1,%2 wheel %3")
                       .arg(towards.x())
                       .arg(towards.y())
                       .arg(wheelUnits)
                       .toStdString());
      ImageCropper *cropper = present(Image(source));
      CropView *view = cropper->cropView;
      // A smaller box, moved as far as it goes towards one corner or side.
      const QPointF handle = view->boxInView().bottomRight();
      // Halves the box from its bottom-right corner, then pushes it 1000 points towards one side,
      // where it stops at the picture's edge.
      drag(view, handle,
           handle - QPointF(view->boxInView().width(), view->boxInView().height()) / 2);
      const QPointF inside = view->boxInView().center();
      drag(view, inside, inside + towards * 1000);
      const QRect moved = view->box().rect();
      if (towards.x() > 0) {
        // right() is x + width - 1, so 799 means the box touches the right edge of the 800-wide
        // picture.
        EXPECT_EQ(moved.right(), 799);
      }
      // Zoom in with the pointer in the opposite corner of the view.
      const QPointF pointer = view->rect().center() - QPointF(towards.x() * view->width() / 3,
                                                              towards.y() * view->height() / 3);
      QWheelEvent wheel(pointer, view->mapToGlobal(pointer), QPoint(), QPoint(0, wheelUnits),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(view, &wheel);
      ASSERT_GT(view->zoom(), 2);

      // The box and its four handles are on screen, over the picture.
      const QRectF box = view->boxInView();
      // The 0.01 margin absorbs floating-point error in the view coordinates.
      const QRectF onScreen = QRectF(view->rect()).adjusted(-0.01, -0.01, 0.01, 0.01);
      const QRectF picture(view->imageToView({0, 0}), view->imageToView({800, 600}));
      EXPECT_TRUE(onScreen.contains(box))
          << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
      EXPECT_TRUE(picture.adjusted(-0.01, -0.01, 0.01, 0.01).contains(box));
      expectThreeByFourInside(view->box());
      // A box that fits is kept; a larger one shrinks to what is shown.
      if (view->box().units() == moved.width() / 3) {
        EXPECT_EQ(view->box().rect(), moved);
      } else {
        EXPECT_LT(view->box().units(), moved.width() / 3);
      }

      // The far handle can be grabbed: dragging it shrinks the box.
      const QPointF far(towards.x() < 0 ? box.left() : box.right(),
                        towards.y() < 0 ? box.top() : box.bottom());
      const int units = view->box().units();
      // The drag moves 30 points inwards from that corner.
      drag(view, far, far - QPointF(towards.x() < 0 ? -30 : 30, towards.y() < 0 ? -30 : 30));
      EXPECT_LT(view->box().units(), units);
      EXPECT_TRUE(onScreen.contains(view->boxInView()));

      // Done gives the pixels under the box as shown.
      Image cropped;
      QObject::connect(cropper, &ImageCropper::didCropToImage,
                       [&](const Image &image) { cropped = image; });
      QTest::mouseClick(cropper->doneButton, Qt::LeftButton);
      // The box as shown, mapped back to picture pixels and rounded by toRect.
      const QRect shown = QRectF(view->viewToImage(view->boxInView().topLeft()),
                                 view->viewToImage(view->boxInView().bottomRight()))
                              .toRect();
      EXPECT_EQ(cropped.qimage(), source.copy(shown));
      window.rootViewController()->dismissViewControllerAnimated(false);
    }
  }
}

TEST_F(CropperTest, BoxMovesAndCornerDragsStopAtTheEdgeOfTheZoomedView) {
  ImageCropper *cropper = present(Image(noise(800, 600)));
  CropView *view = cropper->cropView;
  const QPointF handle = view->boxInView().bottomRight();
  // Halves the box from its bottom-right corner, then doubles the zoom about the box centre.
  drag(view, handle, handle - QPointF(view->boxInView().width(), view->boxInView().height()) / 2);
  view->zoomBy(2, view->boxInView().center());
  const QRectF onScreen = QRectF(view->rect()).adjusted(-0.01, -0.01, 0.01, 0.01);
  const CropBox zoomed = view->box();

  // Dragging the picture stops when the box reaches the edge of the view.
  const QPointF beside(view->width() - 10.0, view->height() - 10.0);
  // The drag starts at least 30 points outside the box, so it moves the picture and not the box or
  // a handle.
  ASSERT_FALSE(view->boxInView().adjusted(-30, -30, 30, 30).contains(beside));
  drag(view, beside, beside - QPointF(2000, 2000));
  EXPECT_TRUE(onScreen.contains(view->boxInView()));
  // Moving the picture leaves the box's pixels untouched.
  EXPECT_EQ(view->box(), zoomed);

  const QPointF centre = view->boxInView().center();
  // Dragging the box up-left by 2000 points stops it at the view's edge.
  drag(view, centre, centre - QPointF(2000, 2000));
  EXPECT_TRUE(onScreen.contains(view->boxInView()));
  // Pulling the bottom-right corner far out grows the box, but only as far as the view's edge.
  drag(view, view->boxInView().bottomRight(), QPointF(2000, 2000));
  EXPECT_TRUE(onScreen.contains(view->boxInView()));
  EXPECT_GT(view->box().units(), zoomed.units());
  expectThreeByFourInside(view->box());
}

TEST_F(CropperTest, DraggingBesideTheBoxMovesTheZoomedPicture) {
  ImageCropper *cropper = present(Image(noise(800, 600)));
  CropView *view = cropper->cropView;
  const CropBox before = view->box();
  view->zoomBy(1.4, view->rect().center());
  const QPointF outside(20, 20);
  ASSERT_FALSE(view->boxInView().contains(outside));
  // The picture point under 20,20, which is outside the box.
  const QPointF beforePan = view->viewToImage(outside);
  drag(view, outside, outside + QPointF(10, 10));
  // Moving the picture 10 points shifts the point under 20,20 by 10 / pointsPerPixel pixels.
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

TEST_F(CropperTest, APictureTooSmallForTheRatioCannotBeDoneAndSaysWhy) {
  // Sizes both too narrow and too small for 3:4, including one 100000 rows tall.
  for (const QSize size : {QSize(2, 50), QSize(1, 1), QSize(3, 2), QSize(1, 100000)}) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
    ImageCropper *cropper = present(Image(noise(size.width(), size.height())));
    EXPECT_FALSE(cropper->cropView->box().isValid());
    EXPECT_FALSE(cropper->doneButton->isEnabled());
    ASSERT_TRUE(cropper->messageLabel->isVisible());
    EXPECT_EQ(cropper->messageLabel->text(), "This photo is too small or too narrow to crop");
    // The message must fit inside the cropper.
    EXPECT_TRUE(cropper->rect().contains(cropper->messageLabel->geometry()));
    bool cropped = false;
    QObject::connect(cropper, &ImageCropper::didCropToImage, [&] { cropped = true; });
    // Neither Return nor a click on the disabled Done button may crop.
    QTest::keyClick(cropper, Qt::Key_Return);
    QTest::mouseClick(cropper->doneButton, Qt::LeftButton);
    EXPECT_FALSE(cropped);
    window.rootViewController()->dismissViewControllerAnimated(false);
  }
  // A picture that turns into one that fits: the message goes.
  ImageCropper *cropper = present(Image(noise(4, 3)));
  EXPECT_TRUE(cropper->messageLabel->isVisible());
  QTest::mouseClick(cropper->rotateButton, Qt::LeftButton);
  EXPECT_FALSE(cropper->messageLabel->isVisible());
  EXPECT_TRUE(cropper->doneButton->isEnabled());
}
