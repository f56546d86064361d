/*
 * Checks the editor's canvas as EditorHarness builds it: where the canvas sits for each device
 * profile, that the background, photo and frame layers each cover it and stack in that order
 * beneath the tool panels, the tools' starting parameters, and what replacing the photo changes in
 * the document and layers. Each test builds its own harness around a solid image and compares the
 * editor's views and document with fixed values.
 */
#include "EditorHarness.h"
#include "TestSupport.h"

#include "editor/AdjustmentsTool.h"
#include "editor/CanvasImageView.h"
#include "editor/CanvasView.h"
#include "editor/EditorPanel.h"
#include "editor/EffectsTool.h"
#include "editor/FramesTool.h"
#include "editor/StickersTool.h"
#include "editor/TextTool.h"

#include <QGraphicsView>
#include <gtest/gtest.h>

using namespace parvello;
using namespace parvello::test;

TEST(EditorCanvas, PlacementFollowsTheScreen) {
  struct Case {
    DeviceProfile profile;
    QRect canvas;
  };
  // The canvas keeps 3 : 4 at the full screen width, so 375 wide gives 500 high and 414 gives 552.
  // A height of 812 or more puts it at y 140, and smaller heights put it at y 120, so 811 against
  // 812 pins the boundary.
  const Case cases[] = {
      {{375, 812, 3}, {0, 140, 375, 500}}, {{375, 811, 3}, {0, 120, 375, 500}},
      {{375, 667, 2}, {0, 120, 375, 500}}, {{414, 896, 2}, {0, 140, 414, 552}},
      {{414, 736, 3}, {0, 120, 414, 552}},
  };
  for (const Case &c : cases) {
    EditorHarness harness(solidImage(Qt::red), c.profile);
    PhotoFrameView *editor = harness.editor;
    EXPECT_EQ(editor->containerView()->geometry(), c.canvas) << c.profile.toString().toStdString();
    EXPECT_EQ(editor->canvasSize(), QSizeF(c.canvas.size()));
    // Every layer, mapped into the scene, must cover the canvas exactly from the origin, whatever
    // its own image size.
    for (CanvasImageView *layer :
         {editor->rearImageView1(), editor->rearImageView(), editor->frontImageView()}) {
      EXPECT_EQ(layer->mapRectToScene(layer->boundingRect()),
                QRectF(QPointF(0, 0), c.canvas.size()));
    }
  }
}

TEST(EditorCanvas, OpensWithPhotoBackgroundAndEmptyFrame) {
  const Image photo = solidImage(Qt::red, 40, 40); // not 3 : 4, stretched
  EditorHarness harness(photo);
  PhotoFrameView *editor = harness.editor;
  EXPECT_EQ(editor->rearImageView()->image().qimage(), photo.qimage());
  EXPECT_EQ(editor->rearImageView()->contentMode(), CanvasImageView::ContentMode::ScaleToFill);
  EXPECT_EQ(editor->document().currentImg().qimage(), photo.qimage());
  EXPECT_TRUE(editor->frontImageView()->image().isNull());
  // Bottom to top: background, photo, frame; the canvas lies under the panels.
  EXPECT_LT(editor->rearImageView1()->zValue(), editor->rearImageView()->zValue());
  EXPECT_LT(editor->rearImageView()->zValue(), editor->frontImageView()->zValue());
  // children() lists sibling widgets in stacking order, last on top, so a smaller index for the
  // canvas container means it is drawn under each panel.
  const QObjectList &stack = editor->children();
  for (QWidget *panel : {static_cast<QWidget *>(editor->frames().panel()),
                         static_cast<QWidget *>(editor->mainCollection()->parentWidget()),
                         static_cast<QWidget *>(editor->text().panel())})
    EXPECT_LT(stack.indexOf(editor->containerView()), stack.indexOf(panel));
  EXPECT_EQ(editor->document().Doneundoarray().size(), 1);
  EXPECT_EQ(editor->adjustments().parameters().selected, Adjustment::Brightness);
  EXPECT_EQ(editor->stickers().parameters().stickerArray,
            QStringList({"a1", "a2", "a3", "a4", "a5", "a6"}));
  EXPECT_EQ(editor->effects().parameters().effectArray.value(1), "Aurora1");
  EXPECT_TRUE(editor->text().textView()->isHidden());
}

TEST(EditorCanvas, ReplacingThePhotoKeepsLayersAndClearsTheCutOut) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *editor = harness.editor;
  const Image frame = solidImage(Qt::green);
  editor->frontImageView()->setImage(frame);
  editor->document().setAutoBgImg(solidImage(Qt::blue));
  const Image next = solidImage(Qt::yellow);
  editor->replaceDocumentPhoto(next);
  EXPECT_EQ(colorOf(editor->document().selectedImage()), QColor(Qt::yellow));
  EXPECT_EQ(colorOf(editor->document().currentImg()), QColor(Qt::yellow));
  EXPECT_EQ(colorOf(editor->rearImageView()->image()), QColor(Qt::yellow));
  EXPECT_FALSE(editor->document().autoBgImg().has_value());
  EXPECT_EQ(colorOf(editor->frontImageView()->image()), QColor(Qt::green));
  // The history holds the opening photo and the replacement, in both the undo list and
  // Doneredolastimage.
  ASSERT_EQ(editor->document().Doneundoarray().size(), 2);
  EXPECT_EQ(editor->document().Doneredolastimage().size(), 2);
}
