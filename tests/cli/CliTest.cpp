/*
 * Tests the parvello-cli commands end to end. Each test writes pictures into a fresh temporary
 * folder, runs the real program there through runCli, and checks the exit code, standard error and
 * the files left behind. The exit codes carry meaning: 0 for success, 1 for bad usage, 2 for an
 * input that is missing or unreadable, and 3 for an output that would overwrite an input or cannot
 * be placed. Adjustment results are compared with the same operation run in-process through
 * OperationRegistry, so the CLI and the library must agree pixel for pixel.
 */
#include "pixels/OperationRegistry.h"
#include "services/Assets.h"

#include "CliProcess.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace parvello;

namespace {

using test::CliRun;

// Hashes the whole file. A file that cannot be opened gives an empty array, so two missing files
// compare equal.
QByteArray digest(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class CliTest : public ::testing::Test {
protected:
  // Runs before each test, so every test gets its own folder holding in.png (120 x 160), white.png
  // (60 x 60) and corrupt.png. The ASSERTs stop the test if any of these cannot be written.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    photo = test::makeTestPhoto(120, 160);
    ASSERT_TRUE(photo.save(path("in.png")));
    ASSERT_TRUE(test::filled(60, 60, qRgb(255, 255, 255)).save(path("white.png")));
    QFile corrupt(path("corrupt.png"));
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    // These bytes do not form a loadable picture, so corrupt.png is an input the exit-code-two
    // cases expect to fail on reading.
    corrupt.write("\x89PNG\r\n\x1a\n not really");
  }
  QString path(const QString &name) const { return dir.filePath(name); }
  // The working directory is the temporary folder, so bare names such as in.png in the arguments
  // resolve to the files SetUp wrote.
  CliRun run(const QStringList &args) { return test::runCli(args, dir.path()); }

  QTemporaryDir dir;
  // Kept in memory so tests can compare the CLI's output with what an operation does to the
  // original pixels.
  QImage photo;
};

} // namespace

TEST_F(CliTest, HelpListsEveryCommand) {
  const CliRun help = run({"--help"});
  EXPECT_EQ(help.code, 0);
  // Each command must start a line indented by two spaces and be followed by a space or the line's
  // end. A command therefore counts only when it is listed as a word of its own, so "mask" would
  // not match a line starting "  masking".
  for (const char *command :
       {"list", "run", "look", "adjust", "effect", "mask", "splash", "smooth", "cutout"})
    EXPECT_TRUE(help.out.contains(QRegularExpression(QStringLiteral("^  %1( |$)").arg(command),
                                                     QRegularExpression::MultilineOption)))
        << command;
  EXPECT_EQ(run({"adjust", "--help"}).code, 0);
  EXPECT_TRUE(run({"run", "--help"}).out.contains("OPERATION IN OUT"));
  // With no arguments at all the program fails as bad usage and prints the usage text to standard
  // error.
  const CliRun bare = run({});
  EXPECT_EQ(bare.code, 1);
  EXPECT_TRUE(bare.err.contains("Usage"));
}

TEST_F(CliTest, RejectsBadUsageWithExitCodeOne) {
  struct Case {
    QStringList args;
    const char *message;
  };
  // The messages pin each tool's range: brightness 0 to 0.8, contrast 0.3 to 1, vibrance -1.2 to
  // 1.2. The values nan, inf and -inf are refused as not numbers rather than as out of range.
  const Case cases[] = {
      {{"blur", "in.png", "out.png"}, "unknown command"},
      {{"--frobnicate"}, "unknown option"},
      {{"adjust", "brightness", "0.5", "in.png"}, "takes 4 arguments"},
      {{"adjust", "glow", "0.5", "in.png", "out.png"}, "unknown tool"},
      {{"adjust", "brightness", "abc", "in.png", "out.png"}, "must be a number"},
      {{"adjust", "brightness", "0.9", "in.png", "out.png"}, "from 0 to 0.8"},
      {{"adjust", "contrast", "0.2", "in.png", "out.png"}, "from 0.3 to 1"},
      {{"adjust", "temp", "nan", "in.png", "out.png"}, "must be a number"},
      {{"adjust", "hue", "inf", "in.png", "out.png"}, "must be a number"},
      {{"adjust", "vibrance", "-inf", "in.png", "out.png"}, "must be a number"},
      {{"adjust", "vibrance", "-1.3", "in.png", "out.png"}, "from -1.2 to 1.2"},
      {{"adjust", "hue", "90", "in.png", "out.xyz"}, "picture format"},
      {{"look", "NoSuchLook", "in.png", "out.png"}, "unknown look"},
      {{"effect", "NoSuchEffect", "in.png", "out.png"}, "unknown effect"},
  };
  for (const Case &c : cases) {
    const CliRun r = run(c.args);
    EXPECT_EQ(r.code, 1) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    // Checked after every case, so a case that wrote out.png would also make each later case fail.
    EXPECT_FALSE(QFile::exists(path("out.png")));
  }
}

TEST_F(CliTest, ReportsMissingAndCorruptInputsWithExitCodeTwo) {
  // The last case gives white.png, a plain 60 x 60 picture, as the look file, and it must fail
  // with code 2 like the unreadable inputs.
  for (const QStringList &args : {QStringList{"adjust", "hue", "90", "missing.png", "out.png"},
                                  QStringList{"adjust", "hue", "90", "corrupt.png", "out.png"},
                                  QStringList{"smooth", "corrupt.png", "out.png"},
                                  QStringList{"mask", "in.png", "missing.png", "out.png"},
                                  QStringList{"splash", "corrupt.png", "white.png", "out.png"},
                                  QStringList{"look", "white.png", "in.png", "out.png"}}) {
    const CliRun r = run(args);
    EXPECT_EQ(r.code, 2) << args.join(' ').toStdString() << r.err.toStdString();
    // Every failure message carries the program name as a prefix.
    EXPECT_TRUE(r.err.contains("parvello-cli: ")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.png")));
  }
}

TEST_F(CliTest, NeverOverwritesTheInput) {
  const QByteArray before = digest(path("in.png"));
  // The sub folder exists only so that ./sub/../in.png resolves. The three outputs are the same
  // file, written relatively, absolutely and through a detour, and each must be recognised as the
  // input.
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  for (const QString &out : {QString("in.png"), path("in.png"), QString("./sub/../in.png")}) {
    const CliRun r = run({"adjust", "hue", "90", "in.png", out});
    EXPECT_EQ(r.code, 3) << out.toStdString();
    EXPECT_TRUE(r.err.contains("overwrite")) << r.err.toStdString();
  }
  // Through a symbolic link, and as the mask.
  ASSERT_TRUE(QFile::link(path("in.png"), path("link.png")));
  // link.png points at in.png, so writing to it would change the input.
  EXPECT_EQ(run({"smooth", "in.png", "link.png"}).code, 3);
  // Here white.png is both the mask that is read and the output.
  EXPECT_EQ(run({"mask", "in.png", "white.png", "white.png"}).code, 3);
  // The input's bytes must be unchanged after every refused run.
  EXPECT_EQ(digest(path("in.png")), before);
  // A folder that does not exist cannot take the output.
  EXPECT_EQ(run({"smooth", "in.png", "nowhere/out.png"}).code, 3);
}

TEST_F(CliTest, AdjustmentsRunTheOperationTheirToolStandsFor) {
  struct Case {
    QStringList adjust;
    const char *operation;
    Parameters values;
  };
  // Each tool value must map to exactly these operation parameters. For example, temp 1000 becomes
  // neutral-temperature 7500 and vignette 3 becomes intensity -5 with radius 3. The sharpness
  // radius works out to 840 / 1125, about 0.747 pixels.
  const Case cases[] = {
      {{"brightness", "0.6"}, "color-controls", {{"brightness", 0.6}}},
      {{"contrast", "0.4"}, "color-controls", {{"contrast", 0.4}}},
      {{"saturation", "0.5"}, "color-controls", {{"saturation", 0.5}}},
      {{"hue", "90"}, "hue", {{"degrees", 90}}},
      // 7 pixels of the default phone's 1125-pixel canvas, on a photo 120 wide.
      {{"sharpness", "0.6"}, "unsharp-mask", {{"radius", 7 * 120 / 1125.0}, {"intensity", 0.6}}},
      {{"temp", "1000"}, "temperature-and-tint", {{"neutral-temperature", 7500}}},
      {{"vibrance", "-0.6"}, "vibrance", {{"amount", -0.6}}},
      {{"vignette", "3"}, "vignette", {{"intensity", -5}, {"radius", 3}}},
  };
  for (const Case &c : cases) {
    const CliRun r = run(QStringList{"adjust"} + c.adjust + QStringList{"in.png", "out.png"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QImage written(path("out.png"));
    // The expected picture is the registry operation applied in-process to the same photo. It is
    // converted to the format the saved file loaded as, so only pixel values decide the
    // comparison.
    const QImage expected = OperationRegistry::find(c.operation)
                                ->apply(Image(photo), c.values)
                                .qimage()
                                .convertToFormat(written.format());
    EXPECT_EQ(test::pixelsOnly(written), test::pixelsOnly(expected))
        << c.adjust.join(' ').toStdString();
    // Removed so the next case reads only what its own run wrote.
    QFile::remove(path("out.png"));
  }
}

TEST_F(CliTest, ToolResultsHaveTheExpectedShape) {
  // The photo cut through a mask has the mask's size and keeps transparency.
  QImage mask = test::filled(60, 60, qRgb(0, 0, 0));
  // Paints the left half white (x below 30) and leaves the right half black.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 30; ++x)
      mask.setPixel(x, y, qRgb(255, 255, 255));
  ASSERT_TRUE(mask.save(path("half.png")));
  ASSERT_EQ(run({"mask", "in.png", "half.png", "cut.png"}).code, 0);
  const QImage cut(path("cut.png"));
  EXPECT_EQ(cut.size(), QSize(60, 60));
  // (10, 30) lies in the white half and must stay opaque; (50, 30) lies in the black half and must
  // become fully transparent.
  EXPECT_EQ(qAlpha(cut.pixel(10, 30)), 255);
  EXPECT_EQ(qAlpha(cut.pixel(50, 30)), 0);

  // Splash keeps the photo's 120 x 160 size even though the mask is 60 x 60, and it can write
  // JPEG.
  ASSERT_EQ(run({"splash", "in.png", "white.png", "splash.jpg"}).code, 0);
  EXPECT_EQ(QImage(path("splash.jpg")).size(), photo.size());
  ASSERT_EQ(run({"smooth", "in.png", "smooth.png"}).code, 0);
  EXPECT_EQ(QImage(path("smooth.png")).size(), photo.size());
}

TEST_F(CliTest, LooksAndEffectsFromFiles) {
  // An identity lookup image keeps the photo within one level.
  QImage identity(512, 512, QImage::Format_ARGB32);
  // Builds a 512 x 512 lookup image of 64 x 64 tiles, eight per row. Blue picks the tile, red the
  // column inside it and green the row, so for b = 10 the tile starts at x 128, y 64.
  for (int b = 0; b < 64; ++b)
    for (int g = 0; g < 64; ++g)
      for (int r = 0; r < 64; ++r) {
        // Spreads 0..63 over 0..255, rounding to the nearest level: 0 gives 0, 1 gives 286 / 63 =
        // 4, and 63 gives 16096 / 63 = 255.
        auto level = [](int i) { return (i * 255 + 31) / 63; };
        identity.setPixel(r + 64 * (b % 8), g + 64 * (b / 8), qRgb(level(r), level(g), level(b)));
      }
  ASSERT_TRUE(identity.save(path("identity.png")));
  const CliRun look = run({"look", "identity.png", "in.png", "look.png"});
  ASSERT_EQ(look.code, 0) << look.err.toStdString();
  const QImage looked(path("look.png"));
  // Samples the two opposite corners and one inner point, comparing red and blue within one level
  // each.
  for (QPoint p : {QPoint(0, 0), QPoint(77, 99), QPoint(119, 159)}) {
    EXPECT_NEAR(qRed(looked.pixel(p)), qRed(photo.pixel(p)), 1);
    EXPECT_NEAR(qBlue(looked.pixel(p)), qBlue(photo.pixel(p)), 1);
  }
  // Black artwork screened over the photo leaves it as it was.
  ASSERT_TRUE(test::filled(30, 10, qRgb(0, 0, 0)).save(path("black.png")));
  // The black artwork is 30 x 10, smaller than the photo, and the photo must still come back
  // unchanged pixel for pixel.
  ASSERT_EQ(run({"effect", "black.png", "in.png", "effect.png"}).code, 0);
  EXPECT_EQ(test::pixelsOnly(QImage(path("effect.png"))), test::pixelsOnly(photo));
}
