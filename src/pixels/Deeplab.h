#pragma once

#include "pixels/DeeplabInput.h"
#include "pixels/DeeplabOutput.h"

#include <QString>

#include <opencv2/dnn.hpp>
#include <optional>

namespace parvello {

// The person segmentation network: the "Deeplab" model resource, an ONNX
// graph run by OpenCV's dnn module. Input "ImageTensor__0" is a 513×513 RGB
// picture, output "ResizeBilinear_3__0" holds 21 PASCAL VOC class scores per
// position. A Deeplab serves one call; nothing is cached between calls.
class Deeplab {
public:
  static constexpr int kInputSize = 513;

  // Loads the network; nothing when the file is missing or not a usable model.
  static std::optional<Deeplab> load(const QString &path);

  // Runs the network once; nothing when the input is unusable or the run fails.
  std::optional<DeeplabOutput> prediction(const DeeplabInput &input);

private:
  explicit Deeplab(cv::dnn::Net model) : model(std::move(model)) {}

  cv::dnn::Net model;
};

} // namespace parvello
