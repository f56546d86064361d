/*
 * Manages draft folders on disk. The static helpers find, move aside and delete folders under
 * root(). Each DraftFolder object creates or takes over one folder and holds its owner.lock for as
 * long as the object lives. kept() counts a folder whose lock can be taken as left behind, so a
 * folder an editor holds is skipped. Folder names come from stamp(), a UTC time plus a random
 * suffix.
 */
#include "services/DraftFolder.h"

#include "services/StagedFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>

namespace parvello {

namespace {

QString &rootOverride() {
  static QString folder;
  return folder;
}

QString stamp() {
  // Six hex digits of a random number below 2^20; for example 0x3f2a is written as "-003f2a".
  return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz")) +
         QStringLiteral("-%1").arg(QRandomGenerator::global()->bounded(1u << 20), 6, 16,
                                   QLatin1Char('0'));
}

} // namespace

QString DraftFolder::root() {
  // A setRoot value wins over the environment variable, which wins over the platform default.
  if (!rootOverride().isEmpty())
    return rootOverride();
  if (const QString folder = qEnvironmentVariable(kRootVariable); !folder.isEmpty())
    return folder;
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/drafts");
}

void DraftFolder::setRoot(const QString &folder) {
  rootOverride() = folder;
}

QString DraftFolder::asideRoot() {
  return root() + QStringLiteral("-set-aside");
}

QList<DraftFolder::Entry> DraftFolder::kept() {
  QList<Entry> entries;
  const QDir folder(root());
  for (const QFileInfo &each : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString path = each.absoluteFilePath();
    const QFileInfo description(path + QLatin1Char('/') + kDescriptionFile);
    QLockFile lock(path + QLatin1Char('/') + kLockFile);
    lock.setStaleLockTime(0);
    // Probed with no wait and released at once; the probe only tells whether some editor holds the
    // folder.
    if (!lock.tryLock(0))
      continue; // an editor is writing it
    lock.unlock();
    // A folder without a description was made by an editor that never wrote
    // one: nothing to offer, nothing lost.
    if (!description.exists()) {
      QDir(path).removeRecursively();
      continue;
    }
    entries.append({path, description.lastModified(), path + QLatin1Char('/') + kThumbnailFile});
  }
  // Newest description first; std::sort is not stable, so equal times keep no set order.
  std::sort(entries.begin(), entries.end(),
            [](const Entry &a, const Entry &b) { return a.written > b.written; });
  return entries;
}

QString DraftFolder::moveAside(const QString &path, QString *error) {
  QString why;
  if (!StagedFile::makeFolder(asideRoot(), &why)) {
    if (error)
      *error = why;
    return {};
  }
  const QString target =
      asideRoot() + QLatin1Char('/') + QFileInfo(path).fileName() + QStringLiteral("-") + stamp();
  // On failure the draft stays where it was and its path is not returned.
  if (!QDir().rename(path, target)) {
    if (error)
      *error = QStringLiteral("the folder could not be moved");
    return {};
  }
  return target;
}

bool DraftFolder::remove(const QString &path) {
  return QDir(path).removeRecursively();
}

DraftFolder::DraftFolder() {
  if (!StagedFile::makeFolder(root(), &error_))
    return;
  path_ = root() + QLatin1Char('/') + stamp();
  // mkdir, unlike mkpath, fails when the name already exists, so two objects never share a new
  // folder.
  if (!QDir().mkdir(path_)) {
    error_ = QStringLiteral("the folder %1 could not be made").arg(path_);
    return;
  }
  takeLock();
}

DraftFolder::DraftFolder(const QString &path) : path_(path) {
  // The path is not checked first; a folder that is missing or not writable makes the lock fail
  // and leaves error_ set.
  takeLock();
}

DraftFolder::~DraftFolder() = default;

bool DraftFolder::takeLock() {
  auto lock = std::make_unique<QLockFile>(filePath(kLockFile));
  // The lock of an editor that died is taken over at once.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) {
    // LockFailedError means a live holder; any other error, such as permissions, gets the second
    // message.
    error_ = lock->error() == QLockFile::LockFailedError
                 ? QStringLiteral("another editor has this draft open")
                 : QStringLiteral("the draft's folder cannot be written");
    return false;
  }
  // Only a held lock is kept, so isValid() is exactly "lock held"; destroying lock_ with the
  // object releases it.
  lock_ = std::move(lock);
  return true;
}

bool DraftFolder::isValid() const {
  return lock_ != nullptr;
}

QString DraftFolder::filePath(const QString &name) const {
  return path_ + QLatin1Char('/') + name;
}

} // namespace parvello
