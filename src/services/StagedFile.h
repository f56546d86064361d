#pragma once

#include <QString>

#include <memory>

class QIODevice;

namespace parvello {

// A file that appears under its name complete or not at all. The data goes
// to a hidden temporary file in the destination's folder, named with
// kTemporaryPrefix and locked while its writer lives; claim() or replace()
// then gives it its name in one step. If the writer dies first, only the
// hidden temporary remains, and the next StagedFile in that folder removes it
// (a temporary nobody holds the lock of).
class StagedFile {
public:
  static constexpr const char *kTemporaryPrefix = ".parvello-partial-";

  // Creates the temporary in `folder`; check isOpen().
  explicit StagedFile(const QString &folder);
  // Removes the temporary unless it got its name.
  ~StagedFile();
  StagedFile(const StagedFile &) = delete;
  StagedFile &operator=(const StagedFile &) = delete;

  bool isOpen() const;
  // Why the last step failed, in the file system's words ("No space left on
  // device", "Read-only file system", "Permission denied").
  QString errorString() const;

  // Where the data is written. Its errorString() has the file system's reason
  // once a write failed.
  QIODevice *device();

  enum class Claim { Done, NameTaken, Failed };
  // Gives the data the name `path` (in the same folder) unless a file has it.
  Claim claim(const QString &path);
  // Gives the data the name `path` (in the same folder), replacing the file
  // there in one step, and keeps that file's permissions. Only a regular file
  // is replaced.
  bool replace(const QString &path);

  // The file that replacing `path` should replace: `path` with its symbolic
  // links followed, so a link keeps pointing at the new data. Stage the data
  // in this file's folder.
  static QString followLinks(const QString &path);

  // Why `path` must not be replaced, in one sentence; empty when it may be.
  // A missing file may be created. An existing one (its links followed) must
  // be a regular file: a device, FIFO, socket or folder is never replaced by
  // a file. A link to nothing is refused, as cp does. A read-only file is
  // refused unless `evenReadOnly`.
  static QString whyNotReplaceable(const QString &path, bool evenReadOnly);

  // Removes the temporaries of writers that died in `folder`.
  static void removeAbandoned(const QString &folder);

  // Creates `folder` and its parents; false and the reason otherwise.
  static bool makeFolder(const QString &folder, QString *error);

  // Tests: from now on, writes beyond `bytes` per file fail as on a full disk
  // (negative: no limit).
  static void setWriteLimitForTesting(qint64 bytes);

private:
  bool finishWriting();
  bool failWith(int error);

  class Sink;
  std::unique_ptr<Sink> sink_;
  QString temporaryPath_;
  QString error_;
  bool named_ = false;
};

} // namespace parvello
