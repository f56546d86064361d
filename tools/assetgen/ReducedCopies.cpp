// parvello-reduced-copies: writes small copies of the large bitmaps that the
// strips and grids show, so the app decodes a picture of the item's size
// instead of the full artwork.
//
//   parvello-reduced-copies ASSETDIR
//
// A copy is the asset reduced exactly as the app reduces it at run time for
// the densest screens (three pixels a point), stored as lossless PNG (see
// encoded()) in the reduced-copy folder of ASSETDIR. Assets that need no
// reducing get none; files there that are no copy are removed.

#include "services/Assets.h"
#include "services/Catalogues.h"
#include "ui/PlainPngWriter.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>
#include <QSet>
#include <QSizeF>

#include <cstdio>

using namespace parvello;

namespace {

// The densest screen the app runs on, and the scale of the artwork.
constexpr qreal kLargestScale = 3.0;

struct Family {
  QStringList names;
  QSizeF itemPt; // the item that shows them, in points
};

QList<Family> families() {
  // Strip items (backgrounds, and the sample photos that the look thumbnails
  // are rendered on) are 59 × 78 points; sticker grid cells 78 × 78.
  const QSizeF stripItemPt(59, 78);
  QStringList stickers;
  for (const QStringList &category : Catalogues::sticker2DArray())
    stickers += category;
  return {{Catalogues::bgArray(), stripItemPt},
          {Catalogues::filterModelArray(), stripItemPt},
          {stickers, QSizeF(78, 78)}};
}

// The picture as PNG: plain (no compression, read as fast as copied) unless
// compressing makes it less than half as big, as for artwork with flat
// colours and transparency.
QByteArray encoded(const Image &picture) {
  QBuffer plain, packed;
  plain.open(QIODevice::WriteOnly);
  packed.open(QIODevice::WriteOnly);
  if (!PlainPngWriter::write(picture, plain))
    return {};
  QImageWriter writer(&packed, "png");
  QImage pixels = picture.qimage();
  // Pixels are sRGB; a photo's embedded profile is not carried along.
  pixels.setColorSpace(QColorSpace());
  if (writer.write(pixels) && packed.size() * 2 < plain.size())
    return packed.data();
  return plain.data();
}

bool writePng(const QString &path, const Image &picture, QString *error) {
  const QByteArray bytes = encoded(picture);
  QSaveFile file(path);
  if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
      !file.commit()) {
    *error = bytes.isEmpty() ? QStringLiteral("cannot encode") : file.errorString();
    return false;
  }
  return true;
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: parvello-reduced-copies ASSETDIR\n");
    return 2;
  }
  Assets::setRoot(args.first());
  QDir folder(args.first() + QLatin1Char('/') + Assets::kReducedCopyFolder);
  if (!QDir().mkpath(folder.absolutePath())) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(folder.absolutePath()));
    return 1;
  }

  QSet<QString> written;
  int failures = 0;
  for (const Family &family : families()) {
    const QSize coverPx = (family.itemPt * kLargestScale).toSize();
    for (const QString &name : family.names) {
      if (written.contains(name) || Assets::path(name).isEmpty())
        continue;
      const Image reduced = Assets::reduced(name, coverPx, kLargestScale);
      if (reduced.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
        ++failures;
        continue;
      }
      // Not reduced: the asset itself is as small.
      if (reduced.scale() >= kLargestScale)
        continue;
      QString error;
      if (!writePng(Assets::reducedCopyPath(name), reduced, &error)) {
        std::fprintf(stderr, "failed to write %s: %s\n", qPrintable(name), qPrintable(error));
        ++failures;
        continue;
      }
      written.insert(name);
    }
  }
  for (const QString &file : folder.entryList(QDir::Files))
    if (!written.contains(QFileInfo(file).completeBaseName()) || !file.endsWith(".png"))
      folder.remove(file);
  std::printf("parvello-reduced-copies: %lld copies -> %s\n", qint64(written.size()),
              qPrintable(folder.absolutePath()));
  return failures ? 1 : 0;
}
