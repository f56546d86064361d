#include "services/PhotoLibrary.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>

namespace parvello {

namespace {

QString &currentFolder() {
  static QString folder;
  return folder;
}

bool fail(QString *error, const QString &message) {
  if (error)
    *error = message;
  return false;
}

// Encodes into an open device; JPEG gets opaque RGB pixels, PNG keeps alpha.
bool encode(const Image &image, const QByteArray &format, QIODevice *device, QString *error) {
  QImageWriter writer(device, format);
  QImage pixels;
  if (format == "png") {
    pixels = image.qimage().convertToFormat(QImage::Format_ARGB32);
    writer.setCompression(6);
  } else {
    pixels = image.qimage().convertToFormat(QImage::Format_RGB888);
    writer.setQuality(PhotoLibrary::kJpegQuality);
  }
  // Keep the density: a 3x picture is 216 dpi.
  const int dotsPerMeter = qRound(image.scale() * 72.0 / 0.0254);
  pixels.setDotsPerMeterX(dotsPerMeter);
  pixels.setDotsPerMeterY(dotsPerMeter);
  if (!writer.write(pixels))
    return fail(error, QCoreApplication::translate("PhotoLibrary", "The picture could not be "
                                                                   "encoded: %1")
                           .arg(writer.errorString()));
  return true;
}

QByteArray formatForSuffix(const QString &suffix, const Image &image) {
  const QString lower = suffix.toLower();
  if (lower == QLatin1String("png"))
    return "png";
  if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg"))
    return "jpeg";
  return image.hasAlpha() ? "png" : "jpeg";
}

} // namespace

PhotoLibrary::PhotoLibrary(QString folder) : folder_(std::move(folder)) {}

QString PhotoLibrary::defaultFolder() {
  QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (pictures.isEmpty())
    pictures = QDir::homePath() + QStringLiteral("/Pictures");
  return QDir(pictures).filePath(QStringLiteral("Parvello"));
}

PhotoLibrary PhotoLibrary::current() {
  return PhotoLibrary(currentFolder().isEmpty() ? defaultFolder() : currentFolder());
}

void PhotoLibrary::setCurrentFolder(const QString &folder) {
  currentFolder() = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString PhotoLibrary::suffixFor(const Image &image) {
  return image.hasAlpha() ? QStringLiteral("png") : QStringLiteral("jpg");
}

bool PhotoLibrary::writeFile(const Image &image, const QString &path, QString *error) {
  if (image.isNull())
    return fail(error, QCoreApplication::translate("PhotoLibrary", "There is no picture to save."));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return fail(error, QCoreApplication::translate("PhotoLibrary", "\"%1\" can't be written: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
  if (!encode(image, formatForSuffix(QFileInfo(path).suffix(), image), &file, error)) {
    file.cancelWriting();
    return false;
  }
  if (!file.commit())
    return fail(error, QCoreApplication::translate("PhotoLibrary", "\"%1\" can't be written: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
  return true;
}

QString PhotoLibrary::save(const Image &image, QString *error) const {
  if (image.isNull()) {
    fail(error, QCoreApplication::translate("PhotoLibrary", "There is no picture to save."));
    return {};
  }
  const QDir dir(folder_);
  if (!dir.exists() && !QDir().mkpath(folder_)) {
    fail(error, QCoreApplication::translate("PhotoLibrary", "The folder \"%1\" can't be created.")
                    .arg(QDir::toNativeSeparators(folder_)));
    return {};
  }
  const QString stem = QStringLiteral("Parvello_") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
  const QString suffix = suffixFor(image);
  // Claim a name no other file has (O_EXCL), then let QSaveFile replace our own
  // empty claim with the complete picture in one rename.
  for (int attempt = 1; attempt < 10000; ++attempt) {
    const QString name = attempt == 1
                             ? QStringLiteral("%1.%2").arg(stem, suffix)
                             : QStringLiteral("%1_%2.%3").arg(stem).arg(attempt).arg(suffix);
    const QString path = dir.filePath(name);
    QFile claim(path);
    if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (QFileInfo::exists(path))
        continue;
      fail(error,
           QCoreApplication::translate("PhotoLibrary", "The picture can't be saved in \"%1\": %2")
               .arg(QDir::toNativeSeparators(folder_), claim.errorString()));
      return {};
    }
    claim.close();
    if (!writeFile(image, path, error)) {
      QFile::remove(path);
      return {};
    }
    return path;
  }
  fail(error, QCoreApplication::translate("PhotoLibrary", "No free file name in \"%1\".")
                  .arg(QDir::toNativeSeparators(folder_)));
  return {};
}

void PhotoLibrary::saveAsync(const Image &image, QObject *context, Completion done) const {
  QPointer<QObject> receiver(context);
  const PhotoLibrary library = *this;
  QThreadPool::globalInstance()->start([library, image, receiver, done = std::move(done)] {
    QString error;
    const QString path = library.save(image, &error);
    // The check runs on the main thread, where the receiver lives and dies.
    QMetaObject::invokeMethod(
        qApp,
        [receiver, done, path, error] {
          if (receiver && done)
            done(path, error);
        },
        Qt::QueuedConnection);
  });
}

} // namespace parvello
