#pragma once

#include "pixels/Deeplab.h"
#include "pixels/Image.h"

namespace parvello {

// Cuts the person out of a photo: the soft person mask, and the photo cut
// through it so everything but the person is transparent. This is what the
// editor's background replacement and `parvello-cli cutout` run.
class PersonCutout {
public:
  // The person on transparency, 500 points wide at screenScale with the
  // photo's aspect ratio (returned at scale 1, one pixel per point of the
  // compositing). Nothing when no mask can be made (model missing or
  // broken); the caller then keeps the photo as it was.
  static Image cutOutPerson(const Image &photo, int screenScale, const QString &modelPath);
};

} // namespace parvello
