#include "pixels/VignetteFilter.h"

#include "pixels/ColorMatrix.h"
#include "pixels/Smoothstep.h"

#include <cmath>
#include <limits>

namespace parvello {

VignetteFilter::VignetteFilter()
    : Filter("CIVignette", {{"inputIntensity", 0.0}, {"inputRadius", 1.0}}) {}

Image VignetteFilter::apply(const Image &image, double amount, double radius) {
  const float intensity = float(amount);
  const QSize size = image.sizePx();
  const float cx = size.width() * 0.5f, cy = size.height() * 0.5f;
  const float reach = float(radius) * std::hypot(cx, cy);
  // Distance in units of the radius; a zero radius puts everything but the
  // very centre beyond it.
  const float inv = reach > 0 ? 1.f / reach : std::numeric_limits<float>::infinity();
  auto gain = [&](int y, float *k) {
    const float dy = (y + 0.5f - cy) * (y + 0.5f - cy);
    for (int x = 0; x < size.width(); ++x) {
      const float dx = x + 0.5f - cx;
      const float d = std::sqrt(dx * dx + dy);
      const float t = d > 0 ? d * inv : 0.f;
      k[x] = 1.f - intensity * Smoothstep::value(0.f, 1.f, t);
    }
  };
  return ColorMatrix::identity().apply(image, ColorMatrix::Space::Linear, gain);
}

FilterImage VignetteFilter::render(const FilterImage &input) const {
  return FilterImage(apply(input.image(), number("inputIntensity"), number("inputRadius")),
                     input.origin());
}

} // namespace parvello
