#include "ui/StripPictureStore.h"

#include "ui/PlainPngWriter.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>

namespace parvello {

namespace {

// Part of every key: a new number retires all entries written before a
// change in how pictures are made.
constexpr int kEntryVersion = 1;

QMutex &folderMutex() {
  static QMutex mutex;
  return mutex;
}

QString &folderOverride() {
  static QString folder;
  return folder;
}

} // namespace

void StripPictureStore::setFolder(const QString &folder) {
  QMutexLocker lock(&folderMutex());
  folderOverride() = folder;
}

QString StripPictureStore::folder() {
  {
    QMutexLocker lock(&folderMutex());
    if (!folderOverride().isEmpty())
      return folderOverride();
  }
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
         QStringLiteral("/strip-pictures");
}

QString StripPictureStore::entryPath(const QStringList &files, const QSize &sizePx,
                                     const QString &subfolder) {
  QString key = QString::number(kEntryVersion);
  for (const QString &file : files) {
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isFile())
      return {};
    key += QLatin1Char('\n') + fileStamp(file);
  }
  key += QStringLiteral("\n%1x%2").arg(sizePx.width()).arg(sizePx.height());
  const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
  QString path = folder() + QLatin1Char('/');
  if (!subfolder.isEmpty())
    path += subfolder + QLatin1Char('/');
  return path + QString::fromLatin1(hash.toHex()) + QStringLiteral(".png");
}

Image StripPictureStore::read(const QString &path, qreal scale) {
  QImageReader reader(path, "png");
  QImage pixels;
  if (!reader.read(&pixels))
    return Image();
  return Image(std::move(pixels), scale);
}

// Written beside the entry and renamed over it, so a reader never sees half
// an entry. Not synced to the disk: an entry lost or cut by a crash is only
// made again.
void StripPictureStore::write(const QString &path, const Image &picture) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    return;
  QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
  if (!file.open())
    return;
  // Plain: an entry is read at every start, and inflating costs more than
  // reading the bytes (a 59 × 78-point entry is about 130 KB). Pixels are
  // sRGB; a photo's embedded profile is not carried along.
  if (!PlainPngWriter::write(picture, file) || !file.flush())
    return;
  if (std::rename(QFile::encodeName(file.fileName()).constData(),
                  QFile::encodeName(path).constData()) == 0)
    file.setAutoRemove(false);
}

QString StripPictureStore::fileStamp(const QString &path) {
  const QFileInfo info(path);
  return QStringLiteral("%1|%2|%3")
      .arg(info.absoluteFilePath())
      .arg(info.size())
      .arg(info.lastModified().toMSecsSinceEpoch());
}

} // namespace parvello
