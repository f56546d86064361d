#pragma once

namespace parvello {

// The switch between the vector and the plain C++ paths of the pixel
// kernels. Every kernel keeps a scalar path; the vector paths are compiled
// for several instruction sets (SSE4, AVX2, AVX-512, NEON, ...) and the best
// one the processor runs is chosen at run time. Setting the environment
// variable PARVELLO_SIMD to "scalar" before the first pixel operation selects
// the scalar paths for the whole process (the tests run both ways).
class Simd {
public:
  // Read once, on first use. Call it before HWY_DYNAMIC_DISPATCH.
  static bool enabled();
  // The instruction set the vector paths run on ("AVX3", "NEON", ...), or
  // "scalar".
  static const char *target();
};

} // namespace parvello
