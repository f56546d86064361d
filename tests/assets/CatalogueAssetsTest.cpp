/*
 * Checks the bundled assets that the catalogues name: pictures, icons and fonts. imageGroups pairs
 * each catalogue list with the pixel size its images must have at scale 3, and
 * StickersAreCutOutWithTransparentCorners reuses its group at index 1. shareOfColour measures how
 * much of an icon's opaque area is one colour. Font tests compare what Assets returns against
 * FontTable's family and style entries. The last tests check that unknown names give null results
 * and that Assets::setRoot redirects lookups until it is set back.
 */
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "services/FontTable.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace parvello {
namespace {

// Removes every kNone entry, so it is not checked as a picture.
QStringList withoutNone(QStringList names) {
  names.removeAll(Catalogues::kNone);
  return names;
}

QStringList flattened(const QList<QStringList> &lists) {
  QStringList all;
  for (const QStringList &list : lists)
    all += list;
  return all;
}

struct ImageGroup {
  const char *what;
  QStringList names;
  std::optional<QSize> sizePx; // at scale 3; nullopt: any non-empty size
};

const QStringList kFlashImages = {"flash", "auto-flash", "flash-off"};

QList<ImageGroup> imageGroups() {
  const QStringList stickers = flattened(Catalogues::sticker2DArray());
  QStringList emojiStickers;
  // Stickers starting with a, b or g are left out here; GeneratedArt's StickersAreCrispCutOuts
  // checks a1–a6, b1–b6 and g1–g6 by their own size rules.
  for (const QString &name : stickers)
    if (!name.startsWith('a') && !name.startsWith('b') && !name.startsWith('g'))
      emojiStickers << name;
  // Index 1 must stay the emoji stickers group, because StickersAreCutOutWithTransparentCorners
  // reads imageGroups()[1].
  return {
      {"backgrounds", withoutNone(Catalogues::bgArray()), QSize(1125, 1500)},
      {"emoji stickers", emojiStickers, QSize(512, 512)},
      {"tool icons", Catalogues::commonImgArr() + Catalogues::commonImg1Arr(), QSize(90, 90)},
      {"adjustment icons", Catalogues::adjustbtnArr() + Catalogues::adjustbtntoggleArr(),
       QSize(90, 90)},
      {"flash icons", kFlashImages, QSize(90, 90)},
      {"model photos", Catalogues::filterModelArray(), QSize(384, 512)},
  };
}

TEST(CatalogueAssetsTest, EveryNamedImageResolvesAtItsSize) {
  for (const ImageGroup &group : imageGroups()) {
    // An empty group would check nothing, so it fails outright.
    ASSERT_FALSE(group.names.isEmpty()) << group.what;
    for (const QString &name : group.names) {
      SCOPED_TRACE(QStringLiteral("%1: \"%2\"").arg(group.what, name).toStdString());
      const Image picture = Assets::image(name);
      ASSERT_FALSE(picture.isNull());
      // Without a scale argument, each picture is expected at scale 3.
      EXPECT_EQ(picture.scale(), 3.0);
      if (group.sizePx)
        EXPECT_EQ(picture.sizePx(), *group.sizePx);
      else
        EXPECT_FALSE(picture.sizePx().isEmpty());
    }
  }
}

// The share of opaque pixels of a colour, among all clearly opaque pixels.
double shareOfColour(const QImage &image, QRgb colour) {
  int opaque = 0, matching = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // Pixels with alpha below 250 are left out of both counts.
      if (qAlpha(pixel) < 250)
        continue;
      ++opaque;
      // Each channel may differ by up to 2, so 253, 255, 254 still counts as white.
      if (qAbs(qRed(pixel) - qRed(colour)) <= 2 && qAbs(qGreen(pixel) - qGreen(colour)) <= 2 &&
          qAbs(qBlue(pixel) - qBlue(colour)) <= 2)
        ++matching;
    }
  // An image with no clearly opaque pixel gives 0, which fails the share checks instead of
  // dividing by zero.
  return opaque ? double(matching) / opaque : 0.0;
}

TEST(CatalogueAssetsTest, IconsAreWhiteAndSelectedIconsAccent) {
  const QRgb white = qRgb(255, 255, 255), accent = qRgb(242, 32, 108);
  const QStringList normal = Catalogues::commonImgArr() + Catalogues::adjustbtnArr() + kFlashImages;
  const QStringList selected = Catalogues::commonImg1Arr() + Catalogues::adjustbtntoggleArr();
  for (const QString &name : normal) {
    const QImage icon = Assets::image(name).qimage().convertToFormat(QImage::Format_ARGB32);
    // More than 99% of the opaque pixels of every tool, adjustment and flash icon must be white.
    EXPECT_GT(shareOfColour(icon, white), 0.99) << name.toStdString();
  }
  for (const QString &name : selected) {
    const QImage icon = Assets::image(name).qimage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_GT(shareOfColour(icon, accent), 0.99) << name.toStdString();
  }
}

TEST(CatalogueAssetsTest, VectorArtFollowsTheRequestedScale) {
  for (qreal scale : {1.0, 2.0, 3.0}) {
    const Image icon = Assets::image("framesBtn", scale);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.scale(), scale);
    // The point size stays 30 × 30 at every scale, so the pixel size grows with it: 30, 60 and 90
    // pixels.
    EXPECT_EQ(icon.sizePt(), QSizeF(30, 30)) << scale;
  }
}

TEST(CatalogueAssetsTest, BackgroundsAndPhotosAreOpaquePictures) {
  for (const QString &name : withoutNone(Catalogues::bgArray()) + Catalogues::filterModelArray()) {
    const QImage picture = Assets::image(name).qimage();
    ASSERT_FALSE(picture.isNull()) << name.toStdString();
    EXPECT_FALSE(Assets::image(name).hasAlpha()) << name.toStdString();
    // Not a flat fill: the corners and the centre differ.
    const QRgb centre = picture.pixel(picture.width() / 2, picture.height() / 2);
    // Passes if the centre differs from at least one of the two top corners.
    EXPECT_TRUE(centre != picture.pixel(0, 0) || centre != picture.pixel(picture.width() - 1, 0))
        << name.toStdString();
  }
}

TEST(CatalogueAssetsTest, StickersAreCutOutWithTransparentCorners) {
  const QStringList stickers = imageGroups()[1].names;
  for (const QString &name : stickers) {
    const QImage sticker = Assets::image(name).qimage();
    ASSERT_FALSE(sticker.isNull()) << name.toStdString();
    // Both the top-left and bottom-right corners must be fully transparent, while the centre must
    // not be.
    EXPECT_EQ(qAlpha(sticker.pixel(0, 0)), 0) << name.toStdString();
    EXPECT_EQ(qAlpha(sticker.pixel(sticker.width() - 1, sticker.height() - 1)), 0)
        << name.toStdString();
    EXPECT_GT(qAlpha(sticker.pixel(sticker.width() / 2, sticker.height() / 2)), 0)
        << name.toStdString();
  }
}

// Text-tool fonts, the menu font and the text box font.
QStringList allFontNames() {
  QStringList names = Catalogues::fontArr();
  names << Catalogues::kMenuFont << Catalogues::kTextBoxFont;
  return names;
}

TEST(CatalogueAssetsTest, EveryFontNameGivesItsOwnFace) {
  // The family Qt resolves for a default QFont; a name that fell back to it would match this.
  const QString fallbackFamily = QFontInfo(QFont()).family();
  // The exact count makes any font added to or dropped from the catalogue fail here.
  ASSERT_EQ(allFontNames().size(), 66);
  for (const QString &name : allFontNames()) {
    SCOPED_TRACE(name.toStdString());
    const FontFace *face = FontTable::find(name);
    ASSERT_NE(face, nullptr);
    const std::optional<QFont> font = Assets::findFont(name, 24);
    ASSERT_TRUE(font.has_value());
    const QFontInfo info(*font);
    EXPECT_NE(info.family(), fallbackFamily);
    EXPECT_EQ(info.family(), QString::fromUtf8(face->family));
    EXPECT_EQ(info.styleName(), QString::fromUtf8(face->style));
    EXPECT_EQ(info.pixelSize(), 24);
    // font and findFont must give the same QFont whenever findFont succeeds.
    EXPECT_EQ(Assets::font(name, 24), *font);
  }
}

TEST(CatalogueAssetsTest, NamesWithStyleVariantsGiveDistinctFaces) {
  // Bold, italic and light names must not collapse onto the regular face.
  const QList<QStringList> families = {
      {"ComicSansMS", "ComicSansMS-Bold", "ComicSansMS-Italic", "ComicSansMS-BoldItalic"},
      {"Corbel", "Corbel-Bold", "Corbel-Italic", "CorbelLight", "CorbelLight-Italic",
       "Corbel-BoldItalic"},
      {"SitkaBanner", "SitkaBanner-Bold", "SitkaBanner-Italic", "SitkaBanner-BoldItalic"},
      {"Tahoma", "Tahoma-Bold"},
      {"TwCenMT-Regular", "TwCenMT-Bold", "TwCenMT-Italic", "TwCenMT-BoldItalic"},
      {"TwCenMT-Condensed", "TwCenMT-CondensedBold", "TwCenMT-CondensedExtraBold"},
  };
  for (const QStringList &names : families) {
    QSet<QString> widths;
    for (const QString &name : names) {
      const QFont font = Assets::font(name, 40);
      const QRawFont raw = QRawFont::fromFont(font);
      // The advance of a sample word differs between weights and slants.
      widths << QString::number(QFontMetricsF(font).horizontalAdvance("Parvello Wow"), 'f', 2) +
                    raw.styleName();
    }
    EXPECT_EQ(widths.size(), names.size()) << names.join(", ").toStdString();
  }
}

TEST(CatalogueAssetsTest, CentralEuropeanLettersRenderInTheChosenFace) {
  // Faces that npm ships split by character range are merged into one file;
  // these all cover Latin Extended-A.
  const QStringList mergedFaces = {
      "BerkshireSwash-Regular", "BlackJackRegular", "BowlbyOneSC-Regular", "BreeSerif-Regular",
      "FashionFetishSmallCaps", "Nathan-Regular",   "SpringateRegular",    "Symphony-Regular",
      "TypoFormalShadowedDemo", "Yellowtail",       "Helvetica Neue",      "Poppins-Medium"};
  const QString letters = QStringLiteral("ĄąĆćĘęŁłŃńŚśŹźŻżŐőŰűČčĎďĚěŇňŘřŠšŤťŮůŽž");
  for (const QString &name : mergedFaces) {
    const QRawFont raw = QRawFont::fromFont(Assets::font(name, 30));
    ASSERT_TRUE(raw.isValid()) << name.toStdString();
    // The face must be the family FontTable lists, not some other face that happens to cover the
    // letters.
    EXPECT_EQ(raw.familyName(), QString::fromUtf8(FontTable::find(name)->family))
        << name.toStdString();
    for (const QChar letter : letters)
      EXPECT_TRUE(raw.supportsCharacter(letter))
          << name.toStdString() << " lacks " << QString(letter).toStdString();
  }
}

TEST(CatalogueAssetsTest, MissingNamesYieldNothing) {
  for (const char *name : {"no-such-picture", "", "../CMakeCache", "/etc/passwd", ".hidden"}) {
    EXPECT_TRUE(Assets::image(name).isNull()) << name;
    EXPECT_TRUE(Assets::path(name).isEmpty()) << name;
  }
  EXPECT_FALSE(Assets::findFont("NoSuchFont-Regular", 12).has_value());
  // An unknown font still comes back at the requested pixel size.
  EXPECT_EQ(Assets::font("NoSuchFont-Regular", 12).pixelSize(), 12);
}

TEST(CatalogueAssetsTest, RootCanBeRedirectedAndBrokenFilesGiveNothing) {
  const QString original = Assets::root();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage red(6, 4, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(dir.filePath("swatch.png")));
  QFile broken(dir.filePath("broken.jpg"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a picture");
  broken.close();

  Assets::setRoot(dir.path());
  // A 6 × 4 pixel file loaded at scale 2 gives 3 × 2 points.
  EXPECT_EQ(Assets::image("swatch", 2).sizePx(), QSize(6, 4));
  EXPECT_EQ(Assets::image("swatch", 2).sizePt(), QSizeF(3, 2));
  EXPECT_TRUE(Assets::image("broken").isNull());
  // With the root redirected, names from the real asset folder are no longer found.
  EXPECT_TRUE(Assets::image("bg1").isNull());
  // The root is set back so later tests load from the real folder again.
  Assets::setRoot(original);
  EXPECT_FALSE(Assets::image("bg1").isNull());
}

} // namespace
} // namespace parvello
