#include "pixels/ColorControlsFilter.h"

namespace parvello {

ColorMatrix ColorControlsFilter::matrix(double brightness, double contrast, double saturation) {
  const float b = float(brightness), k = float(contrast), s = float(saturation);
  const float w[3] = {0.2125f, 0.7154f, 0.0721f};
  // Saturation keeps greys, so it commutes with the grey offset of
  // brightness and contrast: out = k S c + (k b + 0.5 (1 - k)).
  std::array<float, 12> m{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      m[size_t(i * 4 + j)] = k * ((1.f - s) * w[j] + (i == j ? s : 0.f));
    m[size_t(i * 4 + 3)] = k * b + 0.5f * (1.f - k);
  }
  return ColorMatrix(m);
}

Image ColorControlsFilter::apply(const Image &image, double brightness, double contrast,
                                 double saturation) {
  return matrix(brightness, contrast, saturation).apply(image, ColorMatrix::Space::Linear);
}

} // namespace parvello
