#include "pixels/Simd.h"

#include <hwy/targets.h>

#include <cstdlib>
#include <cstring>

namespace parvello {

bool Simd::enabled() {
  static const bool on = [] {
    const char *mode = std::getenv("PARVELLO_SIMD");
    if (mode && std::strcmp(mode, "scalar") == 0)
      return false;
    // Choose the instruction set now, so that kernels may keep the function
    // a dispatch resolves to (before this, it resolves to a chooser).
    hwy::GetChosenTarget().Update(hwy::SupportedTargets());
    return true;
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
