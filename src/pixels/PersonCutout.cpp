/*
 * Runs the segmentation, checks that a person is shown, and then refines the mask into a cut-out,
 * reporting which outcome occurred.
 */
#include "pixels/PersonCutout.h"

#include "pixels/MaskRefinement.h"
#include "pixels/PersonDetector.h"
#include "pixels/Segmentation.h"

namespace parvello {

PersonCutout::Result PersonCutout::cutOutPerson(const Image &photo, const QString &modelPath,
                                                const QString &detectorFolder) {
  // The detector is checked before the network runs, so missing cascade files end the call as
  // Failed without a segmentation.
  const PersonDetector detector(detectorFolder);
  if (photo.isNull() || !detector.isUsable())
    return {};
  const std::optional<Segmentation::Answer> answer = Segmentation::segment(photo, modelPath);
  if (!answer)
    return {};
  if (!detector.seesPerson(photo, answer->personMargin))
    return {Outcome::NoPerson, Image()};
  const Image cut = MaskRefinement::cutOut(photo, answer->mask);
  // A cut-out that could not be made counts as Failed, not NoPerson.
  return cut.isNull() ? Result{} : Result{Outcome::Person, cut};
}

} // namespace parvello
