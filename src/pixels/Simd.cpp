#include "pixels/Simd.h"

#include <hwy/targets.h>

#include <cstdlib>
#include <cstring>

namespace parvello {

bool Simd::enabled() {
  static const bool on = [] {
    const char *mode = std::getenv("PARVELLO_SIMD");
    return !(mode && std::strcmp(mode, "scalar") == 0);
  }();
  return on;
}

const char *Simd::target() {
  if (!enabled())
    return "scalar";
  // The best target among those compiled in and supported here.
  const int64_t targets = hwy::SupportedTargets() & HWY_TARGETS;
  return hwy::TargetName(targets & -targets);
}

} // namespace parvello
