/*
 * Points the settings file and the current photo library at a fresh temporary folder, and clears
 * both paths on destruction.
 */
#include "TemporaryLibrary.h"

#include "services/PhotoLibrary.h"
#include "services/Settings.h"

#include <QDir>

namespace parvello::test {

TemporaryLibrary::TemporaryLibrary() {
  // When the folder can't be made, neither path is set; isValid reports this.
  if (!dir_.isValid())
    return;
  Settings::setFileName(dir_.filePath("Parvello.conf"));
  PhotoLibrary::setCurrentFolder(dir_.filePath("Library"));
  QDir().mkpath(dir_.filePath("Library"));
}

TemporaryLibrary::~TemporaryLibrary() {
  PhotoLibrary::setCurrentFolder({});
  Settings::setFileName({});
}

} // namespace parvello::test
