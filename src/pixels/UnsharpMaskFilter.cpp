#include "pixels/UnsharpMaskFilter.h"

#include "pixels/GaussianBlur.h"
#include "pixels/LinearPixels.h"
#include "pixels/Parallel.h"

#include <opencv2/core.hpp>

namespace parvello {

UnsharpMaskFilter::UnsharpMaskFilter()
    : Filter("CIUnsharpMask", {{"inputRadius", 2.5}, {"inputIntensity", 0.5}}) {}

FilterImage UnsharpMaskFilter::render(const FilterImage &input) const {
  const double sigma = number("inputRadius");
  const float intensity = float(number("inputIntensity"));
  if (sigma <= 0 || intensity == 0.f)
    return input;
  const QImage &src = input.image().qimage();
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
  return out.isNull() ? FilterImage()
                      : FilterImage(Image(out, input.image().scale()), input.origin());
}

} // namespace parvello
