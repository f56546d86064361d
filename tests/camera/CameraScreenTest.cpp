/*
 * Exercises the camera screen end to end: each test opens a CameraViewController inside a
 * PhoneWindow, with a FakeFrameSource put in place of the device camera through
 * CameraFilterPipeline's source factory. Frames pushed into the fake travel through the filter
 * chain to the preview, and the tests check geometry, the chain's links, the thumbnail strips, the
 * sliding panels, overlays, looks, flash, captures and the no-camera and failing-camera cases. The
 * fixture keeps the settings file and strip pictures in a temporary folder. TearDown puts every
 * global (pipeline, settings file, store folder, device profile) back so no test leaks state into
 * the next. Strips fill, overlays load and frames arrive asynchronously, so helpers spin the event
 * loop until a condition holds instead of checking at once.
 */
#include "app/ScreenCatalogue.h"
#include "camera/CameraControls.h"
#include "camera/CameraFilterPipeline.h"
#include "camera/CameraPanel.h"
#include "camera/CameraPreviewView.h"
#include "camera/CameraViewController.h"
#include "camera/CaptureButton.h"
#include "camera/CaptureCompositor.h"
#include "camera/FixedLookFilter.h"
#include "camera/PassThroughFilter.h"
#include "camera/SkinSmoothingFrameFilter.h"
#include "camera/StillCamera.h"
#include "editor/PhotoFrameView.h"
#include "screens/SaveViewController.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "services/Settings.h"
#include "ui/LookThumbnailCache.h"
#include "ui/StripItems.h"
#include "ui/StripPictureStore.h"
#include "ui/ThumbnailStrip.h"
#include "uikit/AlertView.h"
#include "uikit/IconButton.h"
#include "uikit/ImageView.h"
#include "uikit/Label.h"
#include "uikit/PhoneWindow.h"

#include "FakeFrameSource.h"
#include "TestSupport.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace parvello;
using test::FakeFrameSource;

namespace {

// Shared fixture; `screen` and `fake` are non-owning pointers refreshed by every open() and every
// source the pipeline creates.
class CameraScreenTest : public ::testing::Test {
protected:
  // The settings file and store folder are pointed into `dir` before any screen exists, so nothing
  // a screen reads or writes touches real user files.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    Settings::setFileName(dir.filePath("Parvello.conf"));
    StripPictureStore::setFolder(dir.filePath("looks"));
    ScreenCatalogue::registerAll();
    // Each source the factory makes is recorded in `fake`, so after a second open() the pointer
    // names the newest source, not the one from the first window.
    CameraFilterPipeline::useSourceFactory([this] {
      auto source = std::make_unique<FakeFrameSource>();
      fake = source.get();
      return source;
    });
  }
  // The window goes first so the screen, created with new and never deleted here, is torn down
  // while the settings, store and pipeline it may use are still set up.
  void TearDown() override {
    window.reset();
    CameraFilterPipeline::useDeviceCamera();
    Settings::setFileName({});
    StripPictureStore::setFolder({});
    DeviceProfile::setCurrent({});
  }

  // The profile is made current before the window and screen are built, so both lay out for that
  // device; calling open() again replaces and destroys the previous window.
  CameraViewController *open(const char *device = "375x812@3") {
    const DeviceProfile profile = *DeviceProfile::parse(device);
    DeviceProfile::setCurrent(profile);
    window = std::make_unique<PhoneWindow>(profile);
    screen = new CameraViewController;
    window->setRootViewController(screen);
    window->show();
    return screen;
  }

  // Yields false if any of the three strips is still filling when the wait gives up, so callers
  // wrap it in ASSERT_TRUE.
  bool stripsFilled() {
    return test::processEventsUntil([&] {
      return !screen->controls()->framesPanel()->strip()->isFilling() &&
             !screen->controls()->looksPanel()->strip()->isFilling() &&
             !screen->controls()->sparklesPanel()->strip()->isFilling();
    });
  }

  // Gives the camera one frame and waits until the preview shows it.
  void feed(const QImage &picture) {
    // The count is taken before the push so the wait needs a strictly newer frame, not one the
    // preview already showed.
    const quint64 shown = screen->previewView()->framesShown();
    fake->push(test::videoFrameOf(picture));
    ASSERT_TRUE(
        test::processEventsUntil([&] { return screen->previewView()->framesShown() > shown; }));
  }

  // Brings the panel slides to their end at once.
  void finishAnimations() {
    // Only animations under `screen` that are running are jumped to their total duration, which
    // leaves each in its end state without waiting in real time.
    for (QAbstractAnimation *animation : screen->findChildren<QAbstractAnimation *>())
      if (animation->state() == QAbstractAnimation::Running)
        animation->setCurrentTime(animation->totalDuration());
  }

  // An ASSERT here only leaves this helper; the calling test carries on after a missing item, with
  // the failure recorded.
  void tapItem(ThumbnailStrip *strip, int tag) {
    ASSERT_NE(strip->item(tag), nullptr);
    strip->item(tag)->click();
  }

  // Waits until the preview shows the overlay picture `name` (loaded off the
  // main thread).
  bool overlayShows(const QString &name) {
    // The expected picture comes straight from Assets, so the wait ends only once the overlay view
    // holds exactly the same pixels.
    const QImage expected = Assets::image(name).qimage();
    return test::processEventsUntil(
        [&] { return screen->frameImgView()->image().qimage() == expected; });
  }

  // Members are destroyed in reverse order, so the window (already reset in TearDown) never
  // outlives the temporary folder.
  QTemporaryDir dir;
  std::unique_ptr<PhoneWindow> window;
  CameraViewController *screen = nullptr;
  FakeFrameSource *fake = nullptr;
};

// A portrait frame: red on the left half, blue on the right.
QImage leftRedRightBlue() {
  // With width 480 the loop paints columns 0 to 239 red, leaving 240 to 479 blue.
  QImage picture(480, 640, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width() / 2; ++x)
      picture.setPixel(x, y, qRgb(255, 0, 0));
  return picture;
}

// The photo with the overlay stretched over it, as Qt's painter draws them.
QImage photoUnderOverlay(const QImage &photo, const Image &overlay) {
  // Stretching both images to the full rect with smooth transform matches the overlay view's
  // ScaleToFill, so this is the reference a composited capture is compared with.
  QImage out(photo.size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter painter(&out);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(out.rect(), photo);
  painter.drawImage(out.rect(), overlay.qimage());
  return out;
}

} // namespace

// Each case places the preview right under the top bar at 3:4 height, e.g. 375 wide gives 500 high
// and 414 wide gives 552.
TEST_F(CameraScreenTest, SetsUpThePreviewUnderTheTopBarWithTheSmoothingChain) {
  const struct {
    const char *device;
    QRect preview;
  } cases[] = {{"375x812@3", {0, 88, 375, 500}},
               {"375x667@2", {0, 64, 375, 500}},
               {"414x896@2", {0, 88, 414, 552}}};
  // Each pass reopens, so every device gets a fresh window, screen and fake source.
  for (const auto &c : cases) {
    open(c.device);
    EXPECT_EQ(screen->previewView()->geometry(), c.preview) << c.device;
    // The overlay lies over the whole preview; the preview is behind everything.
    EXPECT_EQ(screen->frameImgView()->parentWidget(), screen->previewView());
    EXPECT_EQ(screen->frameImgView()->geometry(), screen->previewView()->rect());
    EXPECT_EQ(screen->frameImgView()->contentMode(), ImageView::ContentMode::ScaleToFill);
    // Being the first direct child puts the preview lowest in Qt's painting order, behind every
    // other control.
    EXPECT_EQ(screen->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).first(),
              screen->previewView());
    EXPECT_EQ(screen->previewView()->fillMode(),
              CameraPreviewView::FillMode::PreserveAspectRatioAndFill);

    // Camera -> smoothing -> preview; no look yet, though "imgName" names one.
    ASSERT_NE(screen->session().camera(), nullptr);
    EXPECT_TRUE(fake->running);
    EXPECT_TRUE(screen->session().camera()->horizontallyMirrorFrontFacingCamera());
    // Only the smoothing filter is linked to the camera; the look filter has no targets, so the
    // "imgName" key alone does not put a look in the chain.
    EXPECT_EQ(screen->session().camera()->targets(),
              std::vector<FrameOutput::Target>{screen->session().smoothingFilter()});
    EXPECT_EQ(screen->session().smoothingFilter()->targets(),
              std::vector<FrameOutput::Target>{screen->previewView()->frameInput()});
    EXPECT_FLOAT_EQ(screen->session().smoothingFilter()->distanceNormalizationFactor(), 0.5f);
    EXPECT_TRUE(screen->session().filter()->targets().empty());
    EXPECT_FALSE(screen->previewHint()->isVisible());
  }
}

// The 480x640 frame fills the 375x500 preview at the device pixel ratio; mirrored front, column 20
// shows the blue right half.
TEST_F(CameraScreenTest, ThePreviewShowsTheFrontCameraMirroredAndTheBackOneNot) {
  open();
  feed(leftRedRightBlue());
  const QImage front = screen->previewView()->displayedFrame();
  EXPECT_EQ(front.size(), QSize(375, 500) * screen->previewView()->devicePixelRatioF());
  EXPECT_GT(qBlue(front.pixel(20, front.height() / 2)), 200);

  // After the switch the back camera is unmirrored, so column 20 shows the red left half.
  screen->rotateCamera()->click();
  EXPECT_FALSE(fake->front);
  feed(leftRedRightBlue());
  const QImage back = screen->previewView()->displayedFrame();
  EXPECT_GT(qRed(back.pixel(20, back.height() / 2)), 200);

  // With no other camera, the switch says so.
  fake->switchable = false;
  screen->rotateCamera()->click();
  EXPECT_FALSE(screen->message().isEmpty());
}

// Content widths and item geometry are in points for the 375-wide device; they pin the strip
// layout once filling finishes.
TEST_F(CameraScreenTest, TheStripsHoldTheirItemsWithCaptionsAndLookThumbnails) {
  open();
  ASSERT_TRUE(stripsFilled());
  EXPECT_EQ(screen->controls()->framesPanel()->strip()->contentSize(), QSizeF(1449, 1));
  EXPECT_EQ(screen->controls()->looksPanel()->strip()->contentSize(), QSizeF(2346, 1));
  EXPECT_EQ(screen->controls()->sparklesPanel()->strip()->contentSize(), QSizeF(1311, 1));
  EXPECT_EQ(screen->controls()->framesPanel()->strip()->item(19)->geometry(),
            QRect(1316, 1, 59, 78));
  EXPECT_EQ(screen->controls()->framesPanel()->strip()->itemCounter(), 19);
  // Building the look thumbnails leaves the last look's name in the key.
  EXPECT_EQ(Settings::string("imgName"), "Parvello32");

  const struct {
    int index;
    QString caption;
    QColor colour;
    QString model;
  } looks[] = {{0, "none", {86, 113, 127}, {}},
               {8, "Parvello8", {86, 113, 127}, "model1"},
               {9, "Parvello9", {141, 166, 193}, "model2"},
               {17, "Parvello17", {68, 67, 74}, "model3"},
               {32, "Parvello32", {199, 143, 155}, "model4"}};
  for (const auto &look : looks) {
    ThumbnailStripButton *item = screen->controls()->looksPanel()->strip()->item(look.index);
    ASSERT_NE(item, nullptr);
    Label *caption = item->existingCaption();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), look.caption);
    EXPECT_EQ(caption->backgroundColor(), look.colour) << look.index;
    // The caption is a 17-high band along the bottom of the 78-high item, so it starts at y 61.
    EXPECT_EQ(caption->geometry(), QRect(0, 78 - 17, 59, 17));
    if (look.model.isEmpty())
      continue;
    // The key is set before FixedLookFilter is built so the expected thumbnail is rendered with
    // this entry's look.
    Settings::setString("imgName", look.caption);
    const Image expected =
        FixedLookFilter().filterImage(StripItems::thumbnail(look.model, QSizeF(59, 78)));
    EXPECT_EQ(item->image().qimage(), expected.qimage()) << look.index;
  }
}

// Checks that the first open writes look thumbnails into the store folder and a later open reuses
// them.
TEST_F(CameraScreenTest, ASecondOpenShowsTheLookThumbnailsStoredByTheFirst) {
  open();
  ASSERT_TRUE(stripsFilled());
  QList<QImage> first;
  for (ThumbnailStripButton *item : screen->controls()->looksPanel()->strip()->items())
    first << item->image().qimage();
  // Every look but "none" has its entry, the one the editor's strip uses too.
  EXPECT_EQ(QDir(dir.filePath("looks")).entryList({"*.png"}, QDir::Files).size(), 32);
  const QString entry = LookThumbnailCache::entryPath("Parvello9", "model2", QSizeF(59, 78));
  ASSERT_TRUE(QFileInfo::exists(entry));
  // A marked entry shows that the second open reads instead of rendering.
  QImage marked(first[9].size(), QImage::Format_ARGB32_Premultiplied);
  marked.fill(Qt::green);
  ASSERT_TRUE(marked.save(entry, "png"));

  // Resetting the window destroys the first screen; open() then builds a new window, screen and
  // fake source.
  window.reset();
  open();
  ASSERT_TRUE(stripsFilled());
  for (int i = 0; i < first.size(); ++i)
    EXPECT_EQ(screen->controls()->looksPanel()->strip()->item(i)->image().qimage(),
              i == 9 ? marked : first[i])
        << i;
  EXPECT_EQ(Settings::string("imgName"), "Parvello32");
}

// Each panel is opened and closed twice, once by Cancel and once by Done, on the 375-wide device.
TEST_F(CameraScreenTest, EachPanelSlidesOverTheControlsAndCloses) {
  open();
  ASSERT_TRUE(stripsFilled());
  const struct {
    IconButton *opener;
    QWidget *panel;
    QPushButton *cancel;
    QPushButton *done;
    bool frameFlag;
  } panels[] = {
      {screen->controls()->frameBtn(), screen->controls()->framesPanel(),
       screen->controls()->framesPanel()->cancelButton(),
       screen->controls()->framesPanel()->doneButton(), true},
      {screen->controls()->filterBtn(), screen->controls()->looksPanel(),
       screen->controls()->looksPanel()->cancelButton(),
       screen->controls()->looksPanel()->doneButton(), false},
      {screen->controls()->sparkleBtn(), screen->controls()->sparklesPanel(),
       screen->controls()->sparklesPanel()->cancelButton(),
       screen->controls()->sparklesPanel()->doneButton(), true},
  };
  const QList<QWidget *> hidden{
      screen->controls()->editBtn(),    screen->controls()->editLabel(),
      screen->controls()->frameBtn(),   screen->controls()->frameLabel(),
      screen->controls()->filterBtn(),  screen->controls()->filterLabel(),
      screen->controls()->sparkleBtn(), screen->controls()->sparkleLabel()};
  for (const auto &p : panels)
    for (QPushButton *closer : {p.cancel, p.done}) {
      // The flag is first set to the opposite value, so the check after opening proves the opener
      // itself sets it.
      screen->session().setIsFrame(!p.frameFlag);
      p.opener->click();
      EXPECT_EQ(screen->session().isFrame(), p.frameFlag);
      finishAnimations();
      // The panel covers the controls down to the screen's bottom edge.
      const int controlsHeight = screen->controls()->height();
      EXPECT_GE(controlsHeight, 150);
      EXPECT_EQ(p.panel->geometry(), QRect(0, 0, 375, controlsHeight));
      EXPECT_EQ(p.panel->mapTo(screen, QPoint(0, p.panel->height())).y(), screen->height());
      // While a panel is open the shutter shrinks to 60x60 centred at x 157; when closed it is
      // 70x70 at x 152.
      EXPECT_EQ(screen->controls()->captureBtn()->geometry(), QRect(375 / 2 - 30, 85, 60, 60));
      for (QWidget *control : hidden)
        EXPECT_FALSE(control->isVisible());
      EXPECT_TRUE(screen->flashBtn()->isVisible());
      EXPECT_TRUE(screen->rotateCamera()->isVisible());

      closer->click();
      finishAnimations();
      // Closed, the panel rests at y 300, below the controls' visible area.
      EXPECT_EQ(p.panel->geometry(), QRect(0, 300, 375, controlsHeight));
      EXPECT_EQ(screen->controls()->captureBtn()->geometry(), QRect(375 / 2 - 35, 45, 70, 70));
      for (QWidget *control : hidden)
        EXPECT_TRUE(control->isVisible());
      // Closing keeps the flag as opening set it.
      EXPECT_EQ(screen->session().isFrame(), p.frameFlag);
    }
}

// Frames and sparkles write to the same overlay view, and index 0 of the frame strip clears it.
TEST_F(CameraScreenTest, FramesAndSparklesShareTheOverlayAndNoneTakesItAway) {
  open();
  ASSERT_TRUE(stripsFilled());
  screen->controls()->frameBtn()->click();
  tapItem(screen->controls()->framesPanel()->strip(), 3);
  EXPECT_TRUE(overlayShows("frame3"));
  EXPECT_EQ(screen->session().frameImage().qimage(), Assets::image("frame3").qimage());
  // The chosen thumbnail is marked with a 2-wide black border.
  EXPECT_EQ(screen->controls()->framesPanel()->strip()->item(3)->layerStyle().borderWidth, 2);
  EXPECT_EQ(screen->controls()->framesPanel()->strip()->item(3)->layerStyle().borderColor,
            QColor(Qt::black));
  // Cancel keeps the frame on the preview.
  screen->controls()->framesPanel()->cancelButton()->click();
  EXPECT_FALSE(screen->frameImgView()->image().isNull());

  // A sparkle replaces the frame.
  screen->controls()->sparkleBtn()->click();
  tapItem(screen->controls()->sparklesPanel()->strip(), 2);
  EXPECT_TRUE(overlayShows("overlay2"));
  EXPECT_EQ(screen->controls()->sparklesPanel()->strip()->item(2)->layerStyle().borderColor,
            QColor(Qt::black));
  screen->controls()->sparklesPanel()->doneButton()->click();

  // "none" in the frame strip takes the sparkle away too; the last picture is kept.
  screen->controls()->frameBtn()->click();
  tapItem(screen->controls()->framesPanel()->strip(), 0);
  EXPECT_TRUE(screen->frameImgView()->image().isNull());
  // "none" clears both the overlay view and the frame flag, yet the session's frameImage still
  // holds the sparkle picture.
  EXPECT_FALSE(screen->session().isFrame());
  EXPECT_EQ(screen->session().frameImage().qimage(), Assets::image("overlay2").qimage());

  // A picture still loading when "none" is chosen never shows.
  tapItem(screen->controls()->framesPanel()->strip(), 7);
  tapItem(screen->controls()->framesPanel()->strip(), 0);
  EXPECT_TRUE(test::settled());
  EXPECT_TRUE(screen->frameImgView()->image().isNull());
}

// Picking a look inserts it between the camera and the smoothing filter and starts a
// cross-dissolve on the preview.
TEST_F(CameraScreenTest, ChoosingALookRelinksTheChainWithACrossDissolve) {
  open();
  ASSERT_TRUE(stripsFilled());
  feed(test::makeTestPhoto(480, 640));
  // Frame through smoothing alone, kept to compare against after the look is swapped out.
  const QImage smoothedOnly = screen->previewView()->displayedFrame();

  screen->controls()->filterBtn()->click();
  tapItem(screen->controls()->looksPanel()->strip(), 5);
  EXPECT_EQ(Settings::string("imgName"), "Parvello5");
  auto look = std::dynamic_pointer_cast<FixedLookFilter>(screen->session().filter());
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->lookName(), "Parvello5");
  EXPECT_TRUE(screen->previewView()->isTransitioning());
  // Chain is now camera to look to smoothing to preview.
  EXPECT_EQ(screen->session().camera()->targets(), std::vector<FrameOutput::Target>{look});
  EXPECT_TRUE(look->hasTarget(screen->session().smoothingFilter().get()));
  EXPECT_TRUE(
      screen->session().smoothingFilter()->hasTarget(screen->previewView()->frameInput().get()));
  feed(test::makeTestPhoto(480, 640));
  EXPECT_NE(screen->previewView()->displayedFrame(), smoothedOnly);
  // Waiting for the dissolve to end makes the next pick start a new transition rather than join
  // this one.
  EXPECT_TRUE(test::processEventsUntil([&] { return !screen->previewView()->isTransitioning(); }));

  // The first thumbnail puts a pass-through in front of the smoothing, with
  // the same dissolve; the former look stays linked but gets no frames.
  tapItem(screen->controls()->looksPanel()->strip(), 0);
  // Index 0 puts a PassThroughFilter first; the old look stays linked to the smoothing filter but
  // the camera no longer feeds it.
  EXPECT_NE(std::dynamic_pointer_cast<PassThroughFilter>(screen->session().filter()), nullptr);
  EXPECT_TRUE(screen->previewView()->isTransitioning());
  EXPECT_EQ(screen->session().camera()->targets(),
            std::vector<FrameOutput::Target>{screen->session().filter()});
  EXPECT_TRUE(look->hasTarget(screen->session().smoothingFilter().get()));
  feed(test::makeTestPhoto(480, 640));
  // With only pass-through and smoothing active, the same test photo gives exactly the frame taken
  // before any look.
  EXPECT_EQ(screen->previewView()->displayedFrame(), smoothedOnly);
}

// The first tap gives On, so flash starts Off and cycles On, Auto, Off; each state sets the
// matching torch mode on the fake.
TEST_F(CameraScreenTest, FlashCyclesItsThreeStatesAndDrivesTheTorch) {
  open();
  using Flash = CameraSession::Flash;
  const struct {
    Flash flash;
    QCamera::TorchMode torch;
  } taps[] = {{Flash::On, QCamera::TorchOn},
              {Flash::Auto, QCamera::TorchAuto},
              {Flash::Off, QCamera::TorchOff},
              {Flash::On, QCamera::TorchOn}};
  for (const auto &tap : taps) {
    screen->flashBtn()->click();
    EXPECT_EQ(screen->session().flash(), tap.flash);
    EXPECT_EQ(fake->torch, tap.torch);
  }
}

// A 480x640 photo at scale 3 with a 30x20 overlay whose top 10 rows are white.
TEST(CaptureCompositor, StretchesTheOverlayOverThePhotoAtItsOwnSize) {
  QImage pixels(480, 640, QImage::Format_ARGB32_Premultiplied);
  pixels.fill(qRgb(20, 40, 60));
  const Image photo(pixels, 3.0);
  // An overlay of another shape: its top half opaque white, the rest clear.
  QImage overlayPixels(30, 20, QImage::Format_ARGB32_Premultiplied);
  overlayPixels.fill(Qt::transparent);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 30; ++x)
      overlayPixels.setPixel(x, y, qRgb(255, 255, 255));
  // Stretched to the photo, overlay rows 0 to 9 cover photo rows 0 to 319, so (230, 260) is white
  // and (230, 400) keeps the photo colour.
  const Image result = CaptureCompositor::compose(photo, Image(overlayPixels, 3.0));
  EXPECT_EQ(result.sizePx(), QSize(480, 640));
  EXPECT_EQ(result.scale(), 3.0);
  EXPECT_EQ(result.qimage().pixel(230, 260), qRgb(255, 255, 255));
  EXPECT_EQ(result.qimage().pixel(230, 400), qRgb(20, 40, 60));
  // Nothing to lay over: the photo as it came.
  EXPECT_EQ(CaptureCompositor::compose(photo, Image()).qimage(), pixels);
}

// Steps run in order on one screen, each building on the state the previous one left.
TEST_F(CameraScreenTest, ACaptureCarriesExactlyTheOverlayThePreviewShows) {
  open();
  ASSERT_TRUE(stripsFilled());
  const QImage picture = test::makeTestPhoto(480, 640);
  feed(picture);
  // The front camera's frame, mirrored, through the smoothing (no look yet).
  const Image smoothed = screen->session().smoothingFilter()->filterImage(
      Image(picture.mirrored(true, false).convertToFormat(QImage::Format_ARGB32_Premultiplied)));

  const struct {
    const char *step;
    std::function<void()> act;
    QString overlay;
  } steps[] = {
      {"nothing chosen", [] {}, {}},
      {"a frame",
       [&] {
         screen->controls()->frameBtn()->click();
         tapItem(screen->controls()->framesPanel()->strip(), 4);
         ASSERT_TRUE(overlayShows("frame4"));
         screen->controls()->framesPanel()->doneButton()->click();
       },
       "frame4"},
      // Opening the filter panel clears the frame flag; the frame still shows,
      // so the photo still carries it.
      {"the filter panel opened after the frame",
       [&] {
         screen->controls()->filterBtn()->click();
         EXPECT_FALSE(screen->session().isFrame());
       },
       "frame4"},
      {"a sparkle, then none",
       [&] {
         // Done closes the looks panel opened in the previous step before the sparkle panel is
         // opened.
         screen->controls()->looksPanel()->doneButton()->click();
         screen->controls()->sparkleBtn()->click();
         tapItem(screen->controls()->sparklesPanel()->strip(), 6);
         // Choosing "none" right after sparkle 6 leaves no overlay, so the capture must equal the
         // smoothed photo.
         tapItem(screen->controls()->sparklesPanel()->strip(), 0);
       },
       {}},
  };
  for (const auto &step : steps) {
    step.act();
    screen->controls()->captureBtn()->click();
    SaveViewController *save = nullptr;
    ASSERT_TRUE(test::processEventsUntil([&] {
      // The save screen appears asynchronously; the assignment inside the condition keeps the
      // pointer found.
      return (save = dynamic_cast<SaveViewController *>(window->topViewController()));
    })) << step.step;
    // Presented without a slide: it covers the camera at once.
    EXPECT_EQ(save->geometry(), screen->geometry());
    if (step.overlay.isEmpty()) {
      // Without an overlay the capture must match exactly; with one, the mean difference below 1.0
      // allows for small painting differences.
      EXPECT_EQ(save->selectedImg.qimage(), smoothed.qimage()) << step.step;
    } else {
      EXPECT_EQ(save->selectedImg.sizePx(), QSize(480, 640)) << step.step;
      EXPECT_LT(
          test::meanDifference(save->selectedImg.qimage(),
                               photoUnderOverlay(smoothed.qimage(), Assets::image(step.overlay))),
          1.0)
          << step.step;
    }
    EXPECT_TRUE(screen->controls()->captureBtn()->isEnabled());
    // The camera keeps running under the preview-and-save screen.
    EXPECT_TRUE(fake->running);
    // Back asks before an unsaved capture is dropped.
    save->backButton->click();
    AlertView *question = nullptr;
    ASSERT_TRUE(test::processEventsUntil([&] {
      for (AlertView *alert : save->findChildren<AlertView *>())
        if (alert->isVisible())
          question = alert;
      return question != nullptr;
    }));
    // The first button of the question is clicked, and the wait that follows requires that nothing
    // is presented any more, so the next step starts on the camera screen.
    QTest::mouseClick(question->buttons().at(0), Qt::LeftButton);
    ASSERT_TRUE(
        test::processEventsUntil([&] { return screen->presentedViewController() == nullptr; }));
  }
}

// No camera source is installed, so `fake` stays null throughout and this test never uses it.
TEST_F(CameraScreenTest, WithoutACameraEverythingButThePreviewWorks) {
  CameraFilterPipeline::useNoCamera();
  open();
  EXPECT_EQ(screen->session().camera(), nullptr);
  EXPECT_TRUE(screen->previewHint()->isVisible());
  EXPECT_EQ(screen->previewHint()->text(),
            "No camera found — open a photo with Gallery or start with --camera FILE");
  // Only the preview depends on the camera; the edit button stays usable.
  EXPECT_TRUE(screen->controls()->editBtn()->isEnabled());

  // The shutter says why there is no photo.
  screen->controls()->captureBtn()->click();
  EXPECT_FALSE(screen->message().isEmpty());
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  screen->rotateCamera()->click();
  EXPECT_FALSE(screen->message().isEmpty());

  // Panels, strips, overlays, looks and the flash still work.
  ASSERT_TRUE(stripsFilled());
  screen->controls()->frameBtn()->click();
  tapItem(screen->controls()->framesPanel()->strip(), 2);
  EXPECT_TRUE(overlayShows("frame2"));
  screen->controls()->framesPanel()->doneButton()->click();
  screen->controls()->filterBtn()->click();
  tapItem(screen->controls()->looksPanel()->strip(), 3);
  // The cast result is used directly, so the test relies on the chosen look being a
  // FixedLookFilter.
  EXPECT_EQ(std::dynamic_pointer_cast<FixedLookFilter>(screen->session().filter())->lookName(),
            "Parvello3");
  screen->flashBtn()->click();
  EXPECT_EQ(screen->session().flash(), CameraSession::Flash::On);
}

// fail() emits the source's failed signal; the screen shows its text verbatim in the hint and
// refuses to capture.
TEST_F(CameraScreenTest, ACameraThatFailsSaysWhyAndTheShutterExplains) {
  open();
  fake->fail("The camera was unplugged");
  EXPECT_TRUE(screen->previewHint()->isVisible());
  EXPECT_EQ(screen->previewHint()->text(), "The camera was unplugged");
  screen->controls()->captureBtn()->click();
  EXPECT_FALSE(screen->message().isEmpty());
  EXPECT_EQ(screen->presentedViewController(), nullptr);
}
