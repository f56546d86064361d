#pragma once

#include <QString>

namespace parvello {

// A private folder in the temporary folder ($TMPDIR) that lives as long as
// this object and never outlives its process for long: it is named
// PREFIX-PID-XXXXXX and holds a lock file locked while the process runs.
// The object removes the folder; TerminationSignals removes every live one
// when a signal ends the process; sweepAbandoned() at the next start removes
// those of processes killed outright (kill -9, a crash, power loss).
class ProcessFolder {
public:
  static constexpr const char *kLockFileName = "owner.lock";

  // Makes the folder; check isValid().
  explicit ProcessFolder(const QString &prefix);
  ~ProcessFolder();
  ProcessFolder(const ProcessFolder &) = delete;
  ProcessFolder &operator=(const ProcessFolder &) = delete;

  bool isValid() const { return lockFd_ >= 0; }
  QString path() const { return path_; }
  QString filePath(const QString &name) const;

  // Removes the folders PREFIX-* in the temporary folder whose owner no
  // longer runs: their lock file is free, or, made before it had one, their
  // owner's process id is gone. A folder of a running process is never
  // touched. Returns how many went.
  static int sweepAbandoned(const QString &prefix);

  // Removes every folder this process still has. Safe from any thread, also
  // while the owners are in use (their later files fail to open); meant for
  // the last moments of a process.
  static void removeAllLive();

private:
  QString path_;
  int lockFd_ = -1;
};

} // namespace parvello
