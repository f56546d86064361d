#pragma once

#include <QStringList>

#include <map>
#include <opencv2/core.hpp>
#include <optional>

namespace parvello {

// What the segmentation network answers: its named outputs, with the class
// scores "ResizeBilinear_3__0" taken out once and kept.
class DeeplabOutput {
public:
  using FeatureProvider = std::map<QString, cv::Mat>;

  explicit DeeplabOutput(FeatureProvider provider) : provider(std::move(provider)) {}

  QStringList featureNames() const;
  // The output of that name; an empty Mat when there is none.
  cv::Mat featureValueForName(const QString &name) const;

  // The class scores, [C, S, S]; an empty Mat when the network has no such output.
  const cv::Mat &ResizeBilinear_3__0();

  const FeatureProvider provider;

private:
  std::optional<cv::Mat> scores_;
};

} // namespace parvello
