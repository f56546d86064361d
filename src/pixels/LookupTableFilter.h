#pragma once

#include "pixels/Image.h"

#include <cstdint>
#include <memory>

namespace parvello {

// Colour look from a lookup image: a 64 x 64 x 64 colour cube stored as 512 x
// 512 pixels, 8 x 8 tiles of 64 x 64 (blue picks the tile row-major, red
// runs along x and green along y inside a tile). Colours between the cube's
// nodes (at i / 63) are interpolated trilinearly on the gamma-encoded
// values; intensity mixes the result with the input. Alpha is kept.
class LookupTableFilter {
public:
  static constexpr int kCubeSize = 64;
  static constexpr int kImageSize = 512;

  // An invalid filter (isValid() false) when lookup is not 512 x 512. The
  // cube made from a lookup image is shared by the filters made from it while
  // that image is unchanged (the few most recent images are remembered), so
  // applying a look again, as a slider or a repeated tap does, builds nothing.
  explicit LookupTableFilter(const Image &lookup, float intensity = 1.0f);

  bool isValid() const { return cube_ != nullptr; }
  float intensity() const { return intensity_; }
  void setIntensity(float intensity);

  // The filtered picture (same size and scale), or null when the filter is
  // invalid or source is null.
  Image apply(const Image &source) const;

private:
  // The look for the opaque pixels at the start of a row (straight colour);
  // stops at the first pixel that is not opaque and returns how many it did.
  int filterRow(const uint32_t *src, uint32_t *dst, int width) const;
  int intensityQ15() const;

  // Node r + 64 g + S b at 4 (r + 64 g + S b), where a blue slice's S nodes
  // are 64 x 64 and a little padding: its channels in memory order (opaque),
  // in 1/128 of a level, as the interpolation uses them. About 2 MB.
  using Cube = uint16_t[];
  static std::shared_ptr<const Cube> cubeOf(const QImage &lookup);

  std::shared_ptr<const Cube> cube_;
  float intensity_ = 1.0f;
};

} // namespace parvello
