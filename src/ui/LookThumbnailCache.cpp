#include "ui/LookThumbnailCache.h"

#include "services/Assets.h"
#include "services/DeviceProfile.h"
#include "ui/StripItems.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>

namespace parvello {

namespace {

// Part of every key: a new number retires all entries written before a
// change in how thumbnails are made.
constexpr int kEntryVersion = 1;
// Light compression: an entry is written once and read at every start.
constexpr int kPngQuality = 80;

QString &folderOverride() {
  static QString folder;
  return folder;
}

// What identifies a file's contents without reading it.
QString fileStamp(const QString &path) {
  const QFileInfo info(path);
  return QStringLiteral("%1|%2|%3")
      .arg(info.absoluteFilePath())
      .arg(info.size())
      .arg(info.lastModified().toMSecsSinceEpoch());
}

QSize pixelSize(const QSizeF &sizePt) {
  return (sizePt * DeviceProfile::current().scale).toSize();
}

Image readEntry(const QString &path) {
  QImageReader reader(path, "png");
  QImage pixels;
  if (!reader.read(&pixels))
    return Image();
  return Image(pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied),
               DeviceProfile::current().scale);
}

// Written beside the entry and renamed over it, so a reader never sees half
// an entry.
void writeEntry(const QString &path, const Image &picture) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    return;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return;
  QImageWriter writer(&file, "png");
  writer.setQuality(kPngQuality);
  if (writer.write(picture.qimage()))
    file.commit();
  else
    file.cancelWriting();
}

} // namespace

void LookThumbnailCache::setFolder(const QString &folder) {
  folderOverride() = folder;
}

QString LookThumbnailCache::folder() {
  if (!folderOverride().isEmpty())
    return folderOverride();
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
         QStringLiteral("/look-thumbnails");
}

QString LookThumbnailCache::entryPath(const QString &look, const QString &sample,
                                      const QSizeF &sizePt) {
  const QString lookFile = Assets::path(look);
  const QString sampleFile = Assets::path(sample);
  if (lookFile.isEmpty() || sampleFile.isEmpty())
    return {};
  const QSize size = pixelSize(sizePt);
  const QString key = QStringLiteral("%1\n%2\n%3\n%4x%5")
                          .arg(kEntryVersion)
                          .arg(fileStamp(lookFile), fileStamp(sampleFile))
                          .arg(size.width())
                          .arg(size.height());
  const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
  return folder() + QLatin1Char('/') + QString::fromLatin1(hash.toHex()) + QStringLiteral(".png");
}

Image LookThumbnailCache::sample(const QString &name, const QSizeF &sizePt) {
  static QHash<QString, Image> reduced;
  const QSize size = pixelSize(sizePt);
  const QString key = QStringLiteral("%1|%2x%3")
                          .arg(fileStamp(Assets::path(name)))
                          .arg(size.width())
                          .arg(size.height());
  auto found = reduced.constFind(key);
  if (found != reduced.constEnd())
    return *found;
  const Image picture = StripItems::thumbnail(name, sizePt);
  if (!picture.isNull())
    reduced.insert(key, picture);
  return picture;
}

Image LookThumbnailCache::thumbnail(const QString &look, const QString &sampleName,
                                    const QSizeF &sizePt, const Render &render) {
  const QString path = entryPath(look, sampleName, sizePt);
  if (!path.isEmpty()) {
    const Image stored = readEntry(path);
    if (!stored.isNull())
      return stored;
  }
  const Image reduced = sample(sampleName, sizePt);
  if (reduced.isNull())
    return Image();
  const Image picture = render(reduced);
  if (!picture.isNull() && !path.isEmpty())
    writeEntry(path, picture);
  return picture;
}

} // namespace parvello
