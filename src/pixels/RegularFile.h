#pragma once

#include <QString>

class QFile;

namespace parvello {

// Opens library files for reading without ever blocking: a path that is, or
// links to, a FIFO, a socket or a device is refused. It is looked at before
// it is opened (opening a FIFO waits for a writer; opening a device can act)
// and checked again once open, in case it was swapped in between.
class RegularFile {
public:
  // Opens `path` into `file` (read only); false and one sentence naming the
  // file and what it is in `error` otherwise.
  static bool open(const QString &path, QFile &file, QString *error = nullptr);
};

} // namespace parvello
