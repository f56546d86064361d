/*
 * Builds the fixed name lists the editor uses for asset lookups and labels. These cover tab titles
 * and icons, numbered frames, backgrounds, overlays, filters and models, effect and sticker
 * categories, adjustment tools and font names. Each accessor returns a reference to a
 * function-local static built on its first call, so each list is built once and stays valid for
 * the rest of the program. Numbered lists come from numbered(), which turns a prefix and a count
 * into names such as "frame1", optionally preceded by kNone so that index 0 stands for no choice.
 */
#include "services/Catalogues.h"

namespace parvello {

namespace {

// An effect category pairs its display title with the asset prefix and the number of numbered
// entries under it.
struct EffectCategory {
  const char *title;
  const char *prefix;
  int count;
};

// Category title, asset prefix (images; thumbnails add "Thumbs") and size.
constexpr EffectCategory kEffects[] = {
    {"AURORA", "Aurora", 7},   {"BOKEH", "Bokeh", 7},  {"FLORAL", "Floral", 7},
    {"GRIDS", "Grids", 5},     {"LIGHTS", "Light", 4}, {"RAINBOW", "Rainbow", 10},
    {"SPARKLE", "Sparkle", 6},
};

// A sticker category needs only a title and a prefix, because every category has
// kStickersPerCategory entries.
struct StickerCategory {
  const char *title;
  const char *prefix;
};

// The titles keep their surrounding spaces, and the prefixes are single letters whose case is part
// of the name, giving names such as "a1" or "L4".
constexpr StickerCategory kStickers[] = {
    {" GRAFFITI ", "a"},  {" BORDERS ", "b"}, {" EMOJIS ", "e"}, {" GEOMETRIC ", "g"},
    {" HOROSCOPE ", "h"}, {" ICONS ", "c"},   {" LOVE ", "L"},   {" NATURE ", "N"},
    {" RETRO ", "R"},     {" FLOWERS ", "f"}, {" SUMMER ", "s"},
};

// Every sticker category holds six stickers, numbered 1 to 6.
constexpr int kStickersPerCategory = 6;

} // namespace

// numbered("bg", 20, true) gives 21 entries: kNone, then "bg1" to "bg20". Without the leading
// entry, index 0 is "bg1". A count of zero gives only kNone, or an empty list.
QStringList Catalogues::numbered(const QString &prefix, int last, bool leadingNone) {
  QStringList list;
  list.reserve(last + 1);
  if (leadingNone)
    list << kNone;
  for (int i = 1; i <= last; ++i)
    list << prefix + QString::number(i);
  return list;
}

// The eight tab titles line up by index with the eight icons of commonImgArr and commonImg1Arr.
const QStringList &Catalogues::commonTextArr() {
  static const QStringList list{"FRAMES", "EFFECTS", "FILTERS", "TOOLS",
                                "BG",     "TEXT",    "STICKER", "GALLERY"};
  return list;
}

const QStringList &Catalogues::commonImgArr() {
  static const QStringList list{"framesBtn", "effectIcon", "filters", "adjust",
                                "bgIcon",    "text",       "sticker", "galleryEdit"};
  return list;
}

// Each name here is the commonImgArr name at the same index with "1" appended.
const QStringList &Catalogues::commonImg1Arr() {
  static const QStringList list{"framesBtn1", "effectIcon1", "filters1", "adjust1",
                                "bgIcon1",    "text1",       "sticker1", "galleryEdit1"};
  return list;
}

const QStringList &Catalogues::frameArray() {
  // Twenty frames after kNone make 21 entries, matching frameThumbsArray index for index.
  static const QStringList list = numbered("frame", 19, true);
  return list;
}

const QStringList &Catalogues::frameThumbsArray() {
  static const QStringList list = numbered("frameThumbs", 19, true);
  return list;
}

const QStringList &Catalogues::bgArray() {
  // Twenty backgrounds after kNone, so bg7 sits at index 7.
  static const QStringList list = numbered("bg", 20, true);
  return list;
}

const QStringList &Catalogues::overlayArray() {
  // Seventeen overlays after kNone make 18 entries, parallel to overlayThumbsArray.
  static const QStringList list = numbered("overlay", 17, true);
  return list;
}

const QStringList &Catalogues::overlayThumbsArray() {
  static const QStringList list = numbered("overlayThumbs", 17, true);
  return list;
}

const QStringList &Catalogues::filterArray() {
  // Thirty-two filters after kNone make 33 entries, "Parvello1" to "Parvello32".
  static const QStringList list = numbered("Parvello", 32, true);
  return list;
}

const QStringList &Catalogues::filterModelArray() {
  // Models have no leading kNone, so index 0 is "model1" and the list holds exactly six names.
  static const QStringList list = numbered("model", 6, false);
  return list;
}

const QStringList &Catalogues::effectCatArr() {
  // The titles follow kEffects order, so effectCatArr()[i] names effect2DArray()[i] and
  // effect2DThumbs()[i].
  static const QStringList list = [] {
    QStringList titles;
    for (const auto &category : kEffects)
      titles << QString::fromLatin1(category.title);
    return titles;
  }();
  return list;
}

const QList<QStringList> &Catalogues::effect2DArray() {
  // Each category becomes kNone plus its numbered names. RAINBOW gives 11 entries, "Rainbow1" to
  // "Rainbow10", and LIGHTS gives "Light1" to "Light4".
  static const QList<QStringList> lists = [] {
    QList<QStringList> all;
    for (const auto &category : kEffects)
      all << numbered(QString::fromLatin1(category.prefix), category.count, true);
    return all;
  }();
  return lists;
}

const QList<QStringList> &Catalogues::effect2DThumbs() {
  static const QList<QStringList> lists = [] {
    QList<QStringList> all;
    // The thumbnails insert "Thumbs" before the number, such as "AuroraThumbs3", and keep the same
    // indices as effect2DArray.
    for (const auto &category : kEffects)
      all << numbered(QString::fromLatin1(category.prefix) + "Thumbs", category.count, true);
    return all;
  }();
  return lists;
}

const QStringList &Catalogues::stickCatArr() {
  // The sticker titles keep their padding spaces and follow kStickers order, so they index
  // sticker2DArray.
  static const QStringList list = [] {
    QStringList titles;
    for (const auto &category : kStickers)
      titles << QString::fromLatin1(category.title);
    return titles;
  }();
  return list;
}

const QList<QStringList> &Catalogues::sticker2DArray() {
  static const QList<QStringList> lists = [] {
    QList<QStringList> all;
    // Sticker lists have no leading kNone. All 11 categories give six names each, such as "a1" to
    // "a6" for GRAFFITI.
    for (const auto &category : kStickers)
      all << numbered(QString::fromLatin1(category.prefix), kStickersPerCategory, false);
    return all;
  }();
  return lists;
}

const QStringList &Catalogues::adjustbtnArr() {
  // The eight tool names line up by index with adjustbtntoggleArr and adjustbtnTEXTArr.
  static const QStringList list{"brightness", "contrast", "saturation", "hue",
                                "sharpness",  "warmth",   "vibrance",   "vignette"};
  return list;
}

const QStringList &Catalogues::adjustbtntoggleArr() {
  // Each entry is the tool name with "1" appended, such as "brightness1". It is built from
  // adjustbtnArr on first use.
  static const QStringList list = [] {
    QStringList selected;
    for (const QString &icon : adjustbtnArr())
      selected << icon + "1";
    return selected;
  }();
  return list;
}

const QStringList &Catalogues::adjustbtnTEXTArr() {
  // The labels follow the tools' order, except that "warmth" at index 5 is labelled "TEMP".
  static const QStringList list{"BRIGHTNESS", "CONTRAST", "SATURATION", "HUE",
                                "SHARPNESS",  "TEMP",     "VIBRANCE",   "VIGNETTE"};
  return list;
}

const QStringList &Catalogues::txtCatArr() {
  // The text panel's tab titles, padded with spaces in the same way as the sticker titles.
  static const QStringList list{" TEXT ", " STROKE ", " SHADOW ", " BG ", " ALIGN ", " SPACING "};
  return list;
}

const QStringList &Catalogues::fontArr() {
  // There are 64 names, kept in display order. If one is passed to Assets::font and the font
  // catalogue does not know it, the default font at that size comes back instead.
  static const QStringList list{"Aurelig-Regular",
                                "BaliSunriseScript-Regular",
                                "BalooTammudu-Regular",
                                "bastian-Regular",
                                "BebasNeue-Regular",
                                "BerkshireSwash-Regular",
                                "BillionDreams",
                                "BlackJackRegular",
                                "BlossomHeart-Regular",
                                "BowlbyOneSC-Regular",
                                "BreeSerif-Regular",
                                "browniescake",
                                "ComicSansMS",
                                "ComicSansMS-Bold",
                                "ComicSansMS-Italic",
                                "ComicSansMS-BoldItalic",
                                "Corbel",
                                "Corbel-Bold",
                                "Corbel-Italic",
                                "CorbelLight",
                                "CorbelLight-Italic",
                                "Corbel-BoldItalic",
                                "Createland",
                                "FashionFetishSmallCaps",
                                "Fiore-Title",
                                "FlowerForRosalline-Regular",
                                "FreestyleScript-Regular",
                                "FrenchScriptMT",
                                "GoudyStout",
                                "GreenTeratai-Regular",
                                "HarlowSolid",
                                "Hitterlove-Script",
                                "InkLine-Regular",
                                "KunstlerScript",
                                "Lisalovely-Regular",
                                "Nathan-Regular",
                                "NexaRustScriptL-0",
                                "Onyx",
                                "Pristina-Regular",
                                "QuicksandDash-Regular",
                                "Sacramento-Regular",
                                "SitkaBanner",
                                "SitkaBanner-Bold",
                                "SitkaBanner-Italic",
                                "SitkaBanner-BoldItalic",
                                "Sofia-Regular",
                                "SouthAustralia-Regular",
                                "SpringateRegular",
                                "Sunshine",
                                "Symphony-Regular",
                                "Tahoma",
                                "Tahoma-Bold",
                                "TwCenMT-Bold",
                                "TwCenMT-BoldItalic",
                                "TwCenMT-CondensedBold",
                                "TwCenMT-CondensedExtraBold",
                                "TwCenMT-Condensed",
                                "TwCenMT-Regular",
                                "TwCenMT-Italic",
                                "TrashHand",
                                "TypoFormalShadowedDemo",
                                "TypoGraphica",
                                "VinerHandITC",
                                "Yellowtail"};
  return list;
}

} // namespace parvello
