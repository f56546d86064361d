#pragma once

#include "pixels/FunctionRef.h"
#include "pixels/Image.h"

#include <array>

namespace parvello {

// A 3x4 affine colour transform (RGB rows, the fourth column an offset),
// applied to unpremultiplied colour, alpha kept. In linear mode the pixels are
// decoded from sRGB first and encoded afterwards, with no clamping in
// between; in gamma mode the stored values are used as they are.
//
// Accuracy in linear mode: decoding is exact (a table of the 256 levels).
// Encoding takes the sRGB curve to within 0.02 of a level on the vector
// paths (cubic polynomials) and within 0.1 of a level on the scalar path (a
// table of 16384 steps), so every channel is the exactly rounded level or,
// where the exact value lies that close to a rounding boundary, one off.
// Gamma mode gives the same bytes on every path.
class ColorMatrix {
public:
  enum class Space { Linear, Gamma };
  // Fills gain[0..width) for row y: a per-pixel factor on the result.
  using RowGain = FunctionRef<void(int y, float *gain)>;
  // Whether rows y and height - 1 - y take the same gain, which is then
  // asked for once for both.
  enum class GainRows { Independent, Mirrored };

  ColorMatrix() = default;
  explicit ColorMatrix(const std::array<float, 12> &m) : m_(m) {}

  static ColorMatrix identity() { return ColorMatrix(); }
  float at(int row, int col) const { return m_[size_t(row * 4 + col)]; }
  // this after other: x -> this(other(x)).
  ColorMatrix after(const ColorMatrix &other) const;
  std::array<float, 3> map(const std::array<float, 3> &rgb) const;

  // The picture with the transform applied in the given space; gain (when
  // set) scales each pixel's transformed colour before encoding.
  Image apply(const Image &image, Space space, const RowGain &gain = {},
              GainRows rows = GainRows::Independent) const;

private:
  bool isPerChannel() const;
  std::array<float, 12> m_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
};

} // namespace parvello
