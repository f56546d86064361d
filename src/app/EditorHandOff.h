#pragma once

#include "pixels/Image.h"

namespace parvello {

class ViewController;

// Opens the editor on a photo the way every entry to it does: a new editor
// screen from its identifier with `selectedImage` = the photo and `isFirst` =
// true, presented animated over `presenter`.
class EditorHandOff {
public:
  // The configured editor screen, or nullptr when none can be made.
  static ViewController *makeEditor(const Image &photo);
  // Presents it; when no editor can be made, tells the user and returns false.
  static bool present(ViewController *presenter, const Image &photo);
  // From this many pixels on, the progress overlay shows while the editor
  // is set up.
  static constexpr qint64 kLargePhotoPixels = 16'000'000;

  // The ways in from outside: a photo picked from the library, or one in
  // hand (the command line, a dropped file), is cropped to 3 : 4 first; the
  // editor then opens over `presenter` once the cropper has gone. A draft
  // picked from the library's Drafts album reopens as it was left.
  static bool pickAndEdit(ViewController *presenter);
  static bool cropAndEdit(ViewController *presenter, const Image &photo);
};

} // namespace parvello
