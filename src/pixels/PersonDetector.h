#pragma once

#include "pixels/Image.h"

#include <QRect>
#include <QString>
#include <opencv2/core.hpp>
#include <vector>

namespace parvello {

// Tells whether a photo shows a person. The segmentation network marks
// whatever stands out (a cup, a leaf, a cat) much as it marks a person, so
// its mask alone cannot say. A person is found where two independent
// signals agree: OpenCV's face detectors (the frontal cascade, and the
// profile cascade both ways round, for faces seen from the side) find a
// face, and the network's mask covers at least half of that face with the
// network sure (a margin of at least kSureMargin) of most of its mask
// around it. Faces down to 1/25 of the photo's short side are looked for,
// which finds people far off in the picture and every face of a group.
class PersonDetector {
public:
  // The detector files in this folder (haarcascade_frontalface_alt2.xml,
  // haarcascade_profileface.xml); the detector finds nothing when they are
  // missing.
  explicit PersonDetector(const QString &detectorFolder);

  // Faces in the photo, in the photo's pixels.
  std::vector<QRect> faces(const Image &photo) const;

  // Whether the photo shows a person, given the network's person margin per
  // position (S × S floats over the whole photo, at least 0 where it sees a
  // person, the more the surer).
  bool seesPerson(const Image &photo, const cv::Mat &personMargin) const;

  // Whether the folder holds the detector files.
  bool isUsable() const;

  static constexpr float kSureMargin = 8.f;
  static constexpr double kMinCoverage = 0.5;
  static constexpr double kMinSureShare = 0.5;

private:
  QString folder_;
};

} // namespace parvello
