// `parvello-cli edit`: the editor's tools on a photo from the command line.
#include "CliProcess.h"
#include "TestSupport.h"

#include "camera/PortraitCrop.h"
#include "cli/EditSession.h"
#include "editor/FiltersTool.h"
#include "pixels/Image.h"
#include "uikit/CropBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using namespace parvello;

namespace {

using test::CliRun;

class EditCliTest : public ::testing::Test {
protected:
  // The photo is 800 x 600, filled red, with a 100-pixel blue strip on each side. Its centred 3 :
  // 4 part is 450 x 600 starting at x 175, so it holds no blue.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // A landscape photo: the editor gets its centred 3 : 4 part.
    QImage photo = test::makeTestPhoto(800, 600);
    photo.fill(QColor(200, 60, 40));
    for (int x = 0; x < 100; ++x) // side strips the crop drops
      for (int y = 0; y < 600; ++y)
        photo.setPixelColor(x, y, Qt::blue), photo.setPixelColor(799 - x, y, Qt::blue);
    ASSERT_TRUE(photo.save(path("photo.png")));
  }
  QString path(const QString &name) const { return dir.filePath(name); }
  CliRun edit(const QStringList &args) {
    return test::runCli(QStringList{"edit"} + args, dir.path());
  }

  QTemporaryDir dir;
};

} // namespace

TEST_F(EditCliTest, WritesTheCroppedPhotoAtTheDevicesScale) {
  struct Case {
    QStringList device;
    QSize size;
  };
  // Without --device the canvas is 1125 x 1500. The device 375x667@2 gives 375 x 2 = 750 wide and,
  // at 3 : 4, 1000 high.
  const Case cases[] = {{{}, QSize(1125, 1500)}, {{"--device", "375x667@2"}, QSize(750, 1000)}};
  for (const Case &c : cases) {
    const CliRun run = edit(QStringList{"photo.png", "plain.png"} + c.device);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage out = Image::fromFile(path("plain.png")).qimage();
    // The size must match the device. The sample points near the top left and the middle of the
    // right edge would show blue if the strips had survived the crop.
    ASSERT_EQ(out.size(), c.size);
    // The side strips were cropped away: the photo's red fills the canvas.
    for (QPoint p : {QPoint(2, 2), QPoint(c.size.width() - 3, c.size.height() / 2)})
      EXPECT_EQ(out.pixelColor(p), QColor(200, 60, 40)) << p.x() << ", " << p.y();
  }
}

// Three crop paths must cut the same rect: the edit command's crop, the cropper's first 3 : 4 box,
// and the camera's crop. (403 - 401) / 2 gives the one-row offset.
TEST(EditCrop, ThePhotoIsCutLikeTheCameraFrameAndTheCroppersFirstBox) {
  // 301 x 403: the largest 3 : 4 part is 301 x 401.33 rows, so 301 x 401 one
  // row down; small enough that the camera does not reduce it.
  const QImage picture = test::makeTestPhoto(301, 403);
  const QImage expected = picture.copy(0, 1, 301, 401);
  EXPECT_EQ(EditSession::portraitCrop(Image(picture, 1.0)).qimage(), expected);
  EXPECT_EQ(CropBox(picture.size(), {3, 4}).rect(), QRect(0, 1, 301, 401));
  // PortraitCrop returns premultiplied ARGB, so the expectation is converted before comparing.
  EXPECT_EQ(PortraitCrop::apply(picture, false).qimage(),
            expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(EditCliTest, RunsTheToolsInOrderLikeTheEditor) {
  const CliRun run =
      edit({"photo.png", "looked.png", "--look", "Parvello5", "--adjust", "brightness=0.6"});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  const QImage out = Image::fromFile(path("looked.png")).qimage();
  ASSERT_EQ(out.size(), QSize(1125, 1500));
  // The look first, then the brightness on top of it: 0.6 added in linear
  // light to the looked colour.
  QImage red(1, 1, QImage::Format_ARGB32_Premultiplied);
  // A single red pixel run through the same look gives the expected colour without any cropping or
  // scaling.
  red.fill(QColor(200, 60, 40));
  const Image looked = FiltersTool::renderLook(Image(red), QStringLiteral("Parvello5"));
  ASSERT_FALSE(looked.isNull());
  const QColor expected = test::addedInLinearLight(looked.qimage().pixelColor(0, 0), 0.6);
  // (500, 700) lies inside the red area of the cropped photo on the 1125 x 1500 canvas, and each
  // channel may differ by 2 levels.
  const QColor got = out.pixelColor(500, 700);
  EXPECT_NEAR(got.red(), expected.red(), 2);
  EXPECT_NEAR(got.green(), expected.green(), 2);
  EXPECT_NEAR(got.blue(), expected.blue(), 2);
  // Guards against a run in which neither step changed the colour.
  EXPECT_NE(got, QColor(200, 60, 40));

  // The background at 80 % around the photo.
  const CliRun withBackground = edit({"photo.png", "bg.png", "--background", "none"});
  ASSERT_EQ(withBackground.code, 0) << withBackground.err.toStdString();
  const QImage bg = Image::fromFile(path("bg.png")).qimage();
  // (5, 5) lies in the margin around the shrunk photo; (562, 750) is the canvas centre and must
  // still show the photo's red.
  EXPECT_EQ(bg.pixelColor(5, 5).alpha(), 0) << "no background picture: transparent margin";
  EXPECT_EQ(bg.pixelColor(562, 750), QColor(200, 60, 40));
}

TEST_F(EditCliTest, APhotoWithoutAPersonIsKeptUnderCutout) {
  const CliRun run = edit({"photo.png", "cut.png", "--cutout"});
  // Finding no person is only a warning here: exit 0, a message on standard error, and the photo
  // written unchanged.
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("no person found")) << run.err.toStdString();
  const QImage out = Image::fromFile(path("cut.png")).qimage();
  ASSERT_EQ(out.size(), QSize(1125, 1500));
  EXPECT_EQ(out.pixelColor(562, 750), QColor(200, 60, 40)) << "the photo stays";
}

TEST_F(EditCliTest, BadRequestsFailClearlyAndWriteNothing) {
  QFile notes(path("notes.jpg"));
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.write("words, not a picture\n");
  // Closed so the bytes are on disk before the CLI reads them.
  notes.close();
  struct Case {
    QStringList args;
    int code;
    QString message;
  };
  // Code 1 covers bad options, unknown names and out-of-range values, and the range messages name
  // the tool and its value. Code 2 covers unreadable or uncroppable inputs, and code 3 an output
  // that is the input.
  const Case cases[] = {
      {{"missing.jpg", "out.png"}, 2, "does not exist"},
      {{"notes.jpg", "out.png"}, 2, "notes.jpg"},
      {{"photo.png"}, 1, "an input and an output"},
      {{"photo.png", "out.png", "--look", "Parvello99"}, 1, "unknown look \"Parvello99\""},
      {{"photo.png", "out.png", "--effect", "Bokeh99"}, 1, "unknown effect"},
      {{"photo.png", "out.png", "--frame", "nosuchframe"}, 1, "unknown frame"},
      {{"photo.png", "out.png", "--frame-opacity", "1.5"}, 1, "outside"},
      {{"photo.png", "out.png", "--background", "bg99"}, 1, "unknown background"},
      {{"photo.png", "out.png", "--adjust", "brightness=0.9"}, 1, "brightness 0.9 is outside"},
      {{"photo.png", "out.png", "--adjust", "temp=-1"}, 1, "outside"},
      {{"photo.png", "out.png", "--adjust", "blur=1"}, 1, "unknown adjustment"},
      {{"photo.png", "out.png", "--adjust", "brightness"}, 1, "TOOL=VALUE"},
      {{"photo.png", "out.png", "--device", "huge"}, 1, "bad device"},
      {{"photo.png", "out.png", "--sepia"}, 1, "unknown option"},
      {{"photo.png", "photo.png"}, 3, "overwrite"},
      {{"dot.png", "out.png"}, 2, "This photo is too small or too narrow to crop"},
      {{"wide.png", "out.png"}, 2, "This photo is too small or too narrow to crop"},
      {{"thread.png", "out.png"}, 2, "This photo is too small or too narrow to crop"},
  };
  // What the app's cropper refuses: one pixel, too low for 3 : 4, one
  // pixel wide.
  for (const auto &[name, size] :
       {std::pair{"dot.png", QSize(1, 1)}, std::pair{"wide.png", QSize(3, 2)},
        std::pair{"thread.png", QSize(1, 100000)}})
    ASSERT_TRUE(test::makeTestPhoto(size.width(), size.height()).save(path(name)));
  // The dot, wide and thread files are written just above. wide.png is 3 x 2, too low for 3 : 4,
  // which needs 4 rows for 3 columns.
  for (const Case &c : cases) {
    const CliRun run = edit(c.args);
    EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString() << ": " << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    // No case may leave an output file.
    EXPECT_FALSE(QFile::exists(path("out.png"))) << c.args.join(' ').toStdString();
  }
}

TEST_F(EditCliTest, TakesTheSmallestPhotoTheCropperTakes) {
  // 3 x 4 is exactly 3 : 4, so nothing is cut off and the edit must succeed.
  ASSERT_TRUE(test::makeTestPhoto(3, 4).save(path("tiny.png")));
  const CliRun run = edit({"tiny.png", "out.png"});
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_TRUE(QFile::exists(path("out.png")));
}

TEST_F(EditCliTest, WritesThePhotosOwnSizeUnlessAskedForTheScreens) {
  // 1800 x 2400: six pixels per point on the default phone's canvas.
  QImage photo = test::makeTestPhoto(1800, 2400);
  // At 3 : 4 the crop keeps the whole photo, so the default output keeps its own 1800 x 2400 size.
  ASSERT_TRUE(photo.save(path("large.png")));
  struct Case {
    QStringList options;
    QSize size;
  };
  // "screen" scales to the device canvas: 1125 x 1500 by default, or 750 x 1000 for 375x667@2.
  // "full" and no option keep the photo's size.
  const Case cases[] = {{{}, QSize(1800, 2400)},
                        {{"--size", "full"}, QSize(1800, 2400)},
                        {{"--size", "screen"}, QSize(1125, 1500)},
                        {{"--size", "screen", "--device", "375x667@2"}, QSize(750, 1000)}};
  for (const Case &c : cases) {
    const CliRun run = edit(QStringList{"large.png", "out.png"} + c.options);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage out = Image::fromFile(path("out.png")).qimage();
    EXPECT_EQ(out.size(), c.size) << c.options.join(' ').toStdString();
    // The photo's own pixels where nothing lies over them.
    if (c.size == photo.size()) {
      EXPECT_EQ(out.pixelColor(900, 1300), photo.pixelColor(900, 1300));
    }
    // Removed so that each case checks a file its own run wrote.
    QFile::remove(path("out.png"));
  }
  const CliRun bad = edit({"large.png", "out.png", "--size", "huge"});
  EXPECT_EQ(bad.code, 1);
  EXPECT_TRUE(bad.err.contains("bad size")) << bad.err.toStdString();
}

TEST_F(EditCliTest, NumbersThatAreNotFiniteAreRefusedAndNothingIsWritten) {
  struct Case {
    QStringList options;
    QString names; // the parameter the message names
  };
  // Eight tools with nan, then five spellings for each of two options, plus one combined case: 19
  // cases in all.
  std::vector<Case> cases;
  for (const char *tool :
       {"brightness", "contrast", "saturation", "hue", "sharpness", "temp", "vibrance", "vignette"})
    cases.push_back({{"--adjust", QStringLiteral("%1=nan").arg(tool)}, tool});
  // 1e999 overflows a double to infinity, so it must be refused like inf.
  for (const char *text : {"nan", "NaN", "inf", "-inf", "1e999"}) {
    cases.push_back({{"--frame-opacity", text}, "--frame-opacity"});
    cases.push_back({{"--adjust", QStringLiteral("vignette=%1").arg(text)}, "vignette"});
  }
  // Also after steps that would run and with a frame named.
  cases.push_back(
      {{"--look", "Parvello5", "--frame", "frame3", "--frame-opacity", "nan"}, "--frame-opacity"});
  // The last case names a look and a frame that exist, and it must still fail with code 1 and
  // write nothing.
  for (const Case &c : cases) {
    const CliRun run = edit(QStringList{"photo.png", "out.png"} + c.options);
    EXPECT_EQ(run.code, 1) << c.options.join(' ').toStdString() << ": " << run.err.toStdString();
    // The message must name the option or tool and say that the value is not finite.
    EXPECT_TRUE(run.err.contains(c.names) && run.err.contains("finite")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.png"))) << c.options.join(' ').toStdString();
  }
}

TEST_F(EditCliTest, AMissingOrUnreadableAssetIsRefusedBeforeAnythingRuns) {
  // An asset folder with a damaged look and a first background but no
  // person segmentation network.
  const QString assets = path("assets");
  // The folder holds a damaged Parvello7.png and a bg1.png but no segmentation network.
  ASSERT_TRUE(QDir().mkpath(assets));
  QFile damaged(assets + "/Parvello7.png");
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("not a picture");
  damaged.close();
  ASSERT_TRUE(test::makeTestPhoto(90, 120).save(assets + "/bg1.png"));
  struct Case {
    QString assets;
    QStringList options;
    int code;
    QString message;
  };
  // With /nonexistent every named asset is missing, giving code 1. --cutout needs the background
  // bg1, so bg1 is reported even when an adjustment comes first. In the prepared folder, a damaged
  // look gives code 1 and the missing model gives code 2.
  const Case cases[] = {
      {"/nonexistent", {"--look", "Parvello7"}, 1, "look \"Parvello7\" is missing"},
      {"/nonexistent", {"--frame", "frame3"}, 1, "frame \"frame3\" is missing"},
      {"/nonexistent", {"--effect", "Bokeh3"}, 1, "effect \"Bokeh3\" is missing"},
      {"/nonexistent", {"--background", "bg2"}, 1, "background \"bg2\" is missing"},
      {"/nonexistent", {"--adjust", "hue=90", "--cutout"}, 1, "background \"bg1\" is missing"},
      {assets, {"--look", "Parvello7"}, 1, "cannot be read"},
      {assets, {"--cutout"}, 2, "segmentation model"},
  };
  for (const Case &c : cases) {
    // --assets is a global option and comes before the edit command.
    const CliRun run = test::runCli(
        QStringList{"--assets", c.assets, "edit", "photo.png", "out.png"} + c.options, dir.path());
    EXPECT_EQ(run.code, c.code) << c.options.join(' ').toStdString() << ": "
                                << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.png"))) << c.options.join(' ').toStdString();
  }
}
