/*
 * Fixes the contents of the Catalogues string lists that the interface indexes together. Paired
 * lists must have the lengths given. Named edge entries must hold their exact strings. Every
 * effect category, in both images and thumbnails, must start with "none". Each sticker category
 * must have six entries and no "none". Sticker and text tab titles must be padded with spaces. The
 * font list must hold 64 distinct names.
 */
#include "services/Catalogues.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace parvello;

TEST(Catalogues, ParallelListsHaveEqualLengths) {
  // Each row names two lists indexed in step and the length both must have. `what` labels a
  // failure.
  struct Pair {
    const char *what;
    const QStringList &full;
    const QStringList &thumbs;
    int length;
  };
  const Pair pairs[] = {
      {"tool icons", Catalogues::commonImgArr(), Catalogues::commonImg1Arr(), 8},
      {"tool titles", Catalogues::commonTextArr(), Catalogues::commonImgArr(), 8},
      {"frames", Catalogues::frameArray(), Catalogues::frameThumbsArray(), 20},
      {"overlays", Catalogues::overlayArray(), Catalogues::overlayThumbsArray(), 18},
      {"adjust icons", Catalogues::adjustbtnArr(), Catalogues::adjustbtntoggleArr(), 8},
      {"adjust titles", Catalogues::adjustbtnTEXTArr(), Catalogues::adjustbtnArr(), 8},
  };
  for (const auto &pair : pairs) {
    EXPECT_EQ(pair.full.size(), pair.length) << pair.what;
    EXPECT_EQ(pair.thumbs.size(), pair.length) << pair.what;
  }
  // These are ASSERTs because the loop below indexes both nested lists up to the category count. A
  // shorter list would be read out of range.
  ASSERT_EQ(Catalogues::effect2DArray().size(), Catalogues::effectCatArr().size());
  ASSERT_EQ(Catalogues::effect2DThumbs().size(), Catalogues::effectCatArr().size());
  for (int k = 0; k < Catalogues::effectCatArr().size(); ++k)
    EXPECT_EQ(Catalogues::effect2DArray()[k].size(), Catalogues::effect2DThumbs()[k].size()) << k;
  // Each sticker category title has exactly one list of stickers.
  EXPECT_EQ(Catalogues::sticker2DArray().size(), Catalogues::stickCatArr().size());
}

TEST(Catalogues, EdgeEntriesAreExact) {
  EXPECT_EQ(Catalogues::frameArray().first(), "none");
  EXPECT_EQ(Catalogues::frameArray().last(), "frame19");
  EXPECT_EQ(Catalogues::frameThumbsArray().last(), "frameThumbs19");
  // Twenty-one entries are bg1..bg20 plus entry 0, which is not checked here.
  EXPECT_EQ(Catalogues::bgArray().size(), 21);
  EXPECT_EQ(Catalogues::bgArray()[1], "bg1");
  EXPECT_EQ(Catalogues::bgArray().last(), "bg20");
  EXPECT_EQ(Catalogues::overlayThumbsArray().last(), "overlayThumbs17");
  // Thirty-three filters, so the last index is 32.
  EXPECT_EQ(Catalogues::filterArray().size(), 33);
  EXPECT_EQ(Catalogues::filterArray()[32], "Parvello32");
  EXPECT_EQ(Catalogues::filterModelArray(),
            QStringList({"model1", "model2", "model3", "model4", "model5", "model6"}));
  EXPECT_EQ(Catalogues::commonTextArr()[7], "GALLERY");
  EXPECT_EQ(Catalogues::commonImg1Arr()[7], "galleryEdit1");
}

TEST(Catalogues, EffectCategories) {
  const auto &images = Catalogues::effect2DArray();
  const auto &thumbs = Catalogues::effect2DThumbs();
  EXPECT_EQ(Catalogues::effectCatArr()[4], "LIGHTS");
  EXPECT_EQ(images[4], QStringList({"none", "Light1", "Light2", "Light3", "Light4"}));
  EXPECT_EQ(thumbs[4].last(), "LightThumbs4");
  // Category 5 holds "none" followed by Rainbow1 to Rainbow10, eleven entries in all.
  EXPECT_EQ(images[5].size(), 11);
  EXPECT_EQ(images[5].last(), "Rainbow10");
  EXPECT_EQ(thumbs[3].last(), "GridsThumbs5");
  // Slot 0 of every effect category, images and thumbnails alike, is "none".
  for (const auto &list : images)
    EXPECT_EQ(list.first(), "none");
  for (const auto &list : thumbs)
    EXPECT_EQ(list.first(), "none");
}

TEST(Catalogues, StickersAndTabsKeepTheirBlanks) {
  EXPECT_EQ(Catalogues::stickCatArr()[5], " ICONS ");
  EXPECT_EQ(Catalogues::sticker2DArray()[5], QStringList({"c1", "c2", "c3", "c4", "c5", "c6"}));
  EXPECT_EQ(Catalogues::sticker2DArray()[6].first(), "L1");
  for (const auto &list : Catalogues::sticker2DArray()) {
    EXPECT_EQ(list.size(), 6);
    // Unlike effects, sticker lists have no "none" slot.
    EXPECT_FALSE(list.contains("none"));
  }
  for (const QStringList *titles : {&Catalogues::stickCatArr(), &Catalogues::txtCatArr()})
    for (const QString &title : *titles)
      EXPECT_TRUE(title.startsWith(' ') && title.endsWith(' ') && !title.startsWith("  "))
          << title.toStdString();
  EXPECT_EQ(Catalogues::txtCatArr().size(), 6);
}

TEST(Catalogues, TemperatureToolUsesWarmthIcons) {
  EXPECT_EQ(Catalogues::adjustbtnTEXTArr()[5], "TEMP");
  EXPECT_EQ(Catalogues::adjustbtnArr()[5], "warmth");
  // Index 5 is titled TEMP but uses the warmth icon pair.
  EXPECT_EQ(Catalogues::adjustbtntoggleArr()[5], "warmth1");
}

TEST(Catalogues, SixtyFourDistinctFonts) {
  const auto &fonts = Catalogues::fontArr();
  EXPECT_EQ(fonts.size(), 64);
  // Building a QSet removes duplicates, so a size of 64 means no font name repeats.
  EXPECT_EQ(QSet<QString>(fonts.begin(), fonts.end()).size(), 64);
  EXPECT_EQ(fonts.first(), "Aurelig-Regular");
  EXPECT_EQ(fonts[12], "ComicSansMS");
  EXPECT_EQ(fonts.last(), "Yellowtail");
}
