// parvello-modelconv IN.tflite OUT.onnx [--size 256|513]
//
// Builds the app's "Deeplab" segmentation graph from a TFLite person
// segmentation network, then loads the result with OpenCV's dnn module and
// runs it once so that a graph OpenCV cannot use never reaches the app. The
// output is written to a temporary file and renamed into place at the end.

#include "DeeplabConverter.h"

#include <opencv2/dnn.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

using namespace parvello::modelconv;

namespace {

void check(const std::string &onnx, int size) {
  cv::dnn::Net net = cv::dnn::readNetFromONNX(onnx.data(), onnx.size());
  const int dims[] = {1, 3, DeeplabConverter::kInputSize, DeeplabConverter::kInputSize};
  net.setInput(cv::Mat(4, dims, CV_32F, cv::Scalar(128)), "ImageTensor__0");
  const cv::Mat out = net.forward("ResizeBilinear_3__0");
  if (out.dims != 3 || out.size[0] != DeeplabConverter::kClasses || out.size[1] != size ||
      out.size[2] != size)
    throw std::runtime_error("the converted graph gives an output of the wrong shape");
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--size")) {
    std::cerr << "usage: parvello-modelconv IN.tflite OUT.onnx [--size 256|513]\n";
    return 2;
  }
  const int size = argc == 5 ? std::atoi(argv[4]) : 256;
  if (size != 256 && size != 513) {
    std::cerr << "parvello-modelconv: --size must be 256 or 513\n";
    return 2;
  }
  const std::filesystem::path out = argv[2];
  const std::filesystem::path partial = out.string() + ".partial";
  try {
    const TfliteModel model(argv[1]);
    const std::string onnx =
        DeeplabConverter::convert(model, size)
            .serialize("parvello-modelconv",
                       "Converted from MediaPipe selfie segmentation (" + model.description() +
                           "), Copyright Google LLC, Apache License 2.0; modified: "
                           "NCHW layout, 513x513 RGB input, 21 PASCAL VOC class scores.",
                       14);
    check(onnx, size);
    {
      std::ofstream file(partial, std::ios::binary | std::ios::trunc);
      file.write(onnx.data(), std::streamsize(onnx.size()));
      if (!file.flush())
        throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, out);
  } catch (const std::exception &e) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    std::cerr << "parvello-modelconv: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
