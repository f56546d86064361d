#pragma once

#include "pixels/Image.h"

#include <functional>

namespace parvello {

class ViewController;

// Brings a photo in from the library: the photo picker over a screen, the
// picked photo read at full size, the cropper at 3 : 4, and the cropped photo
// handed to the caller once the cropper has gone. The picker opens on the
// album opened last (kept in the settings). Cancel on either screen ends the
// flow and hands nothing over.
class PhotoImportFlow {
public:
  // Prepares the picked photo for the cropper (e.g. scales it); identity when empty.
  using Prepare = std::function<Image(const Image &)>;
  using Cropped = std::function<void(const Image &)>;
  // Resumes the draft in a folder.
  using DraftPicked = std::function<void(const QString &folder)>;

  // Presents the picker over `presenter`, animated. False when `presenter`
  // can't present it (it already presents a screen). With `draftPicked`
  // the picker offers the kept drafts too; a picked draft goes there once
  // the picker has gone, without the cropper.
  static bool pickAndCrop(ViewController *presenter, Prepare prepare, Cropped cropped,
                          DraftPicked draftPicked = {});
  // Presents the cropper with `photo` over `presenter`, animated.
  static bool crop(ViewController *presenter, const Image &photo, Cropped cropped);

  // The cropper's fixed ratio, width : height.
  static constexpr int kRatioWidth = 3;
  static constexpr int kRatioHeight = 4;
};

} // namespace parvello
