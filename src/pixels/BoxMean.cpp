#include "pixels/BoxMean.h"

#include "pixels/ScratchBuffer.h"

#include <algorithm>
#include <cstddef>

namespace parvello {

void BoxMean::run(const float *in, float *out, int width, int height, int radius) {
  if (width <= 0 || height <= 0)
    return;
  const size_t values = size_t(width) * 4;
  const float norm = 1.f / float(2 * radius + 1);
  auto row = [&](const float *plane, int y) {
    return plane + size_t(std::clamp(y, 0, height - 1)) * values;
  };

  // Column sums, slid down the rows, into `columns` (a plane like `out`).
  const ScratchBuffer sumMemory(values), columnMemory(values * size_t(height));
  float *sum = sumMemory.data(), *columns = columnMemory.data();
  std::fill(sum, sum + values, 0.f);
  for (int k = -radius; k <= radius; ++k) {
    const float *r = row(in, k);
    for (size_t i = 0; i < values; ++i)
      sum[i] += r[i];
  }
  for (int y = 0; y < height; ++y) {
    float *c = columns + size_t(y) * values;
    for (size_t i = 0; i < values; ++i)
      c[i] = sum[i] * norm;
    const float *enter = row(in, y + radius + 1), *leave = row(in, y - radius);
    for (size_t i = 0; i < values; ++i)
      sum[i] += enter[i] - leave[i];
  }

  // Row sums of the column means, slid along each row.
  for (int y = 0; y < height; ++y) {
    const float *c = columns + size_t(y) * values;
    float *o = out + size_t(y) * values;
    auto at = [&](int x) { return c + size_t(std::clamp(x, 0, width - 1)) * 4; };
    float s[4] = {0.f, 0.f, 0.f, 0.f};
    for (int k = -radius; k <= radius; ++k)
      for (int ch = 0; ch < 4; ++ch)
        s[ch] += at(k)[ch];
    for (int x = 0; x < width; ++x) {
      const float *enter = at(x + radius + 1), *leave = at(x - radius);
      for (int ch = 0; ch < 4; ++ch) {
        o[4 * x + ch] = s[ch] * norm;
        s[ch] += enter[ch] - leave[ch];
      }
    }
  }
}

} // namespace parvello
