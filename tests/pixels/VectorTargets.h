#pragma once

#include "pixels/Simd.h"

#include <hwy/targets.h>

#include <functional>

namespace parvello::test {

// Runs body once on each vector instruction set this processor supports
// (every kernel dispatches to the best of them that it was compiled for),
// or once when the scalar paths are selected; body gets the set's name.
inline void forEachVectorTarget(const std::function<void(const char *)> &body) {
  if (!Simd::enabled()) {
    body("scalar");
    return;
  }
  for (int64_t left = hwy::SupportedTargets() & ~int64_t(HWY_SCALAR); left != 0; left &= left - 1) {
    const int64_t target = left & -left;
    hwy::SetSupportedTargetsForTest(target);
    hwy::GetChosenTarget().Update(hwy::SupportedTargets());
    body(hwy::TargetName(target));
  }
  hwy::SetSupportedTargetsForTest(0);
  hwy::GetChosenTarget().Update(hwy::SupportedTargets());
}

} // namespace parvello::test
