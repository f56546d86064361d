#include "services/Assets.h"

#include "services/FontTable.h"

#include <QCache>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QtDebug>

#include <cmath>

namespace parvello {

namespace {

QMutex &stateMutex() {
  static QMutex mutex;
  return mutex;
}

QString &rootDir() {
  static QString dir;
  return dir;
}

// Decoded pictures by "name@scale"; cost in KiB, up to 256 MiB.
QCache<QString, QImage> &pictureCache() {
  static QCache<QString, QImage> cache(256 * 1024);
  return cache;
}

void reportMissingOnce(const QString &what, const QString &name) {
  static QMutex mutex;
  static QSet<QString> reported;
  QMutexLocker lock(&mutex);
  const QString key = what + QLatin1Char(':') + name;
  if (!reported.contains(key)) {
    reported.insert(key);
    qDebug().noquote() << what << "not found:" << name;
  }
}

QImage renderSvg(const QString &file, qreal scale) {
  QSvgRenderer renderer(file);
  if (!renderer.isValid())
    return {};
  const QSize sizePx(qMax(1, int(std::lround(renderer.defaultSize().width() * scale))),
                     qMax(1, int(std::lround(renderer.defaultSize().height() * scale))));
  QImage pixels(sizePx, QImage::Format_ARGB32_Premultiplied);
  pixels.fill(Qt::transparent);
  QPainter painter(&pixels);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(QPointF(0, 0), sizePx));
  return pixels;
}

} // namespace

void Assets::setRoot(const QString &dir) {
  QMutexLocker lock(&stateMutex());
  rootDir() = dir;
  pictureCache().clear();
}

QString Assets::root() {
  {
    QMutexLocker lock(&stateMutex());
    if (!rootDir().isEmpty())
      return rootDir();
  }
  const QString fromEnv = qEnvironmentVariable("PARVELLO_ASSETS");
  if (!fromEnv.isEmpty())
    return fromEnv;
  return QCoreApplication::applicationDirPath() + QStringLiteral("/assets");
}

QString Assets::segmentationModelPath() {
  return QDir(root()).filePath(QStringLiteral("Deeplab.onnx"));
}

QString Assets::path(const QString &name) {
  // Names are plain file stems; anything that could leave the folder is no name.
  if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name.startsWith(QLatin1Char('.')))
    return {};
  const QDir dir(root());
  for (const char *ext : {".png", ".jpg", ".svg"}) {
    const QString candidate = dir.filePath(name + QLatin1String(ext));
    if (QFileInfo(candidate).isFile())
      return candidate;
  }
  return {};
}

Image Assets::image(const QString &name, qreal scale) {
  if (!(scale > 0))
    scale = 3.0;
  const QString key = name + QLatin1Char('@') + QString::number(scale);
  {
    QMutexLocker lock(&stateMutex());
    if (const QImage *cached = pictureCache().object(key))
      return Image(*cached, scale);
  }
  const QString file = path(name);
  QImage pixels;
  if (file.endsWith(QLatin1String(".svg")))
    pixels = renderSvg(file, scale);
  else if (!file.isEmpty())
    pixels = Image::fromFile(file).qimage();
  if (pixels.isNull()) {
    reportMissingOnce(QStringLiteral("image"), name);
    return {};
  }
  const Image picture(pixels, scale);
  QMutexLocker lock(&stateMutex());
  pictureCache().insert(key, new QImage(picture.qimage()),
                        qMax<qsizetype>(1, picture.qimage().sizeInBytes() / 1024));
  return picture;
}

std::optional<QFont> Assets::findFont(const QString &name, qreal size) {
  const FontFace *face = FontTable::find(name);
  if (!face || !FontTable::load(*face, root() + QStringLiteral("/fonts"))) {
    reportMissingOnce(QStringLiteral("font"), name);
    return std::nullopt;
  }
  QFont font(QString::fromUtf8(face->family));
  font.setStyleName(QString::fromUtf8(face->style));
  font.setPixelSize(qMax(1, int(std::lround(size))));
  return font;
}

QFont Assets::font(const QString &name, qreal size) {
  if (std::optional<QFont> found = findFont(name, size))
    return *found;
  QFont fallback;
  fallback.setPixelSize(qMax(1, int(std::lround(size))));
  return fallback;
}

void Assets::clearCache() {
  QMutexLocker lock(&stateMutex());
  pictureCache().clear();
}

} // namespace parvello
