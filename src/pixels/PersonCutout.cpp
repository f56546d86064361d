#include "pixels/PersonCutout.h"

#include "pixels/HelperMethods.h"
#include "pixels/Segmentation.h"

namespace parvello {

Image PersonCutout::cutOutPerson(const Image &photo, int screenScale, const QString &modelPath) {
  const Image mask = Segmentation::segmentationMask(photo, screenScale, modelPath);
  if (mask.isNull())
    return Image();
  // Both go in at one pixel per point, as the compositing measures in points.
  return HelperMethods().maskImageWithMaskImage(photo.withScale(1), mask.withScale(1));
}

} // namespace parvello
