/*
 * Exercises ThumbnailStrip. A strip is set up on a host panel from a StripLayout and builds its
 * items one per main-thread turn; while it fills, isFilling is true and each item built emits
 * itemBuilt. The tests check each layout's item placement and content growth, selection marking,
 * captions, pictures set before and after an item exists, closing mid-fill, drag versus tap, wheel
 * scrolling with edge fades, and the camera strips.
 */
#include "ui/ThumbnailStrip.h"
#include "camera/CameraStrips.h"
#include "editor/StripLayouts.h"
#include "services/Catalogues.h"

#include "TestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace parvello {
namespace {

using test::processEventsUntil;

// Waits up to 10 s; false means the fill was still running.
bool waitFilled(ThumbnailStrip &strip) {
  return processEventsUntil([&] { return !strip.isFilling(); }, 10000);
}

// A 375 × 812 screen with a 100-point-high panel at its foot. The screen is the panel's parent, so
// destroying a Host also deletes the panel and any strip on it.
struct Host {
  QWidget screen;
  QWidget *panel;
  Host() {
    screen.resize(375, 812);
    panel = new QWidget(&screen);
    panel->setGeometry(0, 600, 375, 100);
    // Shown so that geometry and mapToGlobal are those of a real window.
    screen.show();
  }
};

TEST(ThumbnailStripTest, EachStripPlacesItsItemsAndGrowsItsContent) {
  struct Case {
    const char *name;
    StripLayout layout;
    int count;
    QRectF firstItem;
    qreal step;
    QSizeF finalContent;
  };
  // The step is an item's width plus its gap, e.g. frames 59 + 10 = 69 from x = 5. The final width
  // is count × step: 20 × 69 = 1380, 33 × 74 = 2442, 64 × 90 = 5760. In each case the content
  // height equals the items' top offset.
  const Case cases[] = {
      {"frames",
       StripLayouts::frames(Catalogues::frameThumbsArray(), {}),
       20,
       {5, 1, 59, 78},
       69,
       {1380, 1}},
      {"effect categories",
       StripLayouts::effectCategories(Catalogues::effectCatArr(), {}),
       7,
       {5, 10, 80, 30},
       90,
       {630, 10}},
      {"filters",
       StripLayouts::filters(Catalogues::filterArray(), {}),
       33,
       {5, 1, 59, 78},
       74,
       {2442, 1}},
      {"sticker categories",
       StripLayouts::stickerCategories(Catalogues::stickCatArr(), {}),
       11,
       {5, 10, 80, 30},
       90,
       {990, 10}},
      {"backgrounds",
       StripLayouts::backgrounds(Catalogues::bgArray(), {}),
       21,
       {5, 1, 59, 78},
       69,
       {1449, 1}},
      {"text tabs",
       StripLayouts::textTabs(Catalogues::txtCatArr(), {}),
       6,
       {5, 5, 70, 26},
       80,
       {480, 5}},
      {"fonts",
       StripLayouts::fonts(Catalogues::fontArr(), {}),
       64,
       {5, 12, 80, 30},
       90,
       {5760, 12}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Host host;
    ThumbnailStrip *strip = ThumbnailStrip::setUp(host.panel, c.layout);
    EXPECT_EQ(strip->geometry(), host.panel->rect());
    QList<QSizeF> contentSizes;
    // Records the content size as each item is built; at that moment itemCounter already names the
    // new item.
    QObject::connect(strip, &ThumbnailStrip::itemBuilt, [&](int index) {
      EXPECT_EQ(strip->itemCounter(), index);
      contentSizes.append(strip->contentSize());
    });
    ASSERT_TRUE(waitFilled(*strip));
    ASSERT_EQ(strip->builtCount(), c.count);
    EXPECT_EQ(strip->itemCounter(), c.count - 1);
    for (int i = 0; i < c.count; ++i) {
      ThumbnailStripButton *item = strip->item(i);
      EXPECT_EQ(item->tag(), i);
      // Item i sits i steps right of the first one, e.g. frame 3 at x = 5 + 3 × 69 = 212.
      EXPECT_EQ(QRectF(item->geometry()), c.firstItem.translated(i * c.step, 0)) << i;
      // The content grows one step (an item and its gap) per item.
      EXPECT_EQ(contentSizes.value(i), QSizeF(c.step * (i + 1), c.finalContent.height())) << i;
    }
    EXPECT_EQ(strip->contentSize(), c.finalContent);
  }
}

TEST(ThumbnailStripTest, FrameStripEndsWhereTheFramesEnd) {
  Host host;
  ThumbnailStrip *strip =
      ThumbnailStrip::setUp(host.panel, StripLayouts::frames(Catalogues::frameThumbsArray(), {}));
  ASSERT_TRUE(waitFilled(*strip));
  // 5 + 19 × 69 = 1316, so the last frame ends at 1375 and the content at 1380.
  EXPECT_EQ(strip->item(19)->x(), 1316);
  // The strip scrolls sideways to its content's end, and not at all upwards.
  strip->setContentOffset({10000, 50});
  // The largest sideways offset is 1380 − 375 = 1005. The content is 1 high, so the vertical
  // offset clamps to 0.
  EXPECT_EQ(strip->contentOffset(), QPointF(1380 - 375, 0));
}

// Counts the main-thread work items the fill posts and what each one built.
class TurnWatcher : public QObject {
public:
  // The filter is installed on the application object, so it sees every event dispatched,
  // including queued calls.
  explicit TurnWatcher(ThumbnailStrip *strip) : strip_(strip) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  // Removed in the destructor so the filter does not outlive the watcher.
  ~TurnWatcher() override { QCoreApplication::instance()->removeEventFilter(this); }
  QList<int> builtBeforeEachTurn;

  bool eventFilter(QObject *watched, QEvent *event) override {
    // Only MetaCall events addressed to the application itself are counted. Each one records how
    // many items were built before that turn ran.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::MetaCall)
      builtBeforeEachTurn.append(strip_->builtCount());
    // Returning false lets each event go on to its target.
    return false;
  }

private:
  ThumbnailStrip *strip_;
};

TEST(ThumbnailStripTest, FillBuildsOneItemPerMainThreadTurnInIndexOrder) {
  Host host;
  // The strip is made by hand rather than with setUp so the watcher can be in place before the
  // fill starts.
  auto *strip = new ThumbnailStrip(host.panel);
  strip->setGeometry(host.panel->rect());
  TurnWatcher watcher(strip);
  QList<int> order;
  QObject::connect(strip, &ThumbnailStrip::itemBuilt, [&](int i) { order.append(i); });
  strip->fill(StripLayouts::fonts(Catalogues::fontArr(), {}));
  // Nothing is built while the screen sets itself up.
  EXPECT_EQ(strip->builtCount(), 0);
  EXPECT_TRUE(strip->isFilling());
  ASSERT_TRUE(waitFilled(*strip));

  QList<int> expected;
  // The fonts catalogue gives 64 items, indices 0 to 63.
  for (int i = 0; i < 64; ++i)
    expected.append(i);
  EXPECT_EQ(order, expected);
  // Every work item found exactly the items before it: one build per turn.
  EXPECT_EQ(watcher.builtBeforeEachTurn, expected);
}

TEST(ThumbnailStripTest, ATapDuringTheFillReachesOnlyBuiltItems) {
  Host host;
  QList<int> taps;
  auto *strip = new ThumbnailStrip(host.panel);
  strip->resize(host.panel->size());
  bool tappedMidway = false;
  // Right after item 2's turn, before item 3's: the user taps.
  QObject::connect(strip, &ThumbnailStrip::itemBuilt, [&](int index) {
    if (index != 2)
      return;
    // When item 2 is announced, item 3 does not exist yet.
    EXPECT_EQ(strip->itemCounter(), 2);
    EXPECT_EQ(strip->item(3), nullptr);
    // The click arrives mid-fill, on an item that is already built.
    strip->item(1)->click();
    tappedMidway = true;
  });
  strip->fill(StripLayouts::frames(Catalogues::frameThumbsArray(), [&](int t) { taps.append(t); }));
  ASSERT_TRUE(waitFilled(*strip));
  EXPECT_TRUE(tappedMidway);
  // The tap is reported once, with the item's tag.
  EXPECT_EQ(taps, QList<int>{1});
  EXPECT_EQ(strip->item(1)->layerStyle().borderWidth, 2);
  // An item built after the midway tap still answers its own taps.
  strip->item(19)->click();
  EXPECT_EQ(taps, (QList<int>{1, 19}));
}

TEST(ThumbnailStripTest, TapsMarkTheChosenItemAsEachStripDoes) {
  Host host;
  // Frames and backgrounds: the border colour moves, widths stay.
  ThumbnailStrip *frames =
      ThumbnailStrip::setUp(host.panel, StripLayouts::frames(Catalogues::frameThumbsArray(), {}));
  // Filters: the border itself moves.
  ThumbnailStrip *filters =
      ThumbnailStrip::setUp(host.panel, StripLayouts::filters(Catalogues::filterArray(), {}));
  ThumbnailStrip *tabs =
      ThumbnailStrip::setUp(host.panel, StripLayouts::textTabs(Catalogues::txtCatArr(), {}));
  ThumbnailStrip *fonts =
      ThumbnailStrip::setUp(host.panel, StripLayouts::fonts(Catalogues::fontArr(), {}));
  // Four strips share one panel; each setUp call returns a strip of its own.
  for (ThumbnailStrip *strip : {frames, filters, tabs, fonts})
    ASSERT_TRUE(waitFilled(*strip));

  for (ThumbnailStrip *strip : {frames, filters})
    for (ThumbnailStripButton *item : strip->items())
      EXPECT_EQ(item->layerStyle().borderWidth, 0); // nothing marked before a tap
  for (ThumbnailStrip *strip : {frames, filters}) {
    // Clicking 3 and then 5 moves the mark, which shows how each strip treats the item it leaves.
    strip->item(3)->click();
    strip->item(5)->click();
    EXPECT_EQ(strip->item(5)->layerStyle().borderWidth, 2);
    EXPECT_EQ(strip->item(5)->layerStyle().borderColor, QColor(Qt::white));
    EXPECT_EQ(strip->item(3)->layerStyle().borderColor.alpha(), 0);
  }
  EXPECT_EQ(frames->item(3)->layerStyle().borderWidth, 2);
  EXPECT_EQ(filters->item(3)->layerStyle().borderWidth, 0);

  // The first text tab starts chosen: white background, black title. Clicking another tab swaps
  // those colours over.
  EXPECT_EQ(tabs->item(0)->backgroundColor(), QColor(Qt::white));
  EXPECT_EQ(tabs->item(0)->titleColor(), QColor(Qt::black));
  EXPECT_EQ(tabs->item(1)->backgroundColor().alpha(), 0);
  tabs->item(4)->click();
  EXPECT_EQ(tabs->item(0)->backgroundColor().alpha(), 0);
  EXPECT_EQ(tabs->item(0)->titleColor(), QColor(Qt::white));
  EXPECT_EQ(tabs->item(4)->backgroundColor(), QColor(Qt::white));
  EXPECT_EQ(tabs->item(4)->titleColor(), QColor(Qt::black));

  // The chosen font's title is drawn in this accent colour; font 0 is chosen at the start.
  const QColor accent(242, 32, 108);
  EXPECT_EQ(fonts->item(0)->titleColor(), accent);
  fonts->item(40)->click();
  EXPECT_EQ(fonts->item(0)->titleColor(), QColor(Qt::white));
  EXPECT_EQ(fonts->item(40)->titleColor(), accent);
  // A chosen font gets no background, only the coloured title.
  EXPECT_EQ(fonts->item(40)->backgroundColor().alpha(), 0);
}

TEST(ThumbnailStripTest, ItemLooksFollowTheirCatalogues) {
  Host host;
  ThumbnailStrip *filters =
      ThumbnailStrip::setUp(host.panel, StripLayouts::filters(Catalogues::filterArray(), {}));
  ThumbnailStrip *stickers = ThumbnailStrip::setUp(
      host.panel, StripLayouts::stickerCategories(Catalogues::stickCatArr(), {}));
  ThumbnailStrip *backgrounds =
      ThumbnailStrip::setUp(host.panel, StripLayouts::backgrounds(Catalogues::bgArray(), {}));
  ThumbnailStrip *fonts =
      ThumbnailStrip::setUp(host.panel, StripLayouts::fonts(Catalogues::fontArr(), {}));
  for (ThumbnailStrip *strip : {filters, stickers, backgrounds, fonts})
    ASSERT_TRUE(waitFilled(*strip));

  // Indices 0, 1 and 32 are the first, second and last of the 33 filters.
  for (int i : {0, 1, 32}) {
    Label *caption = filters->item(i)->existingCaption();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), Catalogues::filterArray()[i]);
    // The caption is a 17-point band at the foot of the 78-point item: y = 78 − 17 = 61.
    EXPECT_EQ(caption->geometry(), QRect(0, 78 - 17, 59, 17));
    EXPECT_EQ(caption->backgroundColor(), QColor(Qt::black));
    EXPECT_EQ(caption->textColor(), QColor(Qt::white));
    EXPECT_TRUE(caption->font().bold());
  }
  EXPECT_EQ(filters->item(0)->existingCaption()->text(), "none");
  EXPECT_EQ(filters->item(1)->contentMode(), ImageView::ContentMode::AspectFill);
  EXPECT_TRUE(filters->item(1)->showsTouchWhenHighlighted());

  // Category titles keep their blanks.
  EXPECT_EQ(stickers->item(5)->text(), " ICONS ");
  // The category items are 30 high, so a radius of 15 rounds their ends fully.
  EXPECT_EQ(stickers->item(5)->layerStyle().cornerRadius, 15);

  EXPECT_EQ(backgrounds->item(3)->layerStyle().borderColor, QColor(Qt::white));
  EXPECT_EQ(backgrounds->item(3)->layerStyle().borderWidth, 0);
  EXPECT_EQ(backgrounds->item(3)->contentMode(), ImageView::ContentMode::AspectFit);
  EXPECT_TRUE(backgrounds->item(3)->layerStyle().masksToBounds);

  // Font names are shown with a blank on each side.
  EXPECT_EQ(fonts->item(7)->text(), " Parvello ");
  EXPECT_EQ(fonts->item(7)->layerStyle().cornerRadius, 12);
}

TEST(ThumbnailStripTest, LaterPicturesReachBuiltAndUnbuiltItems) {
  Host host;
  QImage red(30, 40, QImage::Format_ARGB32_Premultiplied);
  red.fill(Qt::red);
  const Image look(red);
  auto *strip = new ThumbnailStrip(host.panel);
  strip->resize(host.panel->size());
  strip->fill(StripLayouts::filters(Catalogues::filterArray(), {}));
  strip->setItemImage(30, look); // before it exists
  ASSERT_TRUE(waitFilled(*strip));
  // The picture set before item 30 existed is applied when that item is built.
  EXPECT_EQ(strip->item(30)->image().qimage(), red);
  strip->setItemImage(2, look);
  EXPECT_EQ(strip->item(2)->image().qimage(), red);
  strip->setItemImage(99, look); // no such item: ignored
}

TEST(ThumbnailStripTest, LookThumbnailsComeFromTheHookInTheirItemsTurn) {
  Host host;
  QList<int> asked;
  auto *strip = new ThumbnailStrip(host.panel);
  strip->resize(host.panel->size());
  strip->fill(StripLayouts::filters(Catalogues::filterArray(), {}, [&](int i) {
    asked.append(i);
    // The hook is asked during item i's own turn, while only items 0 to i − 1 count as built.
    EXPECT_EQ(strip->builtCount(), i);
    QImage pixels(10, 10, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(QColor(i, 0, 0));
    return Image(pixels);
  }));
  ASSERT_TRUE(waitFilled(*strip));
  EXPECT_EQ(asked.size(), 32); // "none" needs no look
  // Each look was filled with its index in red, so item 7 shows red 7.
  EXPECT_EQ(strip->item(7)->image().qimage().pixelColor(0, 0), QColor(7, 0, 0));
}

TEST(ThumbnailStripTest, ClosingTheScreenDuringTheFillDropsTheRest) {
  auto host = std::make_unique<Host>();
  ThumbnailStrip *strip =
      ThumbnailStrip::setUp(host->panel, StripLayouts::fonts(Catalogues::fontArr(), {}));
  QPointer<ThumbnailStrip> watch(strip);
  // Waits until at least one item exists, so the fill is known to be midway.
  ASSERT_TRUE(processEventsUntil([&] { return strip->builtCount() >= 1; }));
  // Destroying the host deletes the screen, the panel and the strip with them.
  host.reset();
  EXPECT_TRUE(watch.isNull());
  // The remaining posted builds find no strip and do nothing.
  processEventsUntil([] { return false; }, 200);
}

TEST(ThumbnailStripTest, StripFollowsItsHostAndDragsScrollWithoutTapping) {
  Host host;
  QList<int> taps;
  ThumbnailStrip *strip =
      ThumbnailStrip::setUp(host.panel, StripLayouts::frames(Catalogues::frameThumbsArray(),
                                                             [&](int t) { taps.append(t); }));
  ASSERT_TRUE(waitFilled(*strip));
  // The strip follows its panel's new size with no further call.
  host.panel->resize(300, 120);
  EXPECT_EQ(strip->geometry(), QRect(0, 0, 300, 120));

  ThumbnailStripButton *item = strip->item(2);
  const QPointF local(20, 30);
  const QPointF global = item->mapToGlobal(local);
  // Sends mouse events straight to an item, shifted sideways by dx from the same starting point.
  auto send = [&](QEvent::Type type, qreal dx, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, local + QPointF(dx, 0), global + QPointF(dx, 0), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(item, &event);
  };
  // A press, drags of 40 and then 100 points to the left, and a release scroll the content by 100
  // and produce no tap.
  send(QEvent::MouseButtonPress, 0, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, -40, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseMove, -100, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, -100, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(strip->contentOffset().x(), 100);
  EXPECT_TRUE(taps.isEmpty());

  // A press and release without movement counts as a tap on item 2 and reports its tag.
  send(QEvent::MouseButtonPress, 0, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, 0, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(taps, QList<int>{2});
}

TEST(ThumbnailStripTest, TheWheelScrollsSidewaysAndAStripFadesWhereThereIsMore) {
  Host host;
  host.panel->resize(300, 60);
  // Twelve red items edge to edge: 600 points of them behind a 300-point
  // strip.
  StripLayout layout;
  layout.count = 12;
  layout.geometry = StripGeometry{0, 50, 60, 0, 0, 0, 60};
  layout.buildItem = [](ThumbnailStripButton *item, int) { item->setBackgroundColor(Qt::red); };
  ThumbnailStrip *strip = ThumbnailStrip::setUp(host.panel, layout);
  ASSERT_TRUE(waitFilled(*strip));
  // How red the strip shows at x, between 0 and 1.
  const auto redness = [&](int x) {
    // grab renders the strip together with its edge-fade overlay.
    const QImage shot = strip->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor c = shot.pixelColor(x, 30);
    // The alpha-weighted excess of red over the stronger of green and blue: opaque pure red gives
    // 1, while white, black or transparent gives 0.
    return c.alphaF() * (c.redF() - qMax(c.greenF(), c.blueF()));
  };
  // An item's own red, in the middle where nothing fades.
  const double full = redness(150);
  ASSERT_GT(full, 0.5);
  // At offset 0 there is nothing to the left, so the left edge is unfaded; x = 297 near the right
  // edge is dimmed because more content lies beyond.
  EXPECT_GT(redness(2), 0.95 * full);
  EXPECT_LT(redness(297), 0.5 * full);
  EXPECT_FALSE(strip->edgeFade()->fadesLeft());
  EXPECT_TRUE(strip->edgeFade()->fadesRight());

  // An upright wheel turn over an item scrolls the strip sideways, as does a
  // sideways one.
  const auto turn = [&](QPoint angle) {
    ThumbnailStripButton *item = strip->item(1);
    const QPointF at(10, 10);
    QWheelEvent wheel(at, item->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // As the window system delivers it: the widget under the pointer first,
    // then its parents.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(item, &wheel);
  };
  // One notch of a vertical wheel (−120) moves the content right.
  turn(QPoint(0, -120));
  EXPECT_GT(strip->contentOffset().x(), 0);
  EXPECT_TRUE(strip->edgeFade()->fadesLeft());
  EXPECT_LT(redness(2), 0.5 * full);
  const qreal afterOne = strip->contentOffset().x();
  turn(QPoint(-120, 0));
  EXPECT_GT(strip->contentOffset().x(), afterOne);
  for (int i = 0; i < 20; ++i)
    turn(QPoint(0, -120));
  // Twenty more notches end at the limit: 600 − 300 = 300.
  EXPECT_EQ(strip->contentOffset().x(), 300);
  EXPECT_FALSE(strip->edgeFade()->fadesRight());
  EXPECT_GT(redness(297), 0.95 * full);
  EXPECT_LT(redness(2), 0.5 * full);

  // A strip with room for everything does not fade.
  host.panel->resize(600, 60);
  EXPECT_FALSE(strip->edgeFade()->fadesLeft());
  EXPECT_FALSE(strip->edgeFade()->fadesRight());
  EXPECT_GT(redness(2), 0.95 * full);
  EXPECT_GT(redness(597), 0.95 * full);
}

TEST(ThumbnailStripTest, LookSamplesGoByGroupsOfEight) {
  // Sample photos change every eight looks: 1–8 use model1, 9–16 model2, and so on. Index 0
  // ("none") shares model1, and anything past 41 stays on model6.
  const std::pair<int, const char *> cases[] = {{0, "model1"},  {1, "model1"},  {8, "model1"},
                                                {9, "model2"},  {16, "model2"}, {17, "model3"},
                                                {25, "model4"}, {32, "model4"}, {33, "model5"},
                                                {40, "model5"}, {41, "model6"}, {99, "model6"}};
  for (const auto &[index, name] : cases)
    EXPECT_EQ(StripItems::filterSampleName(index), name) << index;
}

TEST(ThumbnailStripTest, CameraStripsGrowOneStepAheadAndMarkInBlack) {
  struct Case {
    StripLayout layout;
    int count;
    qreal finalWidth;
  };
  // Camera strips run one step past their last item: 20 frames give 21 × 69 = 1449.
  const Case cases[] = {
      {CameraStrips::frames(Catalogues::frameThumbsArray(), {}), 20, 69 * 21},
      {CameraStrips::looks(Catalogues::filterArray(), {}), 33, 69 * 34},
      {CameraStrips::overlays(Catalogues::overlayThumbsArray(), {}), 18, 69 * 19}};
  for (const Case &c : cases) {
    Host host;
    ThumbnailStrip *strip = ThumbnailStrip::setUp(host.panel, c.layout);
    ASSERT_TRUE(waitFilled(*strip));
    ASSERT_EQ(strip->builtCount(), c.count);
    EXPECT_EQ(strip->contentSize(), QSizeF(c.finalWidth, 1));
    // The last item is at 5 + 69 × (count − 1), e.g. 1316 for frame 19.
    EXPECT_EQ(strip->item(c.count - 1)->geometry(), QRect(5 + 69 * (c.count - 1), 1, 59, 78));
    EXPECT_TRUE(strip->item(0)->showsTouchWhenHighlighted());
    strip->item(2)->click();
    // Camera strips mark the chosen item with a 2-point black border rather than a white one.
    EXPECT_EQ(strip->item(2)->layerStyle().borderColor, QColor(Qt::black));
    EXPECT_EQ(strip->item(2)->layerStyle().borderWidth, 2);
  }
}

TEST(ThumbnailStripTest, CameraLookCaptionsTakeTheirGroupsColour) {
  Host host;
  ThumbnailStrip *looks =
      ThumbnailStrip::setUp(host.panel, CameraStrips::looks(Catalogues::filterArray(), {}));
  ThumbnailStrip *overlays = ThumbnailStrip::setUp(
      host.panel, CameraStrips::overlays(Catalogues::overlayThumbsArray(), {}));
  ASSERT_TRUE(waitFilled(*looks));
  ASSERT_TRUE(waitFilled(*overlays));
  // Captions take one colour per group of looks: 0 and 8 share a colour, 9 has its own, 17 and 24
  // share another, and 32 has its own.
  const std::pair<int, QColor> cases[] = {{0, {86, 113, 127}},  {8, {86, 113, 127}},
                                          {9, {141, 166, 193}}, {17, {68, 67, 74}},
                                          {24, {68, 67, 74}},   {32, {199, 143, 155}}};
  for (const auto &[index, colour] : cases) {
    Label *caption = looks->item(index)->existingCaption();
    EXPECT_EQ(caption->backgroundColor(), colour) << index;
    EXPECT_EQ(caption->text(), Catalogues::filterArray()[index]);
  }
  // Sparkle thumbnails wear a thin white border from the start.
  EXPECT_EQ(overlays->item(4)->layerStyle().borderWidth, 1);
  EXPECT_EQ(overlays->item(4)->layerStyle().borderColor, QColor(Qt::white));
}

} // namespace
} // namespace parvello
