/*
 * Holds the fixed table from catalogue font names to bundled font files and registers those files
 * with Qt's font database on demand. find scans the table in order and returns a pointer into the
 * constant array, which stays valid for the whole program. load builds an absolute path under the
 * given folder, then, under one process-wide mutex, checks a set of paths already registered,
 * registers a new file and records it. Because the set is keyed by absolute path, several entries
 * sharing one file register it once per folder it is loaded from.
 */
#include "services/FontTable.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMutex>
#include <QSet>
#include <QtDebug>

#include <array>

namespace parvello {

namespace {

// Free stand-ins for the catalogue fonts. Where the original is a commercial
// or personal-use font, the face is the closest freely licensed design in
// spirit; CREDITS lists each file's origin and licence.
constexpr std::array kFaces = {
    FontFace{"Aurelig-Regular", "AlexBrush_400Regular.ttf", "Alex Brush", "Regular"},
    FontFace{"BaliSunriseScript-Regular", "Pacifico_400Regular.ttf", "Pacifico", "Regular"},
    FontFace{"BalooTammudu-Regular", "Baloo2_400Regular.ttf", "Baloo 2", "Regular"},
    FontFace{"bastian-Regular", "Mansalva_400Regular.ttf", "Mansalva", "Regular"},
    FontFace{"BebasNeue-Regular", "BebasNeue-Regular.otf", "Bebas Neue", "Regular"},
    FontFace{"BerkshireSwash-Regular", "BerkshireSwash-Regular.ttf", "Berkshire Swash", "Regular"},
    FontFace{"BillionDreams", "Allison_400Regular.ttf", "Allison", "Regular"},
    FontFace{"BlackJackRegular", "Damion-Regular.ttf", "Damion", "Regular"},
    FontFace{"BlossomHeart-Regular", "IndieFlower_400Regular.ttf", "Indie Flower", "Regular"},
    FontFace{"BowlbyOneSC-Regular", "BowlbyOneSC-Regular.ttf", "Bowlby One SC", "Regular"},
    FontFace{"BreeSerif-Regular", "BreeSerif-Regular.ttf", "Bree Serif", "Regular"},
    FontFace{"browniescake", "Chewy_400Regular.ttf", "Chewy", "Regular"},
    FontFace{"ComicSansMS", "ComicNeue-Regular.otf", "Comic Neue", "Regular"},
    FontFace{"ComicSansMS-Bold", "ComicNeue-Bold.otf", "Comic Neue", "Bold"},
    FontFace{"ComicSansMS-Italic", "ComicNeue-Italic.otf", "Comic Neue", "Italic"},
    FontFace{"ComicSansMS-BoldItalic", "ComicNeue-BoldItalic.otf", "Comic Neue", "Bold Italic"},
    FontFace{"Corbel", "SourceSans3_400Regular.ttf", "Source Sans 3", "Regular"},
    FontFace{"Corbel-Bold", "SourceSans3_700Bold.ttf", "Source Sans 3", "Bold"},
    FontFace{"Corbel-Italic", "SourceSans3_400Regular_Italic.ttf", "Source Sans 3", "Italic"},
    FontFace{"CorbelLight", "SourceSans3_300Light.ttf", "Source Sans 3", "Light"},
    FontFace{"CorbelLight-Italic", "SourceSans3_300Light_Italic.ttf", "Source Sans 3",
             "Light Italic"},
    FontFace{"Corbel-BoldItalic", "SourceSans3_700Bold_Italic.ttf", "Source Sans 3", "Bold Italic"},
    FontFace{"Createland", "BubblegumSans_400Regular.ttf", "Bubblegum Sans", "Regular"},
    FontFace{"FashionFetishSmallCaps", "CormorantSC-Medium.ttf", "Cormorant SC Medium", "Regular"},
    FontFace{"Fiore-Title", "CinzelDecorative_400Regular.ttf", "Cinzel Decorative", "Regular"},
    FontFace{"FlowerForRosalline-Regular", "Allura_400Regular.ttf", "Allura", "Regular"},
    FontFace{"FreestyleScript-Regular", "Kristi.ttf", "Kristi", "Medium"},
    FontFace{"FrenchScriptMT", "GreatVibes_400Regular.ttf", "Great Vibes", "Regular"},
    FontFace{"GoudyStout", "Caprasimo-Regular.ttf", "Caprasimo", "Regular"},
    FontFace{"GreenTeratai-Regular", "DancingScript_400Regular.ttf", "Dancing Script", "Regular"},
    FontFace{"HarlowSolid", "lobster.otf", "Lobster Two", "Bold Italic"},
    FontFace{"Hitterlove-Script", "Hurricane_400Regular.ttf", "Hurricane", "Regular"},
    FontFace{"InkLine-Regular", "LaBelleAurore_400Regular.ttf", "La Belle Aurore", "Regular"},
    FontFace{"KunstlerScript", "MonsieurLaDoulaise-Regular.ttf", "Monsieur La Doulaise", "Regular"},
    FontFace{"Lisalovely-Regular", "Cookie-Regular.ttf", "Cookie", "Regular"},
    FontFace{"Nathan-Regular", "Courgette-Regular.ttf", "Courgette", "Regular"},
    FontFace{"NexaRustScriptL-0", "KaushanScript-Regular.otf", "Kaushan Script", "Regular"},
    FontFace{"Onyx", "InstrumentSerif_400Regular.ttf", "Instrument Serif", "Regular"},
    FontFace{"Pristina-Regular", "MarckScript_400Regular.ttf", "Marck Script", "Regular"},
    FontFace{"QuicksandDash-Regular", "Quicksand-Light.ttf", "Quicksand Light", "Regular"},
    FontFace{"Sacramento-Regular", "Sacramento_400Regular.ttf", "Sacramento", "Regular"},
    FontFace{"SitkaBanner", "Literata_400Regular.ttf", "Literata", "Regular"},
    FontFace{"SitkaBanner-Bold", "Literata_700Bold.ttf", "Literata", "Bold"},
    FontFace{"SitkaBanner-Italic", "Literata_400Regular_Italic.ttf", "Literata", "Italic"},
    FontFace{"SitkaBanner-BoldItalic", "Literata_700Bold_Italic.ttf", "Literata", "Bold Italic"},
    FontFace{"Sofia-Regular", "Satisfy_400Regular.ttf", "Satisfy", "Regular"},
    FontFace{"SouthAustralia-Regular", "HerrVonMuellerhoff-Regular.ttf", "Herr Von Muellerhoff",
             "Regular"},
    FontFace{"SpringateRegular", "GrandHotel-Regular.ttf", "Grand Hotel", "Regular"},
    FontFace{"Sunshine", "GochiHand_400Regular.ttf", "Gochi Hand", "Regular"},
    FontFace{"Symphony-Regular", "PinyonScript-Regular.ttf", "Pinyon Script", "Regular"},
    FontFace{"Tahoma", "tahoma.ttf", "Tahoma", "Regular"},
    FontFace{"Tahoma-Bold", "tahomabd.ttf", "Tahoma", "Bold"},
    FontFace{"TwCenMT-Bold", "Jost_700Bold.ttf", "Jost", "Bold"},
    FontFace{"TwCenMT-BoldItalic", "Jost_700Bold_Italic.ttf", "Jost", "Bold Italic"},
    FontFace{"TwCenMT-CondensedBold", "BarlowCondensed_700Bold.ttf", "Barlow Condensed", "Bold"},
    FontFace{"TwCenMT-CondensedExtraBold", "BarlowCondensed_800ExtraBold.ttf", "Barlow Condensed",
             "ExtraBold"},
    FontFace{"TwCenMT-Condensed", "BarlowCondensed_400Regular.ttf", "Barlow Condensed", "Regular"},
    FontFace{"TwCenMT-Regular", "Jost_400Regular.ttf", "Jost", "Regular"},
    FontFace{"TwCenMT-Italic", "Jost_400Regular_Italic.ttf", "Jost", "Italic"},
    FontFace{"TrashHand", "PermanentMarker_400Regular.ttf", "Permanent Marker", "Regular"},
    FontFace{"TypoFormalShadowedDemo", "BungeeShade-Regular.ttf", "Bungee Shade", "Regular"},
    FontFace{"TypoGraphica", "Megrim_400Regular.ttf", "Megrim", "Medium"},
    FontFace{"VinerHandITC", "Kalam_400Regular.ttf", "Kalam", "Regular"},
    FontFace{"Yellowtail", "Yellowtail-Regular.ttf", "Yellowtail", "Regular"},
    // Menu labels and the text box's starting font.
    FontFace{"Poppins-Medium", "Poppins_500Medium.ttf", "Poppins", "Medium"},
    FontFace{"Helvetica Neue", "texgyreheros-regular.otf", "TeX Gyre Heros", "Regular"},
};

QMutex &loadMutex() {
  // Function-local statics are made on first call, so the mutex and the set exist before any load
  // whatever the order of static initialisation.
  static QMutex mutex;
  return mutex;
}

// Files registered with Qt so far (by absolute path).
QSet<QString> &loadedFiles() {
  static QSet<QString> files;
  return files;
}

} // namespace

std::span<const FontFace> FontTable::all() {
  // The span views the constant array itself, in table order, with one element per entry.
  return kFaces;
}

const FontFace *FontTable::find(const QString &name) {
  // Linear, exact comparison: a name that differs only in case finds nothing, and with duplicate
  // names the first entry wins.
  for (const FontFace &face : kFaces)
    if (name == QLatin1String(face.name))
      return &face;
  // Also the result for an empty name, since no entry has one.
  return nullptr;
}

bool FontTable::load(const FontFace &face, const QString &fontDir) {
  // A relative fontDir resolves against the working directory; the absolute path is the key in
  // loadedFiles.
  const QString file = QDir(fontDir).absoluteFilePath(QString::fromUtf8(face.file));
  // Check, registration and insertion happen under one lock, so two threads loading the same file
  // cannot both register it.
  QMutexLocker lock(&loadMutex());
  if (loadedFiles().contains(file))
    return true;
  // A missing file records nothing, so a later call with another folder can still succeed.
  if (!QFileInfo::exists(file))
    return false;
  // addApplicationFont gives -1 when Qt cannot use the file; nothing is recorded then either.
  const int id = QFontDatabase::addApplicationFont(file);
  if (id < 0)
    return false;
  // A mismatch only warns: the file stays registered, is recorded and true is returned, though
  // asking for face.family will not reach it.
  if (!QFontDatabase::applicationFontFamilies(id).contains(QLatin1String(face.family)))
    qWarning() << "font file" << file << "does not hold the family" << face.family;
  // The font id is not kept, so registered fonts are never removed from the database here.
  loadedFiles().insert(file);
  return true;
}

} // namespace parvello
