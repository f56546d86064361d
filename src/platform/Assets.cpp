/*
 * Resolves asset names against one root folder. The root is taken from setRoot if given, otherwise
 * from PARVELLO_ASSETS, otherwise from an assets folder beside the executable. A name is tried as
 * .png, then as .jpg. A name that has no file, or whose file does not load, is logged once per
 * name under a mutex.
 */
#include "platform/Assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QtDebug>

namespace parvello {

namespace {
QString &rootDir() {
  // Stays empty until setRoot, so root() falls through to the environment and then the
  // executable's folder.
  static QString dir;
  return dir;
}

void reportMissingOnce(const QString &name) {
  static QMutex mutex;
  static QSet<QString> reported;
  QMutexLocker lock(&mutex);
  // Each name is logged at most once for the life of the process.
  if (!reported.contains(name)) {
    reported.insert(name);
    qDebug() << "asset not found:" << name;
  }
}
} // namespace

void Assets::setRoot(const QString &dir) { rootDir() = dir; }

QString Assets::root() {
  if (!rootDir().isEmpty())
    return rootDir();
  const QString fromEnv = qEnvironmentVariable("PARVELLO_ASSETS");
  if (!fromEnv.isEmpty())
    return fromEnv;
  return QCoreApplication::applicationDirPath() + QStringLiteral("/assets");
}

QString Assets::path(const QString &name) {
  // Names containing a slash or ".." give an empty path, so a name can only denote a file directly
  // in the root folder.
  if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
    return {};
  const QDir dir(root());
  // A .png wins when both files exist.
  for (const char *ext : {".png", ".jpg"}) {
    const QString candidate = dir.filePath(name + QLatin1String(ext));
    if (QFileInfo::exists(candidate))
      return candidate;
  }
  return {};
}

Image Assets::image(const QString &name, qreal scale) {
  const QString file = path(name);
  if (file.isEmpty()) {
    reportMissingOnce(name);
    return {};
  }
  Image picture = Image::fromFile(file);
  // A file that exists but fails to load is logged too, and the null picture still passes through
  // withScale.
  if (picture.isNull())
    reportMissingOnce(name);
  return picture.withScale(scale);
}

QFont Assets::font(const QString &name, qreal pointSize) {
  QFont font(name);
  font.setPointSizeF(pointSize);
  return font;
}

} // namespace parvello
