#pragma once

#include "pixels/Image.h"

#include <QString>
#include <functional>

namespace parvello {

class ViewController;

// How a photo moves from one screen to the next. A screen that is done with a
// photo asks for the next screen by its identifier; the app says how each
// screen takes a photo, so no screen knows another screen's class.
class ScreenHandOff {
public:
  // Makes the screen `identifier` with `photo`, presents it over `presenter`
  // and tells whether it was presented.
  using Opener = std::function<bool(ViewController *presenter, const Image &photo)>;

  static void setOpener(const QString &identifier, Opener opener);
  // False when no opener is known for `identifier` or it presented nothing.
  static bool open(const QString &identifier, ViewController *presenter, const Image &photo);
  // The same for a screen that starts without a photo (the photo picker).
  static bool open(const QString &identifier, ViewController *presenter);
};

} // namespace parvello
