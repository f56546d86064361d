/*
 * Scores how skin-like an sRGB colour is: `exact` converts it to CIELAB and multiplies smooth-step
 * weights on hue, chroma and lightness. `table` fills a 64³ byte grid from `exact` once, at each
 * cell's centre, and `smooth` interpolates that grid trilinearly. `floatTable` copies the grid as
 * floats and builds it first if needed.
 */
#include "pixels/SkinLikelihood.h"

#include "pixels/ColorSpace.h"
#include "pixels/Smoothstep.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace parvello {

namespace {

// CIELAB's companding of a relative XYZ value.
float labCurve(float t) {
  // Below (6/29)³ the cube root gives way to a straight line that meets it there, the standard
  // CIELAB rule for dark values.
  constexpr float kEdge = 216.f / 24389.f, kSlope = 24389.f / 27.f / 116.f;
  return t > kEdge ? std::cbrt(t) : kSlope * t + 16.f / 116.f;
}

} // namespace

float SkinLikelihood::exact(float red, float green, float blue) {
  const float r = ColorSpace::decode(red / 255.f), g = ColorSpace::decode(green / 255.f),
              b = ColorSpace::decode(blue / 255.f);
  // sRGB (D65) to XYZ relative to the D65 white.
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  const float fx = labCurve(x), fy = labCurve(y), fz = labCurve(z);
  const float lightness = 116.f * fy - 16.f;
  const float a = 500.f * (fx - fy), bb = 200.f * (fy - fz);
  const float chroma = std::hypot(a, bb);
  // Degrees in -180 … 180, so bluish and greenish colours with negative hue get weight 0.
  const float hue = std::atan2(bb, a) * (180.f / float(M_PI));
  const float hueWeight =
      Smoothstep::value(5.f, 20.f, hue) * (1.f - Smoothstep::value(70.f, 85.f, hue));
  const float chromaWeight =
      Smoothstep::value(5.f, 11.f, chroma) * (1.f - Smoothstep::value(38.f, 52.f, chroma));
  const float lightWeight =
      Smoothstep::value(20.f, 32.f, lightness) * (1.f - Smoothstep::value(90.f, 98.f, lightness));
  return hueWeight * chromaWeight * lightWeight;
}

float SkinLikelihood::smooth(float red, float green, float blue) {
  const uint8_t *t = table();
  // Entry i stands for level 4 i + 1.5.
  auto cell = [](float level, int *lower) {
    // Example: level 100 gives u = 24.625, lower cell 24, fraction 0.625; level 255 clamps to 63,
    // lower is capped at 62, fraction 1, so cell 63 is read and the +1 neighbour stays inside the
    // grid.
    const float u = std::clamp((level - 1.5f) / 4.f, 0.f, 63.f);
    *lower = std::min(int(u), 62);
    return u - float(*lower);
  };
  int r, g, b;
  const float fr = cell(red, &r), fg = cell(green, &g), fb = cell(blue, &b);
  // Same layout as `table`: red × 4096 + green × 64 + blue.
  auto at = [t](int i, int j, int k) { return float(t[(i << 12) | (j << 6) | k]); };
  auto lerp = [](float a, float c, float f) { return a + (c - a) * f; };
  auto plane = [&](int i) {
    return lerp(lerp(at(i, g, b), at(i, g, b + 1), fb),
                lerp(at(i, g + 1, b), at(i, g + 1, b + 1), fb), fg);
  };
  return lerp(plane(r), plane(r + 1), fr) / 255.f;
}

const uint8_t *SkinLikelihood::table() {
  static const std::unique_ptr<uint8_t[]> entries = [] {
    // 2¹⁸ = 64³ entries, built once; C++ makes concurrent first calls wait for it.
    auto t = std::make_unique<uint8_t[]>(size_t(1) << 18);
    // Each entry stands for the middle of its 4-level cell.
    for (int r = 0; r < 64; ++r)
      for (int g = 0; g < 64; ++g)
        for (int b = 0; b < 64; ++b)
          t[size_t((r << 12) | (g << 6) | b)] = uint8_t(std::lround(
              255.f * exact(float(r * 4) + 1.5f, float(g * 4) + 1.5f, float(b * 4) + 1.5f)));
    return t;
  }();
  return entries.get();
}

const float *SkinLikelihood::floatTable() {
  static const std::unique_ptr<float[]> entries = [] {
    const uint8_t *bytes = table();
    auto t = std::make_unique<float[]>(size_t(1) << 18);
    for (size_t i = 0; i < (size_t(1) << 18); ++i)
      t[i] = float(bytes[i]);
    return t;
  }();
  return entries.get();
}

} // namespace parvello
