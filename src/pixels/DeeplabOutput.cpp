/*
 * Reads the network's named outputs from the provider map; the class scores are looked up on the
 * first request and that result, even an empty Mat, is kept for later calls.
 */
#include "pixels/DeeplabOutput.h"

namespace parvello {

QStringList DeeplabOutput::featureNames() const {
  QStringList names;
  for (const auto &entry : provider)
    names << entry.first;
  return names;
}

cv::Mat DeeplabOutput::featureValueForName(const QString &name) const {
  const auto it = provider.find(name);
  return it == provider.end() ? cv::Mat() : it->second;
}

const cv::Mat &DeeplabOutput::ResizeBilinear_3__0() {
  if (!scores_)
    scores_ = featureValueForName(QStringLiteral("ResizeBilinear_3__0"));
  return *scores_;
}

} // namespace parvello
