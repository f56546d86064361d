/*
 * Checks the horizontal lists of the editor's tools. No strip is built while the view loads; each
 * one later fills to its full count at a fixed step. Category tabs swap the lists they drive,
 * frames are chosen and removed without touching the photo's history, and a vertical wheel turn
 * scrolls each overflowing list and turns on its left edge fade. allFilled waits until no strip
 * reports filling, so counts and positions are read only after it succeeds.
 */
#include "EditorHarness.h"
#include "TestSupport.h"

#include "editor/BackgroundTool.h"
#include "editor/CanvasImageView.h"
#include "editor/EffectsTool.h"
#include "editor/FiltersTool.h"
#include "editor/FramesTool.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/StickersTool.h"
#include "editor/TextTool.h"
#include "services/Assets.h"
#include "ui/ThumbnailStrip.h"
#include "uikit/CollectionViewFlowLayout.h"
#include "uikit/EdgeFade.h"
#include "uikit/Slider.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

using namespace parvello;
using namespace parvello::test;

namespace {

// The seven thumbnail strips of five tools; the text tool has two, one for categories and one for
// fonts.
QList<ThumbnailStrip *> stripsOf(PhotoFrameView *e) {
  return {e->frames().frameScrollView(),   e->effects().effectScrollView(),
          e->filters().filterScrollView(), e->stickers().stickerScrollView(),
          e->background().bgScrollView(),  e->text().txtCatScrollView(),
          e->text().fontScrollView()};
}

// Returns false if any strip is still filling after kPatienceMs.
bool allFilled(PhotoFrameView *e) {
  return processEventsUntil(
      [&] {
        for (ThumbnailStrip *strip : stripsOf(e))
          if (strip->isFilling())
            return false;
        return true;
      },
      kPatienceMs);
}

} // namespace

// Each strip places its first item at x 5 and each later one a fixed step further. For frames, 20
// items at a step of 69 put the last at 5 + 69 × 19 = 1316, and the content is 20 × 69 = 1380
// wide.
TEST(EditorStrips, FillOneItemPerTurnAfterLoading) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  for (ThumbnailStrip *strip : stripsOf(e)) {
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->builtCount(), 0); // nothing is built inside viewDidLoad
  }
  // The strips live inside their tools' own views.
  EXPECT_EQ(e->frames().frameScrollView()->parentWidget(), e->frames().frameView());
  EXPECT_EQ(e->text().fontScrollView()->parentWidget(), e->text().fontView());
  ASSERT_TRUE(allFilled(e));

  struct Case {
    ThumbnailStrip *strip;
    int count;
    int counter;
    qreal step;
    QSizeF content;
  };
  // Content widths are count times step, for example 33 × 74 = 2442 for filters and 64 × 90 = 5760
  // for fonts.
  const Case cases[] = {
      {e->frames().frameScrollView(), 20, e->frames().frameScrollViewCount(), 69, {1380, 1}},
      {e->effects().effectScrollView(), 7, e->effects().effectScrollViewCount(), 90, {630, 10}},
      {e->filters().filterScrollView(), 33, e->filters().filterScrollViewCount(), 74, {2442, 1}},
      {e->stickers().stickerScrollView(),
       11,
       e->stickers().stickerScrollViewCount(),
       90,
       {990, 10}},
      {e->background().bgScrollView(), 21, e->background().bgScrollViewCount(), 69, {1449, 1}},
      {e->text().txtCatScrollView(), 6, e->text().txtCatScrollViewCount(), 80, {480, 5}},
      {e->text().fontScrollView(), 64, e->text().fontScrollViewCount(), 90, {5760, 12}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.strip->builtCount(), c.count) << c.strip->objectName().toStdString();
    // Each tool's counter ends at the index of the last item built, one less than the count.
    EXPECT_EQ(c.counter, c.count - 1) << c.strip->objectName().toStdString();
    EXPECT_EQ(c.strip->contentSize(), c.content) << c.strip->objectName().toStdString();
    EXPECT_EQ(c.strip->item(0)->x(), 5);
    EXPECT_EQ(c.strip->item(c.count - 1)->x(), 5 + c.step * (c.count - 1));
  }
  EXPECT_EQ(e->frames().frameScrollView()->item(19)->x(), 1316);
}

// Sticker category 5 loads six stickers into the grid, and effect category 4 loads five effects
// ending with Light4 while the canvas is left alone. The text tabs switch between the align and
// colour/opacity views.
TEST(EditorStrips, CategoryTabsSwitchTheLists) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  ASSERT_TRUE(allFilled(e));
  e->stickers().stickerScrollView()->item(5)->click(); // " ICONS "
  EXPECT_EQ(e->stickers().parameters().stickerArray,
            QStringList({"c1", "c2", "c3", "c4", "c5", "c6"}));
  EXPECT_EQ(e->stickers().stickerCollection()->numberOfItems(), 6);
  e->rearImageView()->setImage(solidImage(Qt::gray)); // a pending effect preview
  e->effects().effectScrollView()->item(4)->click();  // LIGHTS
  EXPECT_EQ(e->effects().effectCollection()->numberOfItems(), 5);
  EXPECT_EQ(e->effects().parameters().effectArray.last(), "Light4");
  EXPECT_EQ(colorOf(e->rearImageView()->image()), QColor(Qt::gray)); // canvas unchanged
  TextTool &text = e->text();
  text.txtCatScrollView()->item(int(TextTab::Align))->click();
  EXPECT_EQ(text.parameters().tab, TextTab::Align);
  EXPECT_TRUE(text.alignView()->isVisibleTo(e));
  EXPECT_FALSE(text.colorOpacityView()->isVisibleTo(e));
  text.txtCatScrollView()->item(int(TextTab::Stroke))->click();
  // The stroke tab gives the main slider a range from -8 to 0; the minimum is the thickest stroke
  // used in the text tests.
  EXPECT_EQ(text.mainSlider()->minimumValue(), -8);
  EXPECT_EQ(text.mainSlider()->maximumValue(), 0);
  EXPECT_TRUE(text.colorOpacityView()->isVisibleTo(e));
  EXPECT_FALSE(text.alignView()->isVisibleTo(e));
}

// FakeAssets supplies green and blue images for frame3 and frame19. Tapping item 3 shows that
// frame, borders only its thumbnail in white, and keeps an earlier sticker above the frame. Item 0
// removes the frame, and frame 19 then keeps the opacity set before.
TEST(EditorFrames, ChoosingAndRemovingAFrame) {
  FakeAssets assets({{"frame3", Qt::green}, {"frame19", Qt::blue}});
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  ASSERT_TRUE(allFilled(e));
  e->stickers().placeSticker(QStringLiteral("a1")); // placed before any frame
  e->frames().frameScrollView()->item(3)->click();
  EXPECT_EQ(colorOf(e->frontImageView()->image()), QColor(Qt::green));
  EXPECT_EQ(e->frames().frameScrollView()->item(3)->layerStyle().borderWidth, 2);
  EXPECT_EQ(e->frames().frameScrollView()->item(3)->layerStyle().borderColor, QColor(Qt::white));
  EXPECT_EQ(e->frames().frameScrollView()->item(2)->layerStyle().borderColor.alpha(), 0);
  EXPECT_GT(e->stickerRegistry().allStickerView().first()->zValue(), e->frontImageView()->zValue());

  // The value is set directly and the opacitySlider handler is then called with that slider, so
  // the opacity is applied without a mouse event.
  e->frames().overlayOpacitySlider()->setValue(0.3);
  e->frames().opacitySlider(e->frames().overlayOpacitySlider());
  e->frames().frameScrollView()->item(0)->click();
  EXPECT_TRUE(e->frontImageView()->image().isNull());
  e->frames().frameScrollView()->item(19)->click();
  EXPECT_EQ(colorOf(e->frontImageView()->image()), QColor(Qt::blue));
  EXPECT_DOUBLE_EQ(e->frontImageView()->alpha(), 0.3); // the opacity set before

  // The photo's history is untouched; undo leaves the frame on top.
  EXPECT_EQ(e->document().Doneundoarray().size(), 1);
  // undoBtn is called with a null sender; the history holds only its starting entry, and the frame
  // must stay on the front view.
  e->undoBtn(nullptr);
  EXPECT_EQ(colorOf(e->frontImageView()->image()), QColor(Qt::blue));
}

// Gathers every horizontal list: seven strips and three collection views. A list whose scroll bar
// maximum is above 0 overflows and must fade on the right only. For those lists, a vertical wheel
// turn over the first item must scroll the content and add the left fade.
TEST(EditorStrips, TheWheelScrollsEveryStripSidewaysAndOverflowShowsAsAFade) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  ASSERT_TRUE(allFilled(e));
  // Every sideways list of the editor: the strips, the tool menu and the
  // effect and sticker grids.
  QList<QScrollArea *> lists;
  for (ThumbnailStrip *strip : stripsOf(e))
    lists << strip;
  for (CollectionView *collection :
       {e->mainCollection(), e->effects().effectCollection(), e->stickers().stickerCollection()}) {
    ASSERT_EQ(collection->collectionViewLayout()->scrollDirection(), Qt::Horizontal);
    lists << collection;
  }
  for (QScrollArea *list : lists) {
    SCOPED_TRACE(list->objectName().toStdString() + "/" +
                 list->parentWidget()->objectName().toStdString());
    // Each list is either a strip or a collection, and its fade and offset are read from whichever
    // cast succeeds.
    const auto *strip = qobject_cast<ThumbnailStrip *>(list);
    const auto *collection = qobject_cast<CollectionView *>(list);
    const EdgeFade *fade = strip ? strip->edgeFade() : collection->edgeFade();
    const auto offset = [&] {
      return strip ? strip->contentOffset().x() : collection->contentOffset().x();
    };
    const bool overflows = list->horizontalScrollBar()->maximum() > 0;
    EXPECT_FALSE(fade->fadesLeft());
    EXPECT_EQ(fade->fadesRight(), overflows);
    if (!overflows)
      continue;
    // An upright wheel turn over the first item, as a mouse gives it.
    QWidget *item = list->widget()->childAt(QPoint(20, 20));
    if (!item)
      item = list->widget();
    const QPointF at(2, 2);
    // An angle delta of (0, -240) is two downward wheel notches of 120 each, with no pixel delta,
    // as a plain mouse wheel gives.
    QWheelEvent wheel(at, item->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Marked spontaneous so it is handled as input from the window system rather than as an event
    // the program sent itself.
    QSpontaneKeyEvent::setSpontaneous(&wheel); // as the window system sends it
    // Sent through notify so that event filters and propagation to parent widgets apply, as they
    // do for real input.
    QApplication::instance()->notify(item, &wheel);
    EXPECT_GT(offset(), 0);
    EXPECT_TRUE(fade->fadesLeft());
  }
}
