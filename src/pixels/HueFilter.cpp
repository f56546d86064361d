#include "pixels/HueFilter.h"

#include <cmath>

namespace parvello {

ColorMatrix HueFilter::matrix(float degrees) {
  // fmod keeps the sign, so -90 stays -90, while 720 becomes 0 and gives the identity turn.
  const double theta = std::fmod(double(degrees), 360.0) * M_PI / 180.0;
  const double c = std::cos(theta), s = std::sin(theta);
  const double toYiq[3][3] = {
      {0.299, 0.587, 0.114}, {0.595716, -0.274453, -0.321263}, {0.211456, -0.522591, 0.31135}};
  const double toRgb[3][3] = {{1, 0.9563, 0.6210}, {1, -0.2721, -0.6474}, {1, -1.1070, 1.7046}};
  // Chroma (I, Q) turned by -theta: I' = I c + Q s, Q' = Q c - I s.
  const double turn[3][3] = {{1, 0, 0}, {0, c, s}, {0, -s, c}};
  double tmp[3][3] = {}, m[3][3] = {};
  // tmp = turn × toYiq, then m = toRgb × tmp; read right to left, a colour goes into YIQ, is
  // turned, then comes back to RGB.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        tmp[i][j] += turn[i][k] * toYiq[k][j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        m[i][j] += toRgb[i][k] * tmp[k][j];
  // Row i of the 3x3 result fills out[4i] to out[4i+2]; out[4i+3] stays zero.
  std::array<float, 12> out{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      out[size_t(i * 4 + j)] = float(m[i][j]);
  return ColorMatrix(out);
}

Image HueFilter::apply(const Image &source) const {
  if (source.isNull())
    return Image();
  // A multiple of 360, including -360, skips the matrix and hands back the source unchanged.
  if (std::fmod(hue_, 360.f) == 0.f)
    return source;
  return matrix(hue_).apply(source, ColorMatrix::Space::Gamma);
}

} // namespace parvello
