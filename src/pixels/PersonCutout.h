#pragma once

#include "pixels/Image.h"

#include <QString>

namespace parvello {

// Cuts the person out of a photo, at the photo's own size: the network's
// person mask brought up to the photo's size along its edges
// (MaskRefinement), and the photo cut through it so everything but the
// person is transparent. A photo gives a cut-out only when PersonDetector
// finds a person in it. This is what the editor's background replacement
// and `parvello-cli cutout` run.
class PersonCutout {
public:
  enum class Outcome {
    Person,   // the cut-out is made
    NoPerson, // the photo shows no person
    Failed,   // the network or the face detector could not be used
  };
  struct Result {
    Outcome outcome = Outcome::Failed;
    Image cut; // the photo's size and scale; null unless a person was found
  };

  static Result cutOutPerson(const Image &photo, const QString &modelPath,
                             const QString &detectorFolder);
};

} // namespace parvello
