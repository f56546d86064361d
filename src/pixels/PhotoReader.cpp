#include "pixels/PhotoReader.h"

#include "pixels/PhotoDataCheck.h"
#include "pixels/PhotoFormat.h"
#include "pixels/Png16Reader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parvello {

namespace {

Image refuse(QString *error, const QString &message) {
  if (error)
    *error = message;
  return {};
}

QString quoted(const QString &name) {
  return QLatin1Char('"') + name + QLatin1Char('"');
}

// What a path that is no regular file is, or the reason it can't be looked at.
QString describeUnusable(const QString &name, const struct stat *info, int error) {
  if (!info) {
    if (error == ENOENT || error == ENOTDIR)
      return QStringLiteral("The file %1 does not exist.").arg(quoted(name));
    if (error == ELOOP)
      return QStringLiteral("%1 is a loop of symbolic links.").arg(quoted(name));
    return QStringLiteral("%1 can't be opened: %2").arg(quoted(name), qt_error_string(error));
  }
  if (S_ISDIR(info->st_mode))
    return QStringLiteral("%1 is a folder.").arg(quoted(name));
  return QStringLiteral("%1 is not a regular file.").arg(quoted(name));
}

bool isSixteenBit(QImage::Format format) {
  return format == QImage::Format_RGBA64 || format == QImage::Format_RGBX64 ||
         format == QImage::Format_RGBA64_Premultiplied || format == QImage::Format_Grayscale16;
}

// The stored size divided by the largest of 2, 4 or 8 that still covers
// `coverPx`, or `size` itself.
QSize shrunkSize(const QSize &size, QSize coverPx, QImageIOHandler::Transformations turned) {
  if (turned & QImageIOHandler::TransformationRotate90)
    coverPx.transpose();
  QSize shrunk = size;
  for (int divisor = 2; divisor <= 8; divisor *= 2) {
    const QSize smaller(size.width() / divisor, size.height() / divisor);
    if (smaller.width() < coverPx.width() || smaller.height() < coverPx.height())
      break;
    shrunk = smaller;
  }
  return shrunk;
}

} // namespace

Image PhotoReader::readFile(const QString &path, QString *error, const QSize &coverPx) {
  const QString name = QFileInfo(path).fileName();
  const QByteArray native = QFile::encodeName(path);
  // Look before opening: opening a FIFO or a device can block or act.
  struct stat info {};
  if (::stat(native.constData(), &info) != 0)
    return refuse(error, describeUnusable(name, nullptr, errno));
  if (!S_ISREG(info.st_mode))
    return refuse(error, describeUnusable(name, &info, 0));
  const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return refuse(error, describeUnusable(name, nullptr, errno));
  // The path may have been swapped for something else since it was looked at.
  const bool looked = ::fstat(fd, &info) == 0;
  const int lookError = errno;
  if (!looked || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return refuse(error, describeUnusable(name, looked ? &info : nullptr, lookError));
  }
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return refuse(error,
                  QStringLiteral("%1 can't be opened: %2").arg(quoted(name), file.errorString()));
  }
  return read(file, name, error, Image::kMaxDecodePixels, coverPx);
}

Image PhotoReader::read(QIODevice &device, const QString &name, QString *error, qint64 maxPixels,
                        const QSize &coverPx) {
  if (device.size() == 0)
    return refuse(error, QStringLiteral("%1 is empty.").arg(quoted(name)));
  const QByteArray format = PhotoFormat::recognise(device.peek(PhotoFormat::kSignatureSize));
  if (format.isEmpty())
    return refuse(error, QStringLiteral("%1 is not a photo.").arg(quoted(name)));
  const QByteArray key = PhotoFormat::readerKey(format);
  if (key.isEmpty())
    return refuse(error, QStringLiteral("%1 is a %2 photo, which this system has no reader for.")
                             .arg(quoted(name), PhotoFormat::displayName(format)));
  if (!PhotoDataCheck::isComplete(format, device))
    return refuse(error, QString::fromLatin1(kDamaged));

  // Only the plugin of the recognised format may read it.
  QImageReader reader(&device, key);
  reader.setAutoDetectImageFormat(false);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (!reader.canRead() || size.isEmpty())
    return refuse(error, QString::fromLatin1(kDamaged));
  const qint64 pixels = qint64(size.width()) * size.height();
  if (pixels > maxPixels)
    return refuse(error, QStringLiteral("%1 is too large: %2 × %3 pixels, more than the %4 "
                                        "megapixels a photo may have.")
                             .arg(quoted(name))
                             .arg(size.width())
                             .arg(size.height())
                             .arg(QString::number(double(maxPixels) / 1e6)));
  const QImage::Format decoded = reader.imageFormat();
  if (format == "png" && isSixteenBit(decoded)) {
    device.seek(0);
    QImage picture = Png16Reader::read(device, maxPixels);
    if (picture.isNull())
      return refuse(error, QString::fromLatin1(kDamaged));
    return Image(std::move(picture));
  }
  // The decoder may allocate what the header announced, at the deepest pixel
  // format (8 bytes), and no more.
  reader.setAllocationLimit(int(pixels * 8 / (1024 * 1024)) + 1);
  if (!coverPx.isEmpty() && format == "jpeg") {
    const QSize shrunk = shrunkSize(size, coverPx, reader.transformation());
    if (shrunk != size) {
      // Below this quality setting the decoder shrinks while decoding (its
      // scaled inverse DCT) instead of decoding in full and scaling after.
      reader.setQuality(49);
      reader.setScaledSize(shrunk);
    }
  }
  QImage picture = reader.read();
  if (picture.isNull())
    return refuse(error, QString::fromLatin1(kDamaged));
  // A shrunk photo keeps the stored size in points.
  const qreal shrink =
      qreal(reader.scaledSize().isValid() ? reader.scaledSize().width() : size.width()) /
      size.width();
  return Image(std::move(picture), shrink);
}

} // namespace parvello
