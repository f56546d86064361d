#pragma once

#include <QString>
#include <QTemporaryDir>

namespace parvello::test {

// A settings file and a photo library folder ("Library") in a temporary
// folder, in use for the life of the object.
class TemporaryLibrary {
public:
  TemporaryLibrary();
  ~TemporaryLibrary();
  TemporaryLibrary(const TemporaryLibrary &) = delete;
  TemporaryLibrary &operator=(const TemporaryLibrary &) = delete;

  bool isValid() const { return dir_.isValid(); }
  // `name` inside the temporary folder ("Library/a.png" lies in the library).
  QString filePath(const QString &name) const { return dir_.filePath(name); }

private:
  QTemporaryDir dir_;
};

} // namespace parvello::test
