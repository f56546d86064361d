#pragma once

#include <atomic>
#include <cstddef>

namespace parvello::bench {

// Every heap allocation of a benchmark or test program linked with this
// counter: the C library's allocator is called under its own names, with a
// count in front.
extern std::atomic<long> heapAllocations;
// Blocks the allocator maps afresh from the system (128 KiB and up by
// default): each costs page faults on first touch.
extern std::atomic<long> largeAllocations;
inline constexpr size_t kLargeBlock = 128 * 1024;

// The heap allocations made so far by the calling thread alone: steady in
// a test whatever other threads happen to do meanwhile.
long heapAllocationsOnThisThread();

} // namespace parvello::bench
