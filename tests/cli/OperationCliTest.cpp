/*
 * Tests parvello-cli's list and run commands against OperationRegistry. list must print every
 * registered operation with its summary and one line per parameter. run must apply any operation
 * with NAME=VALUE parameters and write exactly what the in-process operation produces. Bad
 * parameters exit 1, unreadable images exit 2 and an output equal to the input exits 3, with
 * nothing written and nothing printed on standard output. The short commands such as look and mask
 * must write byte for byte what their run form writes.
 */
#include "pixels/OperationRegistry.h"
#include "services/Assets.h"

#include "CliProcess.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QFile>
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

class OperationCliTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The photo is kept as an Image so operations can be applied to it directly; in.png is its
    // saved copy.
    photo = Image(test::makeTestPhoto(120, 160));
    ASSERT_TRUE(photo.qimage().save(path("in.png")));
    QImage white(60, 60, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(path("white.png")));
  }
  QString path(const QString &name) const { return dir.filePath(name); }
  CliRun run(const QStringList &args) { return test::runCli(args, dir.path()); }

  QTemporaryDir dir;
  Image photo;
};

} // namespace

TEST_F(OperationCliTest, ListPrintsEveryOperationWithItsParameters) {
  const CliRun list = run({"list"});
  ASSERT_EQ(list.code, 0) << list.err.toStdString();
  for (const Operation &op : OperationRegistry::all()) {
    // An operation's block is its name on a line of its own, followed by its summary indented four
    // spaces.
    EXPECT_TRUE(list.out.contains('\n' + op.name + "\n    " + op.summary + '\n'))
        << op.name.toStdString();
    for (const OperationParameter &p : op.parameters) {
      // Lines of different operations may share a parameter name; the
      // summary tells them apart.
      QString line;
      // Takes the last line that starts with four spaces, the parameter name and a space, and that
      // ends with the parameter's summary.
      for (const QString &candidate : list.out.split('\n'))
        if (candidate.startsWith("    " + p.name + ' ') && candidate.endsWith(p.summary))
          line = candidate;
      ASSERT_FALSE(line.isEmpty()) << op.name.toStdString() << " " << p.name.toStdString();
      // Picture parameters show no range or default and are listed as required.
      if (p.type == ParameterValue::Type::Image) {
        EXPECT_TRUE(line.contains(" picture ")) << line.toStdString();
        EXPECT_TRUE(line.contains(" required ")) << line.toStdString();
        continue;
      }
      // Numeric lines must show integer or number, the range text, and either required or the
      // default value.
      EXPECT_TRUE(line.contains(p.whole ? " integer " : " number ")) << line.toStdString();
      EXPECT_TRUE(line.contains(p.rangeText())) << line.toStdString();
      EXPECT_TRUE(line.contains(p.required ? QStringLiteral(" required ")
                                           : QStringLiteral(" default %1 ").arg(p.defaultValue)))
          << line.toStdString();
    }
  }
  // soft-mask is the operation listed without parameters.
  EXPECT_TRUE(list.out.contains("\n    (no parameters)\n")) << "soft-mask";
}

TEST_F(OperationCliTest, RunAppliesAnyOperationWithItsParameters) {
  // Loaded in-process from the same asset the CLI finds by the name Bokeh3.
  const Image effect = Image::fromFile(Assets::path("Bokeh3"));
  ASSERT_FALSE(effect.isNull()) << "the asset folder has the effects";
  struct Case {
    const char *operation;
    QStringList words;
    Parameters values;
  };
  // An image parameter takes an asset name or a file path. 1e0 must parse as 1, and color-controls
  // with no words runs on its defaults.
  const Case cases[] = {
      {"vignette", {"intensity=-1", "radius=0.5"}, {{"intensity", -1}, {"radius", 0.5}}},
      {"gaussian-blur", {"radius=1.5"}, {{"radius", 1.5}}},
      {"color-controls", {}, {}},
      {"skin-smoothing",
       {"distance-normalization-factor=1e0"},
       {{"distance-normalization-factor", 1}}},
      {"effect-blend", {"effect=Bokeh3"}, {{"effect", effect}}},
      {"gray-segment", {"mask=white.png"}, {{"mask", Image::fromFile(path("white.png"))}}},
  };
  for (const Case &c : cases) {
    const CliRun r = run(QStringList{"run", c.operation, "in.png", "out.png"} + c.words);
    ASSERT_EQ(r.code, 0) << c.operation << ": " << r.err.toStdString();
    EXPECT_EQ(
        test::pixelsOnly(QImage(path("out.png"))),
        test::pixelsOnly(OperationRegistry::find(c.operation)->apply(photo, c.values).qimage()))
        << c.operation;
    QFile::remove(path("out.png"));
  }
}

TEST_F(OperationCliTest, RunRejectsBadParametersAndWritesNothing) {
  struct Case {
    QStringList args;
    int code;
    const char *message;
  };
  // Range checks come before images are read. look=white.png with intensity=2 fails with code 1,
  // while look=white.png alone reaches the file and fails with code 2 because it is not 512 x 512.
  const Case cases[] = {
      {{"vignette", "in.png", "out.png", "radius=7"}, 1, "radius must be a number from 0 to 6"},
      {{"vignette", "in.png", "out.png", "radius=-0.1"}, 1, "from 0 to 6, not -0.1"},
      {{"vignette", "in.png", "out.png", "radius=abc"}, 1, "radius must be a number"},
      {{"vignette", "in.png", "out.png", "radius=nan"}, 1, "from 0 to 6"},
      {{"vignette", "in.png", "out.png", "radius=inf"}, 1, "radius must be a number from 0 to 6"},
      {{"vignette", "in.png", "out.png", "intensity=-inf"}, 1, "intensity must be a number"},
      {{"vignette", "in.png", "out.png", "glow=1"}, 1, "no parameter \"glow\""},
      {{"vignette", "in.png", "out.png", "radius"}, 1, "expected NAME=VALUE"},
      {{"vignette", "in.png", "out.png", "=1"}, 1, "expected NAME=VALUE"},
      {{"vignette", "in.png", "out.png", "radius=1", "radius=2"}, 1, "given twice"},
      {{"vignette", "in.png"}, 1, "run takes"},
      {{"sepia", "in.png", "out.png"}, 1, "unknown operation \"sepia\""},
      {{"soft-mask", "in.png", "out.png", "radius=1"}, 1, "takes no parameters"},
      {{"lookup-table", "in.png", "out.png"}, 1, "needs look"},
      {{"lookup-table", "in.png", "out.png", "look=NoSuchLook"}, 1, "unknown look"},
      {{"lookup-table", "in.png", "out.png", "look=white.png", "intensity=2"}, 1, "from 0 to 1"},
      {{"skin-smoothing", "in.png", "out.png", "distance-normalization-factor=8"},
       1,
       "from 0 to 1"},
      {{"cover-fit", "in.png", "out.png", "width=10"}, 1, "needs height"},
      {{"gray-segment", "in.png", "out.png", "mask=3"}, 1, "unknown mask \"3\""},
      {{"lookup-table", "in.png", "out.png", "look=white.png"}, 2, "512 x 512 pixels, not 60 x 60"},
      {{"mask", "in.png", "out.png", "mask=missing.png"}, 2, "missing.png"},
      {{"vignette", "missing.png", "out.png"}, 2, "missing.png"},
      {{"vignette", "in.png", "out.xyz"}, 1, "picture format"},
      {{"vignette", "in.png", "in.png"}, 3, "overwrite"},
  };
  const QByteArray before = digest(path("in.png"));
  for (const Case &c : cases) {
    const CliRun r = run(QStringList{"run"} + c.args);
    EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    // A failed run prints nothing to standard output.
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.png"))) << c.args.join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(path("out.xyz")));
  }
  // in.png must keep its bytes through every case, including the one that names it as the output.
  EXPECT_EQ(digest(path("in.png")), before);
}

TEST_F(OperationCliTest, ShortCommandsWriteWhatTheirRunWrites) {
  // A 40 x 50 black mask with a grey rectangle from x 5 to 29 and y 10 to 39.
  QImage mask(40, 50, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::black);
  for (int y = 10; y < 40; ++y)
    for (int x = 5; x < 30; ++x)
      mask.setPixel(x, y, qRgb(200, 200, 200));
  ASSERT_TRUE(mask.save(path("mask.png")));
  struct Case {
    QStringList alias, run;
  };
  // Pairs each short command with its run form. smooth fixes distance-normalization-factor at 0.5,
  // and adjust vignette 2 becomes intensity -5 with radius 2.
  const Case cases[] = {
      {{"look", "Parvello3", "in.png", "a.png"},
       {"lookup-table", "in.png", "b.png", "look=Parvello3"}},
      {{"effect", "Bokeh3", "in.png", "a.png"},
       {"effect-blend", "in.png", "b.png", "effect=Bokeh3"}},
      {{"mask", "in.png", "mask.png", "a.png"}, {"mask", "in.png", "b.png", "mask=mask.png"}},
      {{"splash", "in.png", "mask.png", "a.png"},
       {"gray-segment", "in.png", "b.png", "mask=mask.png"}},
      {{"smooth", "in.png", "a.png"},
       {"skin-smoothing", "in.png", "b.png", "distance-normalization-factor=0.5"}},
      {{"adjust", "vignette", "2", "in.png", "a.png"},
       {"vignette", "in.png", "b.png", "intensity=-5", "radius=2"}},
  };
  for (const Case &c : cases) {
    const CliRun alias = run(c.alias), full = run(QStringList{"run"} + c.run);
    ASSERT_EQ(alias.code, 0) << alias.err.toStdString();
    ASSERT_EQ(full.code, 0) << full.err.toStdString();
    EXPECT_EQ(digest(path("a.png")), digest(path("b.png"))) << c.alias.join(' ').toStdString();
    // The output must also differ from the input, so a command that only copied its input would
    // fail.
    EXPECT_NE(digest(path("a.png")), digest(path("in.png"))) << c.alias.join(' ').toStdString();
    // Both outputs are removed so the next case compares freshly written files.
    QFile::remove(path("a.png"));
    QFile::remove(path("b.png"));
  }
}
