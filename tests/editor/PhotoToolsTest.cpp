// Looks, effects and adjustments with their real renderers: the pixels they
// make, what Done commits, late results, and previews against full
// resolution.
#include "EditorHarness.h"
#include "TestSupport.h"

#include "editor/AdjustmentsTool.h"
#include "editor/CanvasImageView.h"
#include "editor/EditorPanel.h"
#include "editor/EffectsTool.h"
#include "editor/FiltersTool.h"
#include "pixels/EffectBlend.h"
#include "uikit/Slider.h"

#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>

using namespace parvello;
using namespace parvello::test;

namespace {

// Wraps the generated test pixels at scale 1.0, so pixel and point sizes agree; the default 90 ×
// 120 is well below the canvas size, so previews of it are not reduced.
Image testPhoto(int width = 90, int height = 120) {
  return Image(makeTestPhoto(width, height), 1.0);
}

// A real click `fraction` of the way along the slider's track.
void slideTo(Slider *slider, double fraction) {
  // The x position is truncated to a whole pixel, so the value the slider ends at depends on its
  // width and range; callers read the value back from the slider instead of deriving it from
  // `fraction`.
  QTest::mouseClick(slider, Qt::LeftButton, {},
                    QPoint(int(slider->width() * fraction), slider->height() / 2));
}

// Renders finish off the event loop, so events must be processed while waiting; gives false if the
// adjustments tool still reports rendering after kPatienceMs.
bool rendered(PhotoFrameView *e) {
  return processEventsUntil([&] { return !e->adjustments().isRendering(); }, kPatienceMs);
}

// Waits for the undo history to hold exactly `states` entries, since a commit can land after the
// click that asked for it.
bool committed(PhotoFrameView *e, qsizetype states) {
  return processEventsUntil([&] { return e->document().Doneundoarray().size() == states; },
                            kPatienceMs);
}

// The largest difference of any channel between `picture` and the colour
// `expected` gives for each pixel.
int largestDifference(const QImage &picture, const std::function<QColor(int x, int y)> &expected) {
  // Starts at 0, so an empty picture compares as identical.
  int largest = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      // `expected` is asked once per pixel; only red, green and blue are compared, and alpha is
      // ignored.
      const QColor got = picture.pixelColor(x, y), want = expected(x, y);
      largest =
          std::max({largest, std::abs(got.red() - want.red()), std::abs(got.green() - want.green()),
                    std::abs(got.blue() - want.blue())});
    }
  return largest;
}

} // namespace

TEST(PhotoTools, ALookChangesThePhotoAndDoneRecordsOneEntry) {
  const Image photo = testPhoto();
  EditorHarness harness(photo);
  PhotoFrameView *e = harness.editor;
  FiltersTool &filters = e->filters();
  // Clicking an item before the thumbnail strip is filled would find no item, so the test stops
  // here if the strip never fills.
  ASSERT_TRUE(stripFilled(filters.filterScrollView()));
  openTool(e, Filters);
  click(filters.filterScrollView()->item(5));
  // Rendered directly from the untouched photo, so the equality checks below show that the preview
  // and the commit both come from that same render.
  const Image expected = FiltersTool::renderLook(photo, QStringLiteral("Parvello5"));
  ASSERT_FALSE(expected.isNull());
  // Guards the later equalities: a look that left the photo unchanged would pass them without
  // proving anything.
  EXPECT_GT(meanDifference(expected.qimage(), photo.qimage()), 2) << "the look changes colours";
  EXPECT_EQ(e->rearImageView()->image().qimage(), expected.qimage());
  click(filters.panel()->doneButton());
  EXPECT_EQ(e->document().currentImg().qimage(), expected.qimage());
  // The starting state plus the one entry Done adds.
  EXPECT_EQ(e->document().Doneundoarray().size(), 2);
  // The thumbnails are the sample photos through their own looks: no two alike.
  EXPECT_NE(filters.filterScrollView()->item(1)->image().qimage(),
            filters.filterScrollView()->item(2)->image().qimage());
}

TEST(PhotoTools, AnAdjustmentChangesThePhotoAndDoneRecordsOneEntry) {
  const Image photo = testPhoto();
  EditorHarness harness(photo);
  PhotoFrameView *e = harness.editor;
  AdjustmentsTool &tool = e->adjustments();
  openTool(e, Tools);
  // The collection's cells follow the order of the Adjustment values, so the enum value is used as
  // the cell index.
  tapCell(tool.adjustCollection(), int(Adjustment::Brightness));
  slideTo(tool.effectSlider(), 0.75);
  // The adjustment renders asynchronously; reading the view before this returns could still give
  // the old pixels.
  ASSERT_TRUE(rendered(e));
  // The slider's value added to every channel in linear light.
  const double value = tool.effectSlider()->value();
  const QImage shown = e->rearImageView()->image().qimage();
  // The photo is smaller than the canvas, so the preview is expected at full size rather than from
  // a reduced proxy.
  ASSERT_EQ(shown.size(), photo.qimage().size());
  // A tolerance of 2 per channel leaves room for rounding when converting to and from linear
  // light.
  EXPECT_LE(largestDifference(shown,
                              [&](int x, int y) {
                                return addedInLinearLight(photo.qimage().pixelColor(x, y), value);
                              }),
            2);
  click(tool.panel()->doneButton());
  // Done is expected to commit exactly the previewed pixels, not a fresh render that could differ.
  EXPECT_EQ(e->document().currentImg().qimage(), shown);
  EXPECT_EQ(e->document().Doneundoarray().size(), 2);
}

TEST(PhotoTools, EachAdjustmentMovesFixedColoursTheRightWay) {
  // Four patches: grey, a muted orange, dark and light, the last two
  // meeting at a vertical edge.
  QImage pixels(120, 160, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&pixels);
  painter.fillRect(0, 0, 60, 80, QColor(128, 128, 128));
  painter.fillRect(60, 0, 60, 80, QColor(170, 120, 90));
  painter.fillRect(0, 80, 60, 80, QColor(40, 40, 40));
  painter.fillRect(60, 80, 60, 80, QColor(230, 230, 230));
  painter.end();
  const Image photo(pixels, 1.0);
  // The centre of each patch, away from every edge.
  const QPoint grey(30, 40), orange(90, 40), dark(30, 120), light(90, 120);
  // darkEdge and lightEdge are the two pixels on either side of the dark and light boundary at x =
  // 60; corner and nearCentre both lie inside the grey patch, one at the image's corner and one
  // next to its centre at (60, 80).
  const QPoint darkEdge(59, 120), lightEdge(60, 120), corner(1, 1), nearCentre(57, 77);
  // Largest channel minus smallest: 0 for any grey, and 80 for the orange (170, 120, 90).
  auto spread = [](const QColor &c) {
    return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
  };
  // The shorter way round the hue circle, so hues of 350 and 10 are 20 apart, not 340.
  auto hueTurn = [](const QColor &a, const QColor &b) {
    const int turn = std::abs(a.hsvHue() - b.hsvHue());
    return std::min(turn, 360 - turn);
  };
  using Check = std::function<void(const QImage &before, const QImage &after)>;
  auto at = [](const QImage &picture, QPoint p) { return picture.pixelColor(p); };
  struct Case {
    Adjustment adjustment;
    double fraction; // of the slider's track
    Check check;
  };
  // Each check compares the shown image with the untouched original `pixels`, not with the
  // previous case's result.
  const Case cases[] = {
      {Adjustment::Brightness, 0.75,
       [&](const QImage &b, const QImage &a) {
         EXPECT_GT(qGray(at(a, grey).rgb()), qGray(at(b, grey).rgb()) + 20) << "lighter";
       }},
      {Adjustment::Contrast, 0.1,
       [&](const QImage &b, const QImage &a) {
         // At 0.1 the contrast drops, so the checks expect dark and light to move towards each
         // other.
         EXPECT_GT(at(a, dark).red(), at(b, dark).red() + 10) << "dark lifted";
         EXPECT_LT(at(a, light).red(), at(b, light).red() - 5) << "light lowered";
       }},
      {Adjustment::Saturation, 0.1,
       [&](const QImage &b, const QImage &a) {
         EXPECT_LT(spread(at(a, orange)), spread(at(b, orange)) - 20) << "greyer";
       }},
      {Adjustment::Hue, 0.5,
       [&](const QImage &b, const QImage &a) {
         EXPECT_GT(hueTurn(at(a, orange), at(b, orange)), 20) << "another hue";
         EXPECT_NEAR(qGray(at(a, grey).rgb()), qGray(at(b, grey).rgb()), 2) << "grey stays";
       }},
      {Adjustment::Sharpness, 0.95,
       [&](const QImage &b, const QImage &a) {
         // Sharpening is expected to widen the step at the dark and light boundary on both sides
         // while leaving the flat grey patch within 1.
         EXPECT_LT(at(a, darkEdge).red(), at(b, darkEdge).red() - 3) << "darker beside the edge";
         EXPECT_GT(at(a, lightEdge).red(), at(b, lightEdge).red() + 3) << "lighter beside it";
         EXPECT_NEAR(at(a, grey).red(), at(b, grey).red(), 1) << "flat areas stay";
       }},
      {Adjustment::Temperature, 0.75,
       [&](const QImage &b, const QImage &a) {
         EXPECT_GT(at(a, grey).red(), at(b, grey).red() + 5) << "warmer is redder";
         EXPECT_LT(at(a, grey).blue(), at(b, grey).blue() - 5) << "and less blue";
       }},
      {Adjustment::Vibrance, 0.9,
       [&](const QImage &b, const QImage &a) {
         EXPECT_GT(spread(at(a, orange)), spread(at(b, orange)) + 10) << "more colourful";
         // Vibrance must leave a neutral grey exactly as it was, unlike saturation.
         EXPECT_EQ(at(a, grey), at(b, grey)) << "grey stays";
       }},
      {Adjustment::Vignette, 0.5,
       [&](const QImage &b, const QImage &a) {
         // The checks expect this setting to lighten the corner while the pixel near the centre
         // stays within 3.
         EXPECT_GT(qGray(at(a, corner).rgb()), qGray(at(b, corner).rgb()) + 10)
             << "corners lighter";
         EXPECT_NEAR(qGray(at(a, nearCentre).rgb()), qGray(at(b, nearCentre).rgb()), 3)
             << "the centre stays";
       }},
  };
  EditorHarness harness(photo);
  PhotoFrameView *e = harness.editor;
  AdjustmentsTool &tool = e->adjustments();
  openTool(e, Tools);
  // A single editor serves every case; tapping the next cell switches to that adjustment.
  for (const Case &c : cases) {
    const char *name = AdjustmentTable::entry(c.adjustment).name;
    tapCell(tool.adjustCollection(), int(c.adjustment));
    slideTo(tool.effectSlider(), c.fraction);
    ASSERT_TRUE(rendered(e)) << name;
    const QImage after = e->rearImageView()->image().qimage();
    ASSERT_EQ(after.size(), pixels.size()) << name;
    // Failures inside the check lambda are labelled with the adjustment's name.
    SCOPED_TRACE(name);
    c.check(pixels, after);
  }
}

TEST(PhotoTools, ALateAdjustmentNeverOverwritesANewerOneOrACommit) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  AdjustmentsTool &tool = e->adjustments();
  // Low values render slowly (blue: they wait for the gate), high ones at
  // once (green).
  QSemaphore gate;
  // Values below 0.65 block on the gate and give blue; higher values give green at once. With
  // Contrast's range of 0.3 to 1 and a linear track, 0.2 of the way is about 0.44 (slow) and 0.8
  // is about 0.86 (fast).
  tool.setRenderer([&gate](const Image &, Adjustment, double value) {
    if (value < 0.65) {
      // Holds a worker thread until the test releases one permit, so the slow render finishes only
      // after the fast one.
      gate.acquire();
      return solidImage(Qt::blue);
    }
    return solidImage(Qt::green);
  });
  openTool(e, Tools);
  tapCell(tool.adjustCollection(), int(Adjustment::Contrast)); // 0.3 … 1
  Slider *slider = tool.effectSlider();
  auto shown = [&] { return colorOf(e->rearImageView()->image()); };
  // Every render has finished and handed its result back.
  auto allArrived = [] {
    // Renders run on the global thread pool; once it is idle, their results still wait as posted
    // events, so these are delivered before the checks run.
    const bool idle = QThreadPool::globalInstance()->waitForDone(kPatienceMs);
    QCoreApplication::sendPostedEvents();
    return idle;
  };

  slideTo(slider, 0.2); // slow
  slideTo(slider, 0.8); // fast, newer
  gate.release();
  ASSERT_TRUE(rendered(e));
  ASSERT_TRUE(allArrived());
  // The slow blue render finished last, but it must not replace the newer green one.
  EXPECT_EQ(shown(), QColor(Qt::green));
  // The document's backUpImg is expected to hold the newest result as well.
  EXPECT_EQ(colorOf(e->document().backUpImg()), QColor(Qt::green));

  // A slow one still running at Done: the latest value is committed.
  slideTo(slider, 0.2);
  slideTo(slider, 0.8);
  // Done is pressed while the slow render is still blocked on the gate.
  click(tool.panel()->doneButton());
  gate.release();
  // Exactly one entry is added, and it holds the latest value's green.
  ASSERT_TRUE(committed(e, 2));
  ASSERT_TRUE(allArrived());
  EXPECT_EQ(shown(), QColor(Qt::green));
  EXPECT_EQ(colorOf(e->document().currentImg()), QColor(Qt::green));

  // A slow one still running at Cancel never lands.
  openTool(e, Tools);
  slideTo(slider, 0.2);
  // The pending slow render is released only after Cancel, so its late blue must be dropped.
  click(tool.panel()->cancelButton());
  gate.release();
  ASSERT_TRUE(allArrived());
  EXPECT_EQ(shown(), QColor(Qt::green));
  // Cancel adds no history entry.
  EXPECT_EQ(e->document().Doneundoarray().size(), 2);
}

TEST(PhotoTools, FastSlidingRendersOnlyTheNewestValueNext) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  AdjustmentsTool &tool = e->adjustments();
  // Atomics because the renderer runs on pool threads while the test thread reads the values.
  std::atomic<int> renders = 0;
  std::atomic<double> last = 0;
  // The first render waits until every slider step has been made.
  QSemaphore gate;
  tool.setRenderer([&](const Image &, Adjustment, double value) {
    ++renders;
    last = value;
    // Every render blocks, so the first one is still running while all five clicks arrive.
    gate.acquire();
    // The hue is computed from the value, so the colour shown identifies which value was rendered;
    // Contrast's 0.3 to 1 gives hues of 90 to 300.
    return solidImage(QColor::fromHsv(int(value * 300), 255, 255));
  });
  openTool(e, Tools);
  tapCell(tool.adjustCollection(), int(Adjustment::Contrast));
  for (double fraction : {0.1, 0.3, 0.5, 0.7, 0.9})
    slideTo(tool.effectSlider(), fraction);
  // Five permits, one per click, so no render can stay blocked however many start.
  gate.release(5);
  ASSERT_TRUE(rendered(e));
  // The first one was running; of the four made meanwhile only the newest ran.
  EXPECT_EQ(renders, 2);
  EXPECT_DOUBLE_EQ(last, tool.effectSlider()->value());
  EXPECT_EQ(colorOf(e->rearImageView()->image()).rgb(),
            QColor::fromHsv(int(tool.effectSlider()->value() * 300), 255, 255).rgb());
}

TEST(PhotoTools, NoStepEverShowsOrCommitsAnEmptyImage) {
  struct Start {
    const char *name;
    void (*prepare)(PhotoFrameView *);
  };
  // Each start gets a fresh editor: untouched, after an undo, or after a commit made straight on
  // the document.
  const Start starts[] = {
      {"fresh editor", [](PhotoFrameView *) {}},
      {"after undo", [](PhotoFrameView *e) { click(e->undoButton()); }},
      {"after a commit", [](PhotoFrameView *e) { e->document().commit(solidImage(Qt::green)); }},
  };
  struct Step {
    const char *name;
    void (*run)(PhotoFrameView *);
  };
  const Step steps[] = {
      {"tile then Done",
       [](PhotoFrameView *e) {
         openTool(e, Tools);
         // Taps tile 2 and presses Done without moving the slider, so no value was ever chosen.
         tapCell(e->adjustments().adjustCollection(), 2);
         click(e->adjustments().panel()->doneButton());
       }},
      {"Done only",
       [](PhotoFrameView *e) {
         openTool(e, Tools);
         click(e->adjustments().panel()->doneButton());
       }},
      {"effect none",
       [](PhotoFrameView *e) {
         openTool(e, Effects);
         // Effect cell 0 is the "none" choice named in this step.
         tapCell(e->effects().effectCollection(), 0);
         click(e->effects().panel()->doneButton());
       }},
  };
  for (const Start &start : starts) {
    EditorHarness harness(solidImage(Qt::red));
    PhotoFrameView *e = harness.editor;
    start.prepare(e);
    // Read after the start's preparation; none of the steps changes the picture, so none may add a
    // history entry.
    const qsizetype states = e->document().Doneundoarray().size();
    for (const Step &step : steps) {
      step.run(e);
      const std::string where = std::string(start.name) + ", " + step.name;
      EXPECT_FALSE(e->rearImageView()->image().isNull()) << where;
      EXPECT_FALSE(e->document().currentImg().isNull()) << where;
      EXPECT_EQ(e->document().Doneundoarray().size(), states) << where;
      // Checks every stored state, not just the current one, so an empty image anywhere in the
      // history is caught.
      for (const HistoryImage &state : e->document().Doneundoarray())
        EXPECT_FALSE(state.image().isNull()) << where;
    }
  }
}

TEST(PhotoTools, ALookAfterUndoAppliesToTheShownImage) {
  const Image photo = testPhoto();
  EditorHarness harness(photo);
  PhotoFrameView *e = harness.editor;
  // Green at the photo's 90 × 120 size, so the undo below changes only the colours.
  e->document().commit(solidImage(Qt::green, 90, 120));
  // After the undo, the look must start from the photo now on show, not from the green commit that
  // was undone.
  click(e->undoButton()); // shows the photo again
  FiltersTool &filters = e->filters();
  ASSERT_TRUE(stripFilled(filters.filterScrollView()));
  openTool(e, Filters);
  click(filters.filterScrollView()->item(3));
  EXPECT_EQ(e->rearImageView()->image().qimage(),
            FiltersTool::renderLook(photo, QStringLiteral("Parvello3")).qimage());
  click(filters.panel()->doneButton());
  EXPECT_EQ(e->document().currentImg().qimage(),
            FiltersTool::renderLook(photo, QStringLiteral("Parvello3")).qimage());
}

TEST(PhotoTools, PreviewsAgreeWithTheFullResolutionCommit) {
  // Larger than the 1125 × 1500 canvas, so previews come from a proxy.
  const Image photo = testPhoto(1800, 2400);
  EditorHarness harness(photo);
  PhotoFrameView *e = harness.editor;
  ASSERT_TRUE(stripFilled(e->filters().filterScrollView()));
  struct Case {
    std::string name;
    std::function<void()> preview;
    QAbstractButton *done;
  };
  std::vector<Case> cases = {
      {"look",
       [&] {
         openTool(e, Filters);
         click(e->filters().filterScrollView()->item(9));
       },
       e->filters().panel()->doneButton()},
      {"effect",
       [&] {
         openTool(e, Effects);
         tapCell(e->effects().effectCollection(), 2);
       },
       e->effects().panel()->doneButton()},
  };
  // Adds one case per adjustment tile, each slid to 0.8 of its track.
  for (int tile = 0; tile < AdjustmentTable::kCount; ++tile)
    cases.push_back({AdjustmentTable::entries()[tile].name,
                     [e, tile] {
                       openTool(e, Tools);
                       tapCell(e->adjustments().adjustCollection(), tile);
                       slideTo(e->adjustments().effectSlider(), 0.8);
                       rendered(e);
                     },
                     e->adjustments().panel()->doneButton()});
  for (const Case &c : cases) {
    c.preview();
    const Image preview = e->rearImageView()->image();
    // A narrower preview shows that it really came from the proxy rather than the full photo.
    ASSERT_LT(preview.sizePx().width(), photo.sizePx().width()) << c.name;
    click(c.done);
    // Two entries, because the undo that ends each case takes the history back before the next
    // case commits.
    ASSERT_TRUE(committed(e, 2)) << c.name;
    const Image full = e->document().currentImg();
    ASSERT_EQ(full.sizePx(), photo.sizePx()) << c.name;
    // The full-resolution commit is scaled down smoothly to the preview's pixel size, so a mean
    // difference below 2 means the two differ only by resampling.
    const QImage reduced =
        full.qimage().scaled(preview.sizePx(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(meanDifference(reduced, preview.qimage()), 2.0) << c.name;
    // Back to the photo for the next tool.
    click(e->undoButton());
  }
}
