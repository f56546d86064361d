#include "services/ProcessFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace parvello {

namespace {

// A folder without its lock file is the owner's for this long after it was
// last changed: the owner makes the lock file right after the folder.
constexpr time_t kUnlockedGraceSeconds = 60;

struct LiveFolders {
  std::mutex mutex;
  std::vector<QByteArray> paths;
};

LiveFolders &liveFolders() {
  static LiveFolders folders;
  return folders;
}

// Removes what the folder open as `dirFd` holds, never following a link.
void removeContents(int dirFd) {
  DIR *dir = ::fdopendir(dirFd);
  if (!dir) {
    ::close(dirFd);
    return;
  }
  while (const dirent *entry = ::readdir(dir)) {
    const char *name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
      continue;
    if (::unlinkat(::dirfd(dir), name, 0) == 0 || (errno != EISDIR && errno != EPERM))
      continue;
    const int child = ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child >= 0) {
      removeContents(child);
      ::unlinkat(::dirfd(dir), name, AT_REMOVEDIR);
    }
  }
  ::closedir(dir);
}

// Removes the folder at `path` and everything in it; a link at `path` is
// left alone.
void removeFolder(const QByteArray &path) {
  // A file made while the folder is emptied keeps it: empty it again.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
      return;
    removeContents(fd);
    if (::rmdir(path.constData()) == 0 || errno != ENOTEMPTY)
      return;
  }
}

// Whether the process that made folder `name` (PREFIX-PID-XXXXXX) may still
// be running; a name without a process id is an old one's.
bool ownerMayRun(const QString &name, const QString &prefix) {
  const QStringList parts = name.mid(prefix.size() + 1).split(QLatin1Char('-'));
  bool ok = false;
  const qint64 pid = parts.size() == 2 ? parts.first().toLongLong(&ok) : 0;
  if (!ok || pid <= 0)
    return false;
  return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

ProcessFolder::ProcessFolder(const QString &prefix) {
  for (int attempt = 0; attempt < 100 && lockFd_ < 0; ++attempt) {
    QByteArray folder = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + prefix +
                                          QStringLiteral("-%1-XXXXXX").arg(::getpid()));
    if (!::mkdtemp(folder.data()))
      return;
    const QByteArray lock = folder + '/' + kLockFileName;
    const int fd =
        ::open(lock.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      removeFolder(folder);
      return;
    }
    // A sweeper that found the lock file before it was locked takes the
    // folder away: make another one.
    struct stat info {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &info) != 0 || info.st_nlink == 0) {
      ::close(fd);
      continue;
    }
    LiveFolders &live = liveFolders();
    const std::lock_guard guard(live.mutex);
    live.paths.push_back(folder);
    path_ = QFile::decodeName(folder);
    lockFd_ = fd;
  }
}

ProcessFolder::~ProcessFolder() {
  if (lockFd_ < 0)
    return;
  const QByteArray folder = QFile::encodeName(path_);
  LiveFolders &live = liveFolders();
  {
    const std::lock_guard guard(live.mutex);
    std::erase(live.paths, folder);
  }
  removeFolder(folder);
  ::close(lockFd_);
}

QString ProcessFolder::filePath(const QString &name) const {
  return path_ + QLatin1Char('/') + name;
}

int ProcessFolder::sweepAbandoned(const QString &prefix) {
  const QDir temp(QDir::tempPath());
  int removed = 0;
  for (const QString &name : temp.entryList({prefix + QStringLiteral("-*")},
                                            QDir::Dirs | QDir::Hidden | QDir::NoSymLinks)) {
    const QByteArray folder = QFile::encodeName(temp.filePath(name));
    struct stat info {};
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid())
      continue;
    const QByteArray lock = folder + '/' + kLockFileName;
    const int fd = ::open(lock.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      // Held for as long as the folder goes, so that two sweepers never
      // both take it.
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        removeFolder(folder);
        ++removed;
      }
      ::close(fd);
      continue;
    }
    if (errno != ENOENT || std::time(nullptr) - info.st_mtime < kUnlockedGraceSeconds ||
        ownerMayRun(name, prefix))
      continue;
    removeFolder(folder);
    ++removed;
  }
  return removed;
}

void ProcessFolder::removeAllLive() {
  LiveFolders &live = liveFolders();
  const std::lock_guard guard(live.mutex);
  for (const QByteArray &folder : live.paths)
    removeFolder(folder);
  live.paths.clear();
}

} // namespace parvello
