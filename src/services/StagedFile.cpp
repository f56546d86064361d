/*
 * Writes data to a hidden, locked temporary file beside its destination and then names it in one
 * rename, so the destination holds either its old content or all of the new. The constructor first
 * clears temporaries whose writer died, then creates a uniquely named one and locks it. Sink
 * buffers what is written through device(). claim() or replace() flush it, fsync it and rename it,
 * and the destructor unlinks a temporary that never got its name. The flock on a temporary is what
 * lets removeAbandoned() tell a live writer from a dead one. writeLimit is shared by every Sink so
 * tests can simulate a full disk.
 */
#include "services/StagedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parvello {

namespace {

// Shared by all Sinks and read on every flush; a negative value means no limit, otherwise it is
// the byte count each file may take.
std::atomic<qint64> &writeLimit() {
  static std::atomic<qint64> limit{-1};
  return limit;
}

QByteArray native(const QString &path) {
  return QFile::encodeName(path);
}

// Same device and inode means both stats describe one file, whatever path reached it.
bool sameFile(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

// Collects writes in a buffer and hands them to write(2), keeping the file
// system's reason when one fails.
class StagedFile::Sink : public QIODevice {
public:
  // Opened unbuffered so each write reaches writeData at once; the buffering happens in buffer_
  // instead. The Sink owns fd and closes it when destroyed.
  explicit Sink(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
  ~Sink() override { ::close(fd_); }

  int fd() const { return fd_; }
  bool failed() const { return failed_; }

  // Loops over partial writes and retries after EINTR. Example: with a limit of 100 and 90 bytes
  // written, a 30-byte buffer first writes 10 bytes, then the next pass gets a chunk of 0 and
  // fails with ENOSPC without clearing the buffer.
  bool flushBuffer() {
    const char *data = buffer_.constData();
    qint64 left = buffer_.size();
    while (left > 0 && !failed_) {
      qint64 chunk = left;
      const qint64 limit = writeLimit().load();
      if (limit >= 0 && written_ + chunk > limit) {
        chunk = limit - written_;
        if (chunk <= 0)
          return fail(ENOSPC);
      }
      const ssize_t n = ::write(fd_, data, size_t(chunk));
      if (n < 0 && errno == EINTR)
        continue;
      // A write that stores zero bytes would loop forever, so it counts as an I/O error.
      if (n <= 0)
        return fail(n < 0 ? errno : EIO);
      data += n;
      left -= n;
      written_ += n;
    }
    buffer_.clear();
    return !failed_;
  }

  // Once failed, the Sink refuses every later write; the reason stays in the device's errorString.
  bool fail(int error) {
    failed_ = true;
    setErrorString(qt_error_string(error));
    return false;
  }

protected:
  qint64 readData(char *, qint64) override { return -1; }
  // The whole size is reported as written once it is buffered; the real write comes at 256 KiB or
  // at finishWriting.
  qint64 writeData(const char *data, qint64 size) override {
    if (failed_)
      return -1;
    buffer_.append(data, size);
    if (buffer_.size() >= kBufferSize && !flushBuffer())
      return -1;
    return size;
  }

private:
  static constexpr qsizetype kBufferSize = 256 * 1024;
  const int fd_;
  QByteArray buffer_;
  qint64 written_ = 0;
  bool failed_ = false;
};

StagedFile::StagedFile(const QString &folder) {
  removeAbandoned(folder);
  const QDir dir(folder);
  // Tries up to 100 random base-36 names. A name already in use is retried, and any other open
  // error ends the attempt.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString path =
        dir.filePath(QLatin1String(kTemporaryPrefix) +
                     QString::number(QRandomGenerator::global()->generate64(), 36));
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST)
        continue;
      failWith(errno);
      return;
    }
    // A cleaner that found the file before it was locked removes it: start over.
    struct stat info {};
    // Only EWOULDBLOCK means another process holds the lock. A link count of 0 means a cleaner
    // already unlinked the file.
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (taken || (::fstat(fd, &info) == 0 && info.st_nlink == 0)) {
      ::close(fd);
      continue;
    }
    sink_ = std::make_unique<Sink>(fd);
    temporaryPath_ = path;
    return;
  }
  // Every one of the 100 names was already in use or taken away.
  failWith(EEXIST);
}

StagedFile::~StagedFile() {
  // Removed while still locked, so no cleaner races for it.
  if (sink_ && !named_)
    ::unlink(native(temporaryPath_).constData());
}

bool StagedFile::isOpen() const {
  return sink_ != nullptr;
}

// A reason recorded by a failed step wins over the Sink's write error.
QString StagedFile::errorString() const {
  if (error_.isEmpty() && sink_ && sink_->failed())
    return sink_->errorString();
  return error_;
}

QIODevice *StagedFile::device() {
  return sink_.get();
}

bool StagedFile::failWith(int error) {
  error_ = qt_error_string(error);
  return false;
}

bool StagedFile::finishWriting() {
  // Refuses once the file is named, so the data gets a name only once.
  if (!sink_ || named_ || !sink_->flushBuffer())
    return false;
  // On disk before it has a name: a crash of the machine leaves no empty file.
  if (::fsync(sink_->fd()) != 0)
    return failWith(errno);
  return true;
}

StagedFile::Claim StagedFile::claim(const QString &path) {
  if (!finishWriting())
    return Claim::Failed;
  const QByteArray from = native(temporaryPath_), to = native(path);
  // RENAME_NOREPLACE makes the name check and the rename a single step, so an existing file is
  // never overwritten.
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
    named_ = true;
    return Claim::Done;
  }
  int error = errno;
  // File systems without the no-replace rename still refuse a link to a taken name.
  if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) {
    if (::link(from.constData(), to.constData()) == 0) {
      ::unlink(from.constData());
      named_ = true;
      return Claim::Done;
    }
    error = errno;
  }
  // After NameTaken the temporary stays unnamed and may be claimed again under another name.
  if (error == EEXIST)
    return Claim::NameTaken;
  failWith(error);
  return Claim::Failed;
}

bool StagedFile::replace(const QString &path) {
  if (!finishWriting())
    return false;
  const QByteArray to = native(path);
  struct stat existing {};
  // A missing destination is fine: rename creates it with the temporary's own mode.
  if (::lstat(to.constData(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) {
      error_ = QStringLiteral("it is not a regular file");
      return false;
    }
    ::fchmod(sink_->fd(), existing.st_mode & 07777);
  }
  if (::rename(native(temporaryPath_).constData(), to.constData()) != 0)
    return failWith(errno);
  named_ = true;
  return true;
}

QString StagedFile::followLinks(const QString &path) {
  QFileInfo info(path);
  for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
    info = QFileInfo(info.symLinkTarget());
  return info.absoluteFilePath();
}

QString StagedFile::whyNotReplaceable(const QString &path, bool evenReadOnly) {
  struct stat info {};
  const QByteArray name = native(path);
  if (::lstat(name.constData(), &info) != 0)
    return errno == ENOENT ? QString() : qt_error_string(errno);
  // A link is judged by what it points at, and a link to nothing is refused.
  if (S_ISLNK(info.st_mode) && ::stat(name.constData(), &info) != 0)
    return errno == ENOENT ? QStringLiteral("it is a symbolic link to nothing")
                           : qt_error_string(errno);
  if (S_ISDIR(info.st_mode))
    return QStringLiteral("it is a folder");
  if (!S_ISREG(info.st_mode))
    return QStringLiteral("it is not a regular file (a device, FIFO or socket); only regular "
                          "files are replaced");
  // Write permission in the mode, not access(): an administrator may write anything.
  const bool readOnly =
      !(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) || ::access(name.constData(), W_OK) != 0;
  if (readOnly && !evenReadOnly)
    return QStringLiteral("it is read-only");
  return {};
}

void StagedFile::removeAbandoned(const QString &folder) {
  const QDir dir(folder);
  const QStringList names = dir.entryList({QLatin1String(kTemporaryPrefix) + QLatin1Char('*')},
                                          QDir::Files | QDir::Hidden | QDir::System);
  for (const QString &name : names) {
    const QByteArray path = native(dir.filePath(name));
    // O_NONBLOCK keeps the open from hanging on a FIFO that carries the prefix.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
      continue;
    // A live writer holds the lock; a dead one's lock went with it.
    struct stat held {
    }, named{};
    // The file is unlinked only if this call got its lock, it is a regular file, and its name
    // still leads to the same inode, so a file swapped in under that name after the open is left
    // alone.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
        ::lstat(path.constData(), &named) == 0 && sameFile(held, named) && S_ISREG(held.st_mode))
      ::unlink(path.constData());
    ::close(fd);
  }
}

bool StagedFile::makeFolder(const QString &folder, QString *error) {
  const QString absolute = QDir(folder).absolutePath();
  if (QFileInfo(absolute).isDir())
    return true;
  QString path;
  // Creates each component from the root down: for /a/b/c with /a present, it makes /a/b and then
  // /a/b/c. An existing non-folder on the way gives ENOTDIR.
  for (const QString &part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    path += QLatin1Char('/') + part;
    if (::mkdir(native(path).constData(), 0777) == 0)
      continue;
    int reason = errno;
    if (reason == EEXIST) {
      if (QFileInfo(path).isDir())
        continue;
      reason = ENOTDIR;
    }
    if (error)
      *error = qt_error_string(reason);
    return false;
  }
  return true;
}

void StagedFile::setWriteLimitForTesting(qint64 bytes) {
  writeLimit().store(bytes);
}

} // namespace parvello
