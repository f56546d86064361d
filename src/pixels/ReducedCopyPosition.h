#pragma once

#include <algorithm>

namespace parvello {

// Where pixel `at` of a picture falls between the pixel centres of a copy
// reduced by blocks of `block` pixels (`size` pixels long on that axis): the
// lower neighbour, the upper one, and the upper one's weight. Filters that
// work on a reduced copy enlarge their result bilinearly through it.
struct ReducedCopyPosition {
  int lower, upper;
  float weight;

  static ReducedCopyPosition of(int at, int block, int size) {
    const float u = std::clamp((float(at) + 0.5f) / float(block) - 0.5f, 0.f, float(size - 1));
    const int lower = std::min(int(u), size - 1);
    return {lower, std::min(lower + 1, size - 1), u - float(lower)};
  }
};

} // namespace parvello
