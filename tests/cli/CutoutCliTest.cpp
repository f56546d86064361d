/*
 * Runs parvello-cli cutout on a 256 x 256 astronaut fixture and checks that the person is cut onto
 * transparency, or laid over a background picture, at the photo's own size. Failures map to exit
 * codes: 1 for usage, 2 for an unreadable input or a missing model, 3 for an output that would
 * overwrite an input, and 4 when no person is found. None of these failures may leave an output
 * file behind.
 */
#include "CliProcess.h"
#include "TestSupport.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace parvello;

namespace {

using test::CliRun;

class CutoutCliTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Copied into the temporary folder so that relative names in the arguments find it.
    ASSERT_TRUE(QFile::copy(test::fixturePath("astronaut.jpg"), path("astronaut.jpg")));
  }
  QString path(const QString &name) const { return dir.filePath(name); }

  // A failed ASSERT here returns only from this helper, not from the calling test.
  void write(const QString &name, const QByteArray &bytes) {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  CliRun cutout(const QStringList &args) {
    return test::runCli(QStringList{"cutout"} + args, dir.path());
  }

  QTemporaryDir dir;
};

} // namespace

TEST_F(CutoutCliTest, CutsThePersonOutOnTransparencyAtThePhotosSize) {
  const CliRun run = cutout({"astronaut.jpg", "person.png"});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  const QImage out(path("person.png"));
  ASSERT_EQ(out.size(), QSize(256, 256)); // the photo's own size
  // The face and chest must be fully opaque and both top corners fully transparent.
  EXPECT_EQ(qAlpha(out.pixel(112, 60)), 255) << "face";
  EXPECT_EQ(qAlpha(out.pixel(110, 150)), 255) << "chest";
  EXPECT_EQ(qAlpha(out.pixel(3, 3)), 0) << "top-left corner";
  EXPECT_EQ(qAlpha(out.pixel(252, 3)), 0) << "top-right corner";
}

TEST_F(CutoutCliTest, LaysThePersonOverABackground) {
  QImage green(300, 200, QImage::Format_RGB32);
  green.fill(qRgb(0, 200, 0));
  ASSERT_TRUE(green.save(path("green.png")));
  const CliRun run = cutout({"--background", "green.png", "astronaut.jpg", "over.jpg"});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  const QImage out(path("over.jpg"));
  ASSERT_EQ(out.size(), QSize(256, 256)); // the photo's own size
  // As the editor's Change BG lays it: the 3 : 2 background fitted into the
  // square (rows 43 to 213), the person shrunk to 80 % about the middle.
  const QColor band = out.pixelColor(5, 60), above = out.pixelColor(5, 5);
  // (5, 60) lies inside the fitted green band, and (5, 5) lies above it.
  EXPECT_LT(band.red(), 30);
  EXPECT_GT(band.green(), 170);
  EXPECT_LT(above.green(), 100) << "nothing fitted above the background";
  // The face at (112, 60) of the cut-out lands at 128 + 0.8 (112 - 128), 128 + 0.8 (60 - 128).
  const QColor face = out.pixelColor(115, 74);
  EXPECT_GT(face.red(), 150) << "skin, not the background";
}

TEST_F(CutoutCliTest, FeaturelessPictureSaysNoPersonAndWritesNothing) {
  QImage grey(400, 300, QImage::Format_RGB32);
  grey.fill(qRgb(128, 128, 128));
  ASSERT_TRUE(grey.save(path("grey.png")));
  const CliRun run = cutout({"grey.png", "empty.png"});
  EXPECT_EQ(run.code, 4) << run.err.toStdString();
  // The message quotes the input name as it was given.
  EXPECT_TRUE(run.err.contains("no person found in \"grey.png\"")) << run.err.toStdString();
  EXPECT_FALSE(QFile::exists(path("empty.png")));
}

TEST_F(CutoutCliTest, BadInputsFailClearlyAndWriteNothing) {
  write("notes.jpg", "these are words, not a picture\n");
  write("empty.jpg", "");
  // A header that declares zero width and zero height.
  write("zero.pgm", "P5\n0 0\n255\n");
  write("huge.pgm", "P5\n200000 200000\n255\n"); // 40 gigapixels, header only
  // A 1 x 20000 strip loads as a picture but holds no person, so it gives code 4 rather than 2.
  QImage strip(1, 20000, QImage::Format_RGB32);
  strip.fill(Qt::gray);
  ASSERT_TRUE(strip.save(path("strip.png")));
  QTemporaryDir noAssets;

  struct Case {
    QStringList args;
    int code;
    QString message;
  };
  // The last case fails with code 3 even though its background empty.jpg is unreadable, so the
  // overwrite check must come before the background is loaded.
  const Case cases[] = {
      {{"missing.jpg", "out.png"}, 2, "does not exist"},
      {{"notes.jpg", "out.png"}, 2, "notes.jpg"},
      {{"empty.jpg", "out.png"}, 2, "empty.jpg"},
      {{"zero.pgm", "out.png"}, 2, "zero.pgm"},
      {{"huge.pgm", "out.png"}, 2, "huge.pgm"},
      {{"strip.png", "out.png"}, 4, "no person found"},
      {{"astronaut.jpg"}, 1, "an input and an output"},
      {{"astronaut.jpg", "out.jpg"}, 1, ".png"},
      {{"astronaut.jpg", "out.png", "--device", "375x667@2"}, 1, "unknown option"},
      {{"astronaut.jpg", "out.png", "--background"}, 1, "needs a value"},
      {{"astronaut.jpg", "out.png", "--blur"}, 1, "unknown option"},
      {{"astronaut.jpg", "out.png", "--background", "nosuchbackground"}, 1, "nosuchbackground"},
      {{"astronaut.jpg", "out.png", "--background", "missing.png"}, 2, "does not exist"},
      {{"astronaut.jpg", "astronaut.jpg", "--background", "empty.jpg"}, 3, "overwrite"},
  };
  for (const Case &c : cases) {
    const CliRun run = cutout(c.args);
    EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString() << ": " << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.png"))) << c.args.join(' ').toStdString();
  }

  // Without the model there is no mask, which is an error, not an empty cut-out.
  const CliRun withoutModel =
      test::runCli({"--assets", noAssets.path(), "cutout", "astronaut.jpg", "out.png"}, dir.path());
  // The run points --assets, a global option placed before the command, at an empty folder, so the
  // model file is missing and the message must name it.
  EXPECT_EQ(withoutModel.code, 2);
  EXPECT_TRUE(withoutModel.err.contains("Deeplab.onnx")) << withoutModel.err.toStdString();
  EXPECT_FALSE(QFile::exists(path("out.png")));
}
