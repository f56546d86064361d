#pragma once

// For the test programs linked with the heap allocation counter
// (bench/AllocationCounter.cpp): repeated work counted on the test's thread.

#include "AllocationCounter.h"

#include <opencv2/core.hpp>

namespace parvello::test {

// Keeps row-parallel pixel work on the calling thread while it lives, so
// that counting on that thread sees all of it.
struct OneThread {
  const int saved = cv::getNumThreads();
  OneThread() { cv::setNumThreads(1); }
  ~OneThread() { cv::setNumThreads(saved); }
};

// Heap allocations of `step` per call once warm, made on this thread, the
// previous result held while the next is made (as a canvas holds its
// picture).
template <typename Step> double allocationsPerCall(Step step) {
  auto held = step();
  for (int i = 0; i < 3; ++i)
    held = step();
  constexpr int kCalls = 5;
  const long before = bench::heapAllocationsOnThisThread();
  for (int i = 0; i < kCalls; ++i)
    held = step();
  return double(bench::heapAllocationsOnThisThread() - before) / kCalls;
}

} // namespace parvello::test
