/*
 * Counts heap allocations by defining the C allocation functions under their own names: each
 * records the request and then forwards to the C library's internal `__libc_` entry point. Every
 * request bumps a per-thread tally and a global total, and requests of `kLargeBlock` bytes or more
 * also bump the large counter.
 */
#include "AllocationCounter.h"

#include <cerrno>
#include <cstdlib>

namespace parvello::bench {

std::atomic<long> heapAllocations{0};
std::atomic<long> largeAllocations{0};

namespace {
// Plain data of the program itself: reading it never allocates.
thread_local long threadAllocations = 0;

void count(size_t size) {
  ++threadAllocations;
  // Relaxed increments are enough because each counter is a plain total that orders no other
  // memory.
  heapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (size >= kLargeBlock)
    largeAllocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

long heapAllocationsOnThisThread() {
  return threadAllocations;
}

} // namespace parvello::bench

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);
void *__libc_memalign(size_t alignment, size_t size);

void *malloc(size_t size) {
  parvello::bench::count(size);
  return __libc_malloc(size);
}
void *calloc(size_t items, size_t size) {
  parvello::bench::count(items * size);
  return __libc_calloc(items, size);
}
void *realloc(void *pointer, size_t size) {
  // Every call counts once, even one that shrinks a block or passes size 0.
  parvello::bench::count(size);
  return __libc_realloc(pointer, size);
}
void *memalign(size_t alignment, size_t size) {
  parvello::bench::count(size);
  return __libc_memalign(alignment, size);
}
void *aligned_alloc(size_t alignment, size_t size) {
  // Routed through `memalign`, so each request is counted exactly once.
  return memalign(alignment, size);
}
int posix_memalign(void **pointer, size_t alignment, size_t size) {
  *pointer = memalign(alignment, size);
  // The error goes in the return value, so a null block yields `ENOMEM`.
  return *pointer ? 0 : ENOMEM;
}
}
