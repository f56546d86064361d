/*
 * Opens a path read only when it is a regular file, checking it with stat before opening and with
 * fstat after, and turns each refusal into one readable sentence through describeUnusable and
 * refuse.
 */
#include "pixels/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parvello {

namespace {

bool refuse(QString *error, const QString &message) {
  if (error)
    *error = message;
  return false;
}

QString quoted(const QString &name) {
  return QLatin1Char('"') + name + QLatin1Char('"');
}

// What a path that is no regular file is, or the reason it can't be looked at.
QString describeUnusable(const QString &name, const struct stat *info, int error) {
  // A null info means stat, open or fstat failed, and the saved errno picks the message.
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

} // namespace

bool RegularFile::open(const QString &path, QFile &file, QString *error) {
  const QString name = QFileInfo(path).fileName();
  const QByteArray native = QFile::encodeName(path);
  struct stat info {};
  // stat follows symbolic links, so a link to a FIFO or a device is judged by its target.
  if (::stat(native.constData(), &info) != 0)
    return refuse(error, describeUnusable(name, nullptr, errno));
  if (!S_ISREG(info.st_mode))
    return refuse(error, describeUnusable(name, &info, 0));
  // O_NONBLOCK keeps the open from waiting if a FIFO was swapped in after the stat; it changes
  // nothing for reading a regular file.
  const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return refuse(error, describeUnusable(name, nullptr, errno));
  const bool looked = ::fstat(fd, &info) == 0;
  // Saved at once, before close() can change errno.
  const int lookError = errno;
  if (!looked || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return refuse(error, describeUnusable(name, looked ? &info : nullptr, lookError));
  }
  // On success QFile owns the descriptor and closes it later; on failure it is closed here.
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return refuse(error,
                  QStringLiteral("%1 can't be opened: %2").arg(quoted(name), file.errorString()));
  }
  return true;
}

} // namespace parvello
