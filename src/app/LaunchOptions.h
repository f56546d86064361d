#pragma once

#include "services/DeviceProfile.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace parvello {

// What the command line asks for: the phone to emulate, where pictures are
// saved, where artwork comes from, what the camera shows and a photo to open.
struct LaunchOptions {
  DeviceProfile device;
  QString libraryDir;
  QString assetsDir;
  // A video or picture the camera shows instead of a camera device.
  QString cameraFile;
  QString photo;

  enum class Outcome { Run, ShowHelp, ShowVersion, Error };
  struct Parsed;

  // Parses the process arguments (the first is the program name).
  static Parsed parse(const QStringList &arguments);
};

struct LaunchOptions::Parsed {
  Outcome outcome = Outcome::Run;
  LaunchOptions options;
  // The usage text for ShowHelp, the message for Error.
  QString text;
};

} // namespace parvello
