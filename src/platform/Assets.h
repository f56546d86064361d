#pragma once

#include "platform/Image.h"

#include <QFont>
#include <QString>

namespace parvello {

// Resolves catalogue names to artwork and fonts. Artwork lives in one folder:
// the "assets" folder next to the binary, PARVELLO_ASSETS from the environment,
// or the folder given with --assets. A missing name yields nothing (and one
// line in the debug log), never a crash.
class Assets {
public:
  static void setRoot(const QString &dir);
  static QString root();

  // The picture named `name` at the given scale (pixels per point), or a null
  // Image when there is none.
  static Image image(const QString &name, qreal scale = 3.0);
  // Path of the file behind a name, or empty.
  static QString path(const QString &name);

  // The font named in a catalogue, at a point size.
  static QFont font(const QString &name, qreal pointSize);
};

} // namespace parvello
