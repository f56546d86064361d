/*
 * Loads an ONNX segmentation graph through OpenCV's dnn module and runs it on one picture.
 * prediction rejects anything but a 513-square input, converts it to a planar float blob, sets
 * that blob on the named input, and returns the named output's scores wrapped under that name.
 * load and prediction both turn exceptions into an empty result.
 */
#include "pixels/Deeplab.h"

#include <QFile>

namespace parvello {

namespace {

// The picture as the network's blob: planar RGB floats 0..255, [1,3,H,W].
cv::Mat blobFromPicture(const QImage &picture) {
  // Converting to RGB32 lets every pixel be read as a QRgb whatever the source format was; alpha
  // is dropped.
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const int h = rgb.height(), w = rgb.width();
  const int dims[] = {1, 3, h, w};
  cv::Mat blob(4, dims, CV_32F);
  // The three planes each hold h * w contiguous floats in this newly allocated blob, so stepping
  // the pointers once per pixel fills them in row-major order.
  float *r = blob.ptr<float>(0, 0), *g = blob.ptr<float>(0, 1), *b = blob.ptr<float>(0, 2);
  for (int y = 0; y < h; ++y) {
    const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
    for (int x = 0; x < w; ++x, ++r, ++g, ++b) {
      *r = float(qRed(row[x]));
      *g = float(qGreen(row[x]));
      *b = float(qBlue(row[x]));
    }
  }
  return blob;
}

} // namespace

std::optional<Deeplab> Deeplab::load(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  const QByteArray bytes = file.readAll();
  try {
    // The model is parsed from the bytes already read into memory.
    cv::dnn::Net net = cv::dnn::readNetFromONNX(bytes.constData(), size_t(bytes.size()));
    if (net.empty())
      return std::nullopt;
    return Deeplab(std::move(net));
  } catch (const std::exception &) { // cv::Exception and allocation failures
    return std::nullopt;
  }
}

std::optional<DeeplabOutput> Deeplab::prediction(const DeeplabInput &input) {
  const QImage picture = input.featureValueForName(QStringLiteral("ImageTensor__0"));
  if (picture.width() != kInputSize || picture.height() != kInputSize)
    return std::nullopt;
  try {
    model.setInput(blobFromPicture(picture), "ImageTensor__0");
    // The output layer is requested by name, so only that blob is returned.
    const cv::Mat scores = model.forward("ResizeBilinear_3__0");
    return DeeplabOutput({{QStringLiteral("ResizeBilinear_3__0"), scores}});
  } catch (const std::exception &) { // cv::Exception and allocation failures
    return std::nullopt;
  }
}

} // namespace parvello
