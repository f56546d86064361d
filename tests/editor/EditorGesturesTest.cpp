// Moving, zooming and turning the photo on the canvas with a mouse, a
// touchpad or touches: every step adds to what is there; the canvas clips,
// export shows what the canvas shows; the background panel's scale replaces
// whatever the gestures did.
#include "EditorHarness.h"
#include "TestSupport.h"

#include "editor/CanvasImageView.h"
#include "editor/CanvasView.h"
#include "editor/PhotoGestures.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/StickersTool.h"
#include "services/Catalogues.h"

#include <QApplication>
#include <QGestureEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QtMath>
#include <gtest/gtest.h>

using namespace parvello;
using namespace parvello::test;

namespace {

void mouse(QWidget *target, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, target->mapToGlobal(at),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// A drag on the canvas from `from` by `by`, in a few steps.
void drag(PhotoFrameView *editor, QPointF from, QPointF by) {
  QWidget *viewport = editor->containerView()->viewport();
  mouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
  for (int step = 1; step <= 3; ++step)
    mouse(viewport, QEvent::MouseMove, from + by * step / 3.0, Qt::LeftButton);
  mouse(viewport, QEvent::MouseButtonRelease, from + by, Qt::NoButton);
}

void wheel(PhotoFrameView *editor, int units, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget *viewport = editor->containerView()->viewport();
  const QPointF at(100, 100);
  QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, units), Qt::NoButton,
                    modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &event);
}

void touchpad(PhotoFrameView *editor, Qt::NativeGestureType type, qreal value) {
  QWidget *viewport = editor->containerView()->viewport();
  const QPointF at(100, 100);
  QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                            viewport->mapToGlobal(at), value, QPointF());
  QApplication::sendEvent(viewport, &event);
}

// A two-finger pinch step as the touch screen reports it: the fingers
// turned from `lastDegrees` to `degrees` (clockwise on the screen is
// positive) and spread by `scale`.
void pinchStep(PhotoFrameView *editor, qreal lastDegrees, qreal degrees, qreal scale) {
  QPinchGesture pinch;
  pinch.setChangeFlags(QPinchGesture::RotationAngleChanged | QPinchGesture::ScaleFactorChanged);
  pinch.setLastRotationAngle(lastDegrees);
  pinch.setRotationAngle(degrees);
  pinch.setScaleFactor(scale);
  QGestureEvent event({&pinch});
  QApplication::sendEvent(editor->containerView()->viewport(), &event);
}

void expectTransform(const QTransform &actual, const QTransform &expected) {
  EXPECT_NEAR(actual.m11(), expected.m11(), 1e-9);
  EXPECT_NEAR(actual.m12(), expected.m12(), 1e-9);
  EXPECT_NEAR(actual.m21(), expected.m21(), 1e-9);
  EXPECT_NEAR(actual.m22(), expected.m22(), 1e-9);
}

} // namespace

TEST(EditorGestures, DragsWheelsAndTouchpadGesturesAddUp) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  CanvasImageView *photo = e->rearImageView();
  const QPointF middle = photo->center();

  drag(e, QPointF(100, 100), QPointF(30, 20));
  drag(e, QPointF(200, 300), QPointF(30, 20));
  EXPECT_EQ(photo->center(), middle + QPointF(60, 40));

  // Two notches of zoom, one of turning (Shift) and one back (Ctrl): the
  // transform is each step applied in the photo's own frame.
  wheel(e, 120);
  wheel(e, 120);
  wheel(e, 120, Qt::ShiftModifier);
  touchpad(e, Qt::ZoomNativeGesture, 0.5);
  touchpad(e, Qt::RotateNativeGesture, 10);
  QTransform expected;
  expected.scale(1.2, 1.2);
  expected.scale(1.2, 1.2);
  expected.rotate(15);
  expected.scale(1.5, 1.5);
  expected.rotate(10);
  expectTransform(photo->affineTransform(), expected);
  // Moving after zooming still moves by the drag.
  drag(e, QPointF(150, 150), QPointF(-10, 5));
  EXPECT_EQ(photo->center(), middle + QPointF(50, 45));
  wheel(e, -120, Qt::ControlModifier);
  expected.rotate(-15);
  expectTransform(photo->affineTransform(), expected);
}

TEST(EditorGestures, APinchTurnsThePhotoTheWayTheFingersTurn) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  pinchStep(e, 0, 20, 1.25);
  pinchStep(e, 20, 30, 1);
  // Turned 30 degrees clockwise on the screen (y grows downwards): the
  // photo's right edge goes down.
  const QTransform turned = e->rearImageView()->affineTransform();
  EXPECT_GT(turned.map(QPointF(1, 0)).y(), 0);
  expectTransform(turned, QTransform().scale(1.25, 1.25).rotate(20).rotate(10));
}

TEST(EditorGestures, StepsCombineAsThePhoneGesturesDo) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  PhotoGestures &gestures = e->photoGestures();
  // Pinching while turning while dragging: the increments interleave.
  for (int i = 0; i < 4; ++i) {
    gestures.pinch(1.1);
    gestures.rotate(0.1);
    gestures.pan(QPointF(2, -1));
  }
  QTransform expected;
  for (int i = 0; i < 4; ++i)
    expected.scale(1.1, 1.1).rotateRadians(0.1);
  expectTransform(e->rearImageView()->affineTransform(), expected);
  EXPECT_EQ(e->rearImageView()->center(), QPointF(375 / 2.0 + 8, 500 / 2.0 - 4));
}

TEST(EditorGestures, ExportShowsThePhotoWhereTheCanvasShowsIt) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  // Moved right by half the canvas: the left half shows the background, the
  // right half the photo, and what went past the edge is cut off.
  e->photoGestures().pan(QPointF(375 / 2.0, 0));
  const QImage flat = e->flattenCanvas().qimage();
  const int scale = DeviceProfile::current().scale;
  ASSERT_EQ(flat.size(), QSize(375, 500) * scale);
  EXPECT_NE(flat.pixelColor(40 * scale, 250 * scale), QColor(Qt::red));
  EXPECT_EQ(flat.pixelColor(300 * scale, 250 * scale), QColor(Qt::red));
  // Zoomed to a quarter the photo sits in the middle, the corners show the
  // background.
  e->photoGestures().pan(QPointF(-375 / 2.0, 0));
  e->photoGestures().pinch(0.25);
  const QImage small = e->flattenCanvas().qimage();
  EXPECT_EQ(small.pixelColor(small.width() / 2, small.height() / 2), QColor(Qt::red));
  EXPECT_NE(small.pixelColor(5, 5), QColor(Qt::red));
}

TEST(EditorGestures, TheBackgroundPanelsScaleReplacesTheGestures) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  e->photoGestures().pinch(2);
  e->photoGestures().rotate(1);
  e->chooseTool(Background);
  ASSERT_TRUE(panelsSettled(e));
  ASSERT_TRUE(processEventsUntil(
      [&] { return e->rearImageView()->affineTransform() == QTransform::fromScale(0.8, 0.8); },
      kPatienceMs));
}

TEST(EditorGestures, APressOnAStickerMovesTheStickerNotThePhoto) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  e->stickers().placeSticker(QStringLiteral("a1"));
  ASSERT_EQ(e->stickerRegistry().allStickerView().size(), 1);
  StickerContainer *sticker = e->stickerRegistry().allStickerView().first();
  const QPointF photoAt = e->rearImageView()->center();
  const QPointF stickerAt = sticker->center();
  const QPoint onSticker = e->containerView()->mapFromScene(stickerAt);
  drag(e, onSticker, QPointF(25, 0));
  EXPECT_EQ(e->rearImageView()->center(), photoAt);
  EXPECT_EQ(sticker->center(), stickerAt + QPointF(25, 0));
}

TEST(EditorGestures, StickerHandlesStayOnTheCanvasWhereTheyCanBeClicked) {
  for (const char *device : {"375x812@3", "375x667@2", "414x896@2"}) {
    SCOPED_TRACE(device);
    EditorHarness harness(solidImage(Qt::red), *DeviceProfile::parse(device));
    PhotoFrameView *e = harness.editor;
    CanvasView *view = e->containerView();
    const QRectF canvas(QPointF(0, 0), e->canvasSize());
    const auto handleOnCanvas = [&](StickerContainer *sticker, StickerContainer::Handle handle) {
      return sticker->mapRectToScene(sticker->handleRect(handle));
    };
    const auto expectAllReachable = [&](StickerContainer *sticker) {
      const StickerContainer::Handle handles[] = {StickerContainer::Handle::Close,
                                                  StickerContainer::Handle::Flip,
                                                  StickerContainer::Handle::Rotate};
      for (const auto handle : handles) {
        const QRectF at = handleOnCanvas(sticker, handle);
        EXPECT_TRUE(canvas.adjusted(-0.5, -0.5, 0.5, 0.5).contains(at))
            << int(handle) << " at " << at.x() << "," << at.y();
        for (const auto other : handles) {
          if (other != handle) {
            EXPECT_FALSE(at.adjusted(1, 1, -1, -1).intersects(handleOnCanvas(sticker, other)));
          }
        }
      }
    };

    // A sticker grown past the canvas by dragging its rotate handle to the
    // canvas's far corner and beyond.
    e->stickers().placeSticker(Catalogues::sticker2DArray().value(0).value(0));
    StickerContainer *grown = e->stickerRegistry().selectedStickerView();
    ASSERT_NE(grown, nullptr);
    const QPointF rotate = handleOnCanvas(grown, StickerContainer::Handle::Rotate).center();
    drag(e, view->mapFromScene(rotate), canvas.bottomRight() + QPointF(-2, -2) - rotate);
    ASSERT_GT(grown->scale(), 3);
    ASSERT_FALSE(canvas.contains(grown->mapRectToScene(grown->contentView()->boundingRect())));
    expectAllReachable(grown);
    // Flip and close work where the handles show.
    const QPoint flip =
        view->mapFromScene(handleOnCanvas(grown, StickerContainer::Handle::Flip).center());
    mouse(view->viewport(), QEvent::MouseButtonPress, flip, Qt::LeftButton);
    mouse(view->viewport(), QEvent::MouseButtonRelease, flip, Qt::NoButton);
    EXPECT_TRUE(grown->isFlipped());
    const QPoint close =
        view->mapFromScene(handleOnCanvas(grown, StickerContainer::Handle::Close).center());
    mouse(view->viewport(), QEvent::MouseButtonPress, close, Qt::LeftButton);
    mouse(view->viewport(), QEvent::MouseButtonRelease, close, Qt::NoButton);
    EXPECT_EQ(grown->scene(), nullptr);

    // A sticker dragged into the top-left corner: its close and flip
    // corners are off the canvas.
    e->stickers().placeSticker(Catalogues::sticker2DArray().value(0).value(1));
    StickerContainer *cornered = e->stickerRegistry().selectedStickerView();
    ASSERT_NE(cornered, nullptr);
    drag(e, view->mapFromScene(cornered->center()), QPointF(10, 10) - cornered->center());
    ASSERT_LT(QLineF(cornered->center(), QPointF(10, 10)).length(), 1.5);
    expectAllReachable(cornered);
    const QPoint cornerClose =
        view->mapFromScene(handleOnCanvas(cornered, StickerContainer::Handle::Close).center());
    mouse(view->viewport(), QEvent::MouseButtonPress, cornerClose, Qt::LeftButton);
    mouse(view->viewport(), QEvent::MouseButtonRelease, cornerClose, Qt::NoButton);
    EXPECT_EQ(cornered->scene(), nullptr);
  }
}
