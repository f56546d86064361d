// parvello-assets: a contact sheet of every catalogue, for reviewing the artwork
// and fonts at a glance.
//
//   parvello-assets --sheet OUT.png [--assets DIR]

#include "pixels/LookupTableFilter.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "services/FontTable.h"

#include <QCommandLineParser>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

#include <functional>
#include <vector>

using namespace parvello;

namespace {

// The sheet width is fixed. The height is measured before painting, so the sheet grows with the
// catalogues.
constexpr int kWidth = 2400;
constexpr int kMargin = 40;
const QColor kBackground(24, 24, 27);
const QColor kPanel(38, 38, 42);
const QColor kAccent(242, 32, 108);

// One row of pictures of a section.
struct Strip {
  QString title;
  // The names can include entries that have no asset. Those cells are painted red and counted as
  // missing.
  QStringList names;
  QSize cell;           // box each picture is fitted into, in pixels
  bool checker = false; // show transparency on a checkerboard
  // Draws item i instead of the picture of its name (e.g. a look applied to a photo).
  std::function<Image(int i, const QString &name)> render = nullptr;
};

struct Section {
  QString title;
  std::vector<Strip> strips;
};

// The list is taken by value, and a copy without kNone entries is returned.
QStringList withoutNone(QStringList names) {
  names.removeAll(Catalogues::kNone);
  return names;
}

std::vector<Section> sections() {
  const QSize icon(96, 96), thumb(105, 140), full(150, 200), sticker(130, 130);
  std::vector<Section> all;
  // Strips are filled in by position: title, names, cell size, checkerboard flag and renderer. The
  // controls strip sets only the checkerboard flag.
  all.push_back(
      {"Tool menu and adjustments",
       {{"tools", Catalogues::commonImgArr(), icon},
        {"tools, selected", Catalogues::commonImg1Arr(), icon},
        {"adjustments", Catalogues::adjustbtnArr(), icon},
        {"adjustments, selected", Catalogues::adjustbtntoggleArr(), icon},
        {"camera flash", {"flash", "auto-flash", "flash-off"}, icon},
        {"controls",
         {Catalogues::kThumbCircle, Catalogues::kThumbCircleHighlighted, Catalogues::kCloseHandle,
          Catalogues::kRotateHandle, Catalogues::kFlipHandle, Catalogues::kNone},
         icon,
         true}}});
  all.push_back({"Frames",
                 {{"thumbnails", withoutNone(Catalogues::frameThumbsArray()), thumb},
                  {"frames", withoutNone(Catalogues::frameArray()), full, true}}});
  all.push_back({"Camera sparkle overlays",
                 {{"thumbnails", withoutNone(Catalogues::overlayThumbsArray()), thumb},
                  {"overlays", withoutNone(Catalogues::overlayArray()), full}}});
  all.push_back({"Backgrounds", {{"", withoutNone(Catalogues::bgArray()), full}}});
  // Each look on the sample photo of its group of eight, as the look strips show it.
  auto lookOnPhoto = [](int i, const QString &look) {
    // Integer division by 8 picks the photo for each group of eight looks, capped at the fourth
    // photo. Look 19, for example, uses photo 2. The index counts positions in the list after
    // kNone has been removed.
    const QString photo = Catalogues::filterModelArray()[qMin(i / 8, 3)];
    // The look's own image becomes the lookup table, which is then applied to the chosen sample
    // photo.
    return LookupTableFilter(Assets::image(look)).apply(Assets::image(photo));
  };
  all.push_back(
      {"Colour looks",
       {{"sample photos", Catalogues::filterModelArray(), full},
        {"looks", withoutNone(Catalogues::filterArray()), QSize(105, 140), false, lookOnPhoto},
        {"lookup images", withoutNone(Catalogues::filterArray()), QSize(105, 105)}}});
  Section effects{"Effects", {}};
  // Each effect category gets two strips: its thumbnails at thumbnail size, then the full effects.
  for (int k = 0; k < Catalogues::effectCatArr().size(); ++k) {
    effects.strips.push_back({Catalogues::effectCatArr()[k] + ", thumbnails",
                              withoutNone(Catalogues::effect2DThumbs()[k]), thumb});
    effects.strips.push_back(
        {Catalogues::effectCatArr()[k], withoutNone(Catalogues::effect2DArray()[k]), full});
  }
  all.push_back(effects);
  Section stickers{"Stickers", {}};
  for (int k = 0; k < Catalogues::stickCatArr().size(); ++k)
    stickers.strips.push_back(
        {Catalogues::stickCatArr()[k].trimmed(), Catalogues::sticker2DArray()[k], sticker, true});
  all.push_back(stickers);
  return all;
}

// Squares of 10 px alternate by their index counted from the cell's corner, so every cell starts
// with the same colour. save() and restore() keep the clip from leaking to the caller.
void drawChecker(QPainter &p, const QRect &r) {
  p.save();
  p.setClipRect(r);
  const int s = 10;
  for (int y = r.top(); y < r.bottom(); y += s)
    for (int x = r.left(); x < r.right(); x += s)
      p.fillRect(x, y, s, s,
                 ((x - r.left()) / s + (y - r.top()) / s) % 2 ? QColor(70, 70, 74)
                                                              : QColor(52, 52, 56));
  p.restore();
}

// Lays a strip out in rows; returns the height it takes. Draws only when
// `p` is given, so the same code measures and paints.
int layoutStrip(QPainter *p, const Strip &strip, int top, int *missing) {
  const QFont label = Assets::font(Catalogues::kMenuFont, 15);
  const int labelH = 24, gap = 14;
  int y = top;
  if (!strip.title.isEmpty()) {
    if (p) {
      p->setFont(Assets::font(Catalogues::kMenuFont, 20));
      p->setPen(QColor(200, 200, 205));
      p->drawText(QRect(kMargin, y, kWidth - 2 * kMargin, 30), Qt::AlignLeft, strip.title);
    }
    y += 34;
  }
  // The gap is added to the usable width because the last cell in a row has no gap after it. Icons
  // at 96 px give (2320+14)/110 = 21 per row. qMax keeps at least one per row even when a cell is
  // wider than the sheet.
  const int perRow = qMax(1, (kWidth - 2 * kMargin + gap) / (strip.cell.width() + gap));
  for (int i = 0; i < strip.names.size(); ++i) {
    const QRect cell(kMargin + (i % perRow) * (strip.cell.width() + gap),
                     y + (i / perRow) * (strip.cell.height() + labelH + gap), strip.cell.width(),
                     strip.cell.height());
    // In the measuring pass nothing is drawn and `missing` is not touched, so each missing asset
    // is counted only once, in the paint pass.
    if (!p)
      continue;
    const QString &name = strip.names[i];
    p->fillRect(cell, kPanel);
    if (strip.checker)
      drawChecker(*p, cell);
    // If the strip has a renderer, its result replaces the asset that would be looked up by name.
    const Image picture = strip.render ? strip.render(i, name) : Assets::image(name);
    if (picture.isNull()) {
      ++*missing;
      p->fillRect(cell, QColor(120, 20, 30));
      p->setPen(Qt::white);
      p->setFont(label);
      p->drawText(cell, Qt::AlignCenter, "missing");
    } else {
      // The picture is fitted inside the cell with its aspect ratio kept, then centred.
      const QSize fitted = picture.sizePx().scaled(cell.size(), Qt::KeepAspectRatio);
      const QRect target(cell.center().x() - fitted.width() / 2 + 1,
                         cell.center().y() - fitted.height() / 2 + 1, fitted.width(),
                         fitted.height());
      p->setRenderHint(QPainter::SmoothPixmapTransform);
      p->drawImage(target, picture.qimage());
    }
    // Long names get a smaller caption rather than a clipped one.
    QFont caption = label;
    // The caption shrinks 1 px at a time, down to a floor of 9 px, until it fits within the cell
    // plus the gap minus 4 px.
    while (caption.pixelSize() > 9 &&
           QFontMetrics(caption).horizontalAdvance(name) > cell.width() + gap - 4)
      caption.setPixelSize(caption.pixelSize() - 1);
    p->setFont(caption);
    p->setPen(QColor(170, 170, 175));
    // The caption box reaches half a gap to each side of the cell, so neighbouring captions never
    // overlap.
    p->drawText(QRect(cell.left() - gap / 2, cell.bottom() + 2, cell.width() + gap, labelH),
                Qt::AlignCenter, name);
  }
  // This is ceiling division: 23 names at 21 per row give 2 rows. An empty strip gives 0 rows and
  // keeps only its title and the 10 px margin.
  const int rows = (int(strip.names.size()) + perRow - 1) / perRow;
  return y - top + rows * (strip.cell.height() + labelH + gap) + 10;
}

// Every catalogue font: its name, the face behind it and a sample line.
int layoutFonts(QPainter *p, int top, int *missing) {
  // The menu font and the text-box font are added after the catalogue fonts, so they are checked
  // as well.
  QStringList names = Catalogues::fontArr();
  names << Catalogues::kMenuFont << Catalogues::kTextBoxFont;
  const int rowH = 72, columnW = (kWidth - 2 * kMargin) / 2;
  const QString sample = QStringLiteral("Parvello Photo 2026 — Ąę Łódź Řež Őű");
  for (int i = 0; i < names.size(); ++i) {
    const int column = i % 2, row = i / 2;
    const QRect cell(kMargin + column * columnW, top + row * rowH, columnW - 20, rowH - 6);
    if (!p)
      continue;
    p->fillRect(cell, kPanel);
    // The caption names the font behind the entry only when FontTable knows it. A font that Assets
    // cannot load is counted and marked as missing instead of showing a sample line.
    const FontFace *face = FontTable::find(names[i]);
    const std::optional<QFont> font = Assets::findFont(names[i], 30);
    p->setPen(QColor(160, 160, 166));
    p->setFont(Assets::font(Catalogues::kMenuFont, 13));
    const QString caption =
        face ? QStringLiteral("%1  →  %2 %3").arg(names[i], face->family, face->style) : names[i];
    p->drawText(cell.adjusted(10, 4, -10, 0), Qt::AlignLeft | Qt::AlignTop, caption);
    if (!font) {
      ++*missing;
      p->setPen(QColor(255, 80, 90));
      p->drawText(cell.adjusted(10, 22, -10, 0), Qt::AlignLeft | Qt::AlignVCenter, "missing");
      continue;
    }
    p->setPen(Qt::white);
    p->setFont(*font);
    p->drawText(cell.adjusted(10, 22, -10, -4), Qt::AlignLeft | Qt::AlignVCenter, sample);
  }
  // Two fonts share each row, so an odd count still takes a full last row.
  return ((int(names.size()) + 1) / 2) * rowH + 10;
}

// Paints (or, without a painter, measures) the whole sheet.
int layoutSheet(QPainter *p, int *missing) {
  int y = kMargin;
  // The heading advances `y` by 60 in both passes, which keeps the measured height equal to the
  // painted one.
  auto heading = [&](const QString &title) {
    if (p) {
      p->setFont(Assets::font(Catalogues::kMenuFont, 34));
      p->setPen(kAccent);
      p->drawText(QRect(kMargin, y, kWidth - 2 * kMargin, 50), Qt::AlignLeft, title);
    }
    y += 60;
  };
  for (const Section &section : sections()) {
    heading(section.title);
    for (const Strip &strip : section.strips)
      y += layoutStrip(p, strip, y, missing);
    y += 20;
  }
  heading(QStringLiteral("Fonts"));
  y += layoutFonts(p, y, missing);
  return y + kMargin;
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription("Renders every catalogue of Parvello's artwork and fonts.");
  parser.addHelpOption();
  parser.addOption({"sheet", "Write the contact sheet to <file> (PNG).", "file"});
  parser.addOption({"assets", "Read artwork and fonts from <dir>.", "dir"});
  parser.process(app);
  // showHelp() prints the usage and exits the program with code 1.
  if (!parser.isSet("sheet"))
    parser.showHelp(1);
  // The asset root is set before the first Assets lookup, which happens in layoutSheet.
  if (parser.isSet("assets"))
    Assets::setRoot(parser.value("assets"));

  int missing = 0;
  // Two passes share the layout code: the first, without a painter, only measures the height so
  // the image can be allocated, and the second paints.
  const int height = layoutSheet(nullptr, &missing);
  QImage sheet(kWidth, height, QImage::Format_RGB32);
  sheet.fill(kBackground);
  {
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    layoutSheet(&painter, &missing);
  }
  QTextStream err(stderr);
  // The format is inferred from the file suffix, so a name ending in .png writes a PNG.
  if (!sheet.save(parser.value("sheet"))) {
    err << "parvello-assets: cannot write " << parser.value("sheet") << "\n";
    return 1;
  }
  // Missing assets are only reported; the exit code stays 0 as long as the sheet was written.
  if (missing > 0)
    err << "parvello-assets: " << missing << " names have no asset (marked on the sheet)\n";
  return 0;
}
