/*
 * Locates and loads artwork and fonts from a single asset folder. A name must be a plain stem. It
 * resolves to the first existing .png, .jpg or .svg, and is decoded or rendered into a
 * process-wide cache keyed by name and scale. reduced() shrinks a cached full decode when there is
 * one. Otherwise it decodes near the requested size and smooths the picture down to cover it,
 * without caching. The root folder and the cache share one mutex, while missing-asset reports keep
 * their own lock and set so each name is logged only once.
 */
#include "services/Assets.h"

#include "pixels/PhotoReader.h"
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

// Function-local statics are built on first use, so callers from any thread or from static
// initialisers get a constructed object.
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
  // 256 * 1024 KiB is 256 MiB. QCache evicts the least recently used entries beyond that and
  // refuses any single object costing more.
  static QCache<QString, QImage> cache(256 * 1024);
  return cache;
}

QString cacheKey(const QString &name, qreal scale) {
  return name + QLatin1Char('@') + QString::number(scale);
}

// Names are plain file stems; anything that could leave the folder is no name.
bool isPlainName(const QString &name) {
  // Rejects "", "a/b", "a\b", "../x" and ".hidden", so a lookup stays inside the asset folder.
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.startsWith(QLatin1Char('.'));
}

void reportMissingOnce(const QString &what, const QString &name) {
  static QMutex mutex;
  static QSet<QString> reported;
  QMutexLocker lock(&mutex);
  // The kind is part of the key, so an image and a font with the same name are each reported once.
  const QString key = what + QLatin1Char(':') + name;
  if (!reported.contains(key)) {
    reported.insert(key);
    qDebug().noquote() << what << "not found:" << name;
  }
}

QImage renderSvg(QSvgRenderer &renderer, qreal scale) {
  // Nominal points times scale, rounded, with at least one pixel each way. A 24x24 icon at scale 3
  // becomes 72x72.
  const QSize sizePx(qMax(1, int(std::lround(renderer.defaultSize().width() * scale))),
                     qMax(1, int(std::lround(renderer.defaultSize().height() * scale))));
  QImage pixels(sizePx, QImage::Format_ARGB32_Premultiplied);
  pixels.fill(Qt::transparent);
  QPainter painter(&pixels);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(QPointF(0, 0), sizePx));
  return pixels;
}

QImage renderSvg(const QString &file, qreal scale) {
  QSvgRenderer renderer(file);
  return renderer.isValid() ? renderSvg(renderer, scale) : QImage();
}

bool exceeds(const QSize &size, const QSize &coverPx) {
  // Both sides must be larger. 4000x3000 exceeds 400x400, but 4000x300 does not and is returned
  // unchanged.
  return size.width() > coverPx.width() && size.height() > coverPx.height();
}

// `picture` smoothed down to cover `coverPx`, keeping its size in points.
Image shrunkToCover(const Image &picture, const QSize &coverPx) {
  if (!exceeds(picture.sizePx(), coverPx))
    return picture;
  const QImage small =
      picture.qimage().scaled(coverPx, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  // The scale drops with the width, so the size in points is unchanged. For example, 3000x2000 at
  // scale 3 shrunk to cover 300x300 becomes 450x300 at scale 0.45, still 1000 points wide.
  return Image(small, picture.scale() * small.width() / picture.sizePx().width());
}

// Vector art drawn at the scale that covers `coverPx`, at most `scale`.
Image svgCovering(const QString &file, const QSize &coverPx, qreal scale) {
  QSvgRenderer renderer(file);
  if (!renderer.isValid())
    return {};
  const QSize nominal = renderer.defaultSize();
  if (!nominal.isEmpty())
    scale = std::min(scale, std::max(qreal(coverPx.width()) / nominal.width(),
                                     qreal(coverPx.height()) / nominal.height()));
  return Image(renderSvg(renderer, scale), scale);
}

} // namespace

void Assets::setRoot(const QString &dir) {
  QMutexLocker lock(&stateMutex());
  rootDir() = dir;
  // Cache keys do not include the folder, so a new root has to drop every cached picture.
  pictureCache().clear();
}

QString Assets::root() {
  {
    // Only the explicit root is read under the lock. The environment variable and the application
    // folder are looked up on every call.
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

QString Assets::detectorFolder() {
  return QDir(root()).filePath(QStringLiteral("detectors"));
}

QString Assets::path(const QString &name) {
  if (!isPlainName(name))
    return {};
  const QDir dir(root());
  // When several files share a stem, .png wins over .jpg, and .jpg over .svg.
  for (const char *ext : {".png", ".jpg", ".svg"}) {
    const QString candidate = dir.filePath(name + QLatin1String(ext));
    if (QFileInfo(candidate).isFile())
      return candidate;
  }
  return {};
}

QString Assets::reducedCopyPath(const QString &name) {
  if (!isPlainName(name))
    return {};
  // The path is built without checking whether the file exists.
  return root() + QLatin1Char('/') + kReducedCopyFolder + QLatin1Char('/') + name +
         QStringLiteral(".png");
}

Image Assets::image(const QString &name, qreal scale) {
  // !(scale > 0) also catches NaN, so any non-positive or NaN scale becomes 3.
  if (!(scale > 0))
    scale = 3.0;
  const QString key = cacheKey(name, scale);
  {
    QMutexLocker lock(&stateMutex());
    if (const QImage *cached = pictureCache().object(key))
      return Image(*cached, scale);
  }
  // Decoding runs outside the lock. Two threads can decode the same name at once, and the later
  // insert replaces the earlier entry.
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

Image Assets::reduced(const QString &name, const QSize &coverPx, qreal scale) {
  if (!(scale > 0))
    scale = 3.0;
  // An empty cover size means no reduction, so the cached full picture from image() is used.
  if (coverPx.isEmpty())
    return image(name, scale);
  {
    // A picture decoded in full already is cheaper to shrink than to decode.
    QMutexLocker lock(&stateMutex());
    if (const QImage *cached = pictureCache().object(cacheKey(name, scale)))
      return shrunkToCover(Image(*cached, scale), coverPx);
  }
  const QString file = path(name);
  Image picture;
  if (file.endsWith(QLatin1String(".svg"))) {
    picture = svgCovering(file, coverPx, scale);
  } else if (!file.isEmpty()) {
    const Image decoded = PhotoReader::readFile(file, nullptr, coverPx);
    picture = decoded.withScale(scale * decoded.scale());
  }
  if (picture.isNull()) {
    reportMissingOnce(QStringLiteral("image"), name);
    return {};
  }
  // A decoder may stop above the cover size, so the result still gets a final smoothing pass.
  return shrunkToCover(picture, coverPx);
}

std::optional<QFont> Assets::findFont(const QString &name, qreal size) {
  const FontFace *face = FontTable::find(name);
  // Fails when the catalogue does not know the name or its file cannot be loaded from the "fonts"
  // folder of the root.
  if (!face || !FontTable::load(*face, root() + QStringLiteral("/fonts"))) {
    reportMissingOnce(QStringLiteral("font"), name);
    return std::nullopt;
  }
  QFont font(QString::fromUtf8(face->family));
  font.setStyleName(QString::fromUtf8(face->style));
  // The pixel size is rounded with a minimum of 1: 12.4 becomes 12 and 0.3 becomes 1.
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
