#include "pixels/UnsharpMaskFilter.h"

#include "pixels/GaussianBlur.h"
#include "pixels/LinearPixels.h"
#include "pixels/Parallel.h"

#include <opencv2/core.hpp>

namespace parvello {

UnsharpMaskFilter::UnsharpMaskFilter()
    : Filter("CIUnsharpMask", {{"inputRadius", 2.5}, {"inputIntensity", 0.5}}) {}

Image UnsharpMaskFilter::apply(const Image &image, double sigma, double amount) {
  const float intensity = float(amount);
  if (sigma <= 0 || intensity == 0.f)
    return image;
  const QImage &src = image.qimage();
  const int reach = GaussianBlur::margin(sigma);
  const auto layout = LinearPixels::layoutFor(src);
  cv::Mat padded(src.height() + 2 * reach, src.width() + 2 * reach,
                 CV_32FC(LinearPixels::channels(layout)));
  const cv::Rect inner(reach, reach, src.width(), src.height());
  LinearPixels::decode(src, padded(inner), layout);
  cv::copyMakeBorder(padded(inner).clone(), padded, reach, reach, reach, reach,
                     cv::BORDER_REPLICATE);
  cv::Mat blurred = GaussianBlur::blurPadded(padded, sigma);
  const cv::Mat original = padded(inner);
  // out = in + intensity (in - blur), written over the blur.
  const int values = blurred.cols * blurred.channels();
  Parallel::forRows(blurred.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const float *in = original.ptr<float>(y);
      float *out = blurred.ptr<float>(y);
      for (int i = 0; i < values; ++i)
        out[i] = in[i] + intensity * (in[i] - out[i]);
    }
  });
  const QImage out = LinearPixels::encode(blurred);
  return out.isNull() ? Image() : Image(out, image.scale());
}

FilterImage UnsharpMaskFilter::render(const FilterImage &input) const {
  const Image out = apply(input.image(), number("inputRadius"), number("inputIntensity"));
  return out.isNull() ? FilterImage() : FilterImage(out, input.origin());
}

} // namespace parvello
