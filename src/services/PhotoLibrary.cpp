/*
 * Saves images through StagedFile: the picture is first encoded into a staged file in the target
 * folder, and only a finished encoding receives its final name. save picks a fresh timestamped
 * name by claiming names until one is free; writeFile replaces one given path; saveAsync runs save
 * on the global thread pool and posts the result back to the main thread. The folder set by
 * setCurrentFolder is shared process-wide and read by current(), and through it by the
 * constructor's default argument.
 */
#include "services/PhotoLibrary.h"

#include "services/StagedFile.h"

#include "pixels/PhotoEncoder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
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

QString tr(const char *text) {
  return QCoreApplication::translate("PhotoLibrary", text);
}

// Encodes into the staged file (see PhotoEncoder). The reason for a failure
// is the file system's when a write failed.
bool encode(const Image &image, const QByteArray &format, StagedFile &file, QString *reason) {
  // The encoder writes to the staged file's device; when that fails and the staged file has an
  // error of its own, that message replaces the encoder's reason.
  if (PhotoEncoder::write(image, format, *file.device(), reason))
    return true;
  if (!file.errorString().isEmpty())
    *reason = file.errorString();
  return false;
}

QByteArray formatForSuffix(const QString &suffix, const Image &image) {
  // An explicit png, jpg or jpeg suffix in any case chooses the format; any other falls back to
  // transparency, e.g. "photo.webp" of an opaque image is written as JPEG under that name.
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
  // Stored absolute, against the working directory at the time of the call, so later directory
  // changes do not move the library; empty brings back the default.
  currentFolder() = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString PhotoLibrary::suffixFor(const Image &image) {
  return image.hasAlpha() ? QStringLiteral("png") : QStringLiteral("jpg");
}

bool PhotoLibrary::writeFile(const Image &image, const QString &path, QString *error) {
  if (image.isNull())
    return fail(error, tr("There is no picture to save."));
  // A symbolic link resolves to its target; the staged file is made beside the target so the final
  // replace stays within one folder.
  const QString target = StagedFile::followLinks(path);
  const auto cantWrite = [&](const QString &why) {
    // Messages name the path as given, not the resolved target.
    return fail(error, tr("\"%1\" can't be written: %2").arg(QDir::toNativeSeparators(path), why));
  };
  // The dialog asked before replacing a file, read-only or not.
  if (const QString why = StagedFile::whyNotReplaceable(path, true); !why.isEmpty())
    return cantWrite(why);
  StagedFile file(QFileInfo(target).absolutePath());
  if (!file.isOpen())
    return cantWrite(file.errorString());
  QString reason;
  if (!encode(image, formatForSuffix(QFileInfo(target).suffix(), image), file, &reason))
    return cantWrite(reason);
  if (!file.replace(target))
    return cantWrite(file.errorString());
  return true;
}

QString PhotoLibrary::save(const Image &image, QString *error) const {
  if (image.isNull()) {
    fail(error, tr("There is no picture to save."));
    return {};
  }
  const QString where = QDir::toNativeSeparators(folder_);
  QString reason;
  if (!StagedFile::makeFolder(folder_, &reason)) {
    fail(error, tr("The folder \"%1\" can't be created: %2").arg(where, reason));
    return {};
  }
  const auto cantSave = [&](const QString &why) {
    fail(error, tr("The picture can't be saved in \"%1\": %2").arg(where, why));
    return QString();
  };
  StagedFile file(folder_);
  if (!file.isOpen())
    return cantSave(file.errorString());
  const QString suffix = suffixFor(image);
  // suffixFor only gives "png" or "jpg", so "jpg" is mapped to the encoder's "jpeg".
  if (!encode(image, suffix == QLatin1String("png") ? "png" : "jpeg", file, &reason))
    return cantSave(reason);
  // The complete picture takes the first free name; it never replaces a file.
  const QDir dir(folder_);
  // Local time to the second; saves in the same second get "stem_2.jpg", "stem_3.jpg" and so on.
  const QString stem = QStringLiteral("Parvello_") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
  // At most 9999 names are tried; claim never overwrites, so a name taken meanwhile by another
  // process only moves on to the next number.
  for (int attempt = 1; attempt < 10000; ++attempt) {
    const QString name = attempt == 1
                             ? QStringLiteral("%1.%2").arg(stem, suffix)
                             : QStringLiteral("%1_%2.%3").arg(stem).arg(attempt).arg(suffix);
    const QString path = dir.filePath(name);
    switch (file.claim(path)) {
    case StagedFile::Claim::Done:
      return path;
    case StagedFile::Claim::NameTaken:
      continue;
    case StagedFile::Claim::Failed:
      return cantSave(file.errorString());
    }
  }
  // Reached only when every attempted name was taken.
  fail(error, tr("No free file name in \"%1\".").arg(where));
  return {};
}

void PhotoLibrary::saveAsync(const Image &image, QObject *context, Completion done) const {
  QPointer<QObject> receiver(context);
  // A copy, so the worker keeps the folder even after this object is gone.
  const PhotoLibrary library = *this;
  QThreadPool::globalInstance()->start([library, image, receiver, done = std::move(done)] {
    QString error;
    const QString path = library.save(image, &error);
    // The check runs on the main thread, where the receiver lives and dies.
    QMetaObject::invokeMethod(
        qApp,
        [receiver, done, path, error] {
          // An empty done is skipped as well; the path and error are then dropped.
          if (receiver && done)
            done(path, error);
        },
        Qt::QueuedConnection);
  });
}

} // namespace parvello
