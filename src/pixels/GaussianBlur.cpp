#include "pixels/GaussianBlur.h"

#include "pixels/LinearPixels.h"
#include "pixels/Parallel.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <vector>

namespace parvello {

int GaussianBlur::margin(double sigma) {
  return sigma > 0 ? std::max(1, int(std::ceil(3.0 * sigma))) : 0;
}

cv::Mat GaussianBlur::blurPadded(const cv::Mat &padded, double sigma) {
  const int reach = margin(sigma);
  const cv::Mat kernel = cv::getGaussianKernel(2 * reach + 1, sigma, CV_32F);
  cv::Mat out(padded.rows - 2 * reach, padded.cols - 2 * reach, padded.type());
  // Each band reads `reach` extra rows above and below, so the bands add up
  // to exactly one whole-plane convolution.
  Parallel::forRows(
      out.rows,
      [&](int begin, int end) {
        cv::Mat band;
        cv::sepFilter2D(padded.rowRange(begin, end + 2 * reach), band, CV_32F, kernel, kernel,
                        cv::Point(-1, -1), 0, cv::BORDER_CONSTANT);
        band(cv::Rect(reach, reach, out.cols, end - begin)).copyTo(out.rowRange(begin, end));
      },
      std::max(16, 2 * reach));
  return out;
}

namespace {

// Weighted share of a row of ones that falls inside [0, length) after
// blurring, for each of length + 2 * reach output positions.
std::vector<float> blurredOnes(int length, const cv::Mat &kernel, int reach) {
  std::vector<float> out(size_t(length + 2 * reach), 0.f);
  for (int i = 0; i < int(out.size()); ++i) {
    float sum = 0.f;
    for (int k = -reach; k <= reach; ++k) {
      const int src = i - reach + k;
      if (src >= 0 && src < length)
        sum += kernel.at<float>(k + reach);
    }
    out[size_t(i)] = sum;
  }
  return out;
}

// Fills the `reach`-wide border of a padded plane with copies of the edge.
void replicateBorder(cv::Mat &padded, int reach) {
  const cv::Rect inner(reach, reach, padded.cols - 2 * reach, padded.rows - 2 * reach);
  cv::Mat copy;
  cv::copyMakeBorder(padded(inner), copy, reach, reach, reach, reach,
                     cv::BORDER_REPLICATE | cv::BORDER_ISOLATED);
  padded = copy;
}

} // namespace

FilterImage GaussianBlur::apply(const FilterImage &input, double sigma) {
  if (input.isNull() || sigma <= 0)
    return input;
  const QImage &src = input.image().qimage();
  const int reach = margin(sigma);
  const auto layout = LinearPixels::layoutFor(src);
  const int type = CV_32FC(LinearPixels::channels(layout));
  // Transparent black all around: the input, then 2 * reach of zeros, so
  // the grown result sees the full kernel everywhere.
  cv::Mat padded = cv::Mat::zeros(src.height() + 4 * reach, src.width() + 4 * reach, type);
  LinearPixels::decode(src, padded(cv::Rect(2 * reach, 2 * reach, src.width(), src.height())),
                       layout);
  const cv::Mat blurred = blurPadded(padded, sigma);
  QImage out;
  if (layout == LinearPixels::Layout::Rgba) {
    out = LinearPixels::encode(blurred);
  } else {
    // An opaque input's blurred alpha is separable: the product of the
    // blurred row and column coverage.
    const cv::Mat kernel = cv::getGaussianKernel(2 * reach + 1, sigma, CV_32F);
    const auto cols = blurredOnes(src.width(), kernel, reach);
    const auto rows = blurredOnes(src.height(), kernel, reach);
    out = LinearPixels::encode(blurred, cols.data(), rows.data());
  }
  if (out.isNull())
    return FilterImage();
  return FilterImage(Image(out, input.image().scale()), input.origin() - QPoint(reach, reach));
}

Image GaussianBlur::applyClamped(const Image &input, double sigma) {
  if (input.isNull() || sigma <= 0)
    return input;
  const QImage &src = input.qimage();
  const int reach = margin(sigma);
  const auto layout = LinearPixels::layoutFor(src);
  cv::Mat padded(src.height() + 2 * reach, src.width() + 2 * reach,
                 CV_32FC(LinearPixels::channels(layout)));
  LinearPixels::decode(src, padded(cv::Rect(reach, reach, src.width(), src.height())), layout);
  replicateBorder(padded, reach);
  const QImage out = LinearPixels::encode(blurPadded(padded, sigma));
  return out.isNull() ? Image() : Image(out, input.scale());
}

} // namespace parvello
