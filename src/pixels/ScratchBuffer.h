#pragma once

#include "pixels/PixelBufferPool.h"

#include <cstddef>

namespace parvello {

// Working memory for one call of a pixel kernel, kept by the calling thread
// between calls, so repeated work on pictures of one size (camera frames,
// slider steps) allocates nothing. Buffers are borrowed and returned in
// stack order; one of more than kKeepBytes comes from the shared
// PixelBufferPool instead, which bounds what all threads keep. Contents are
// undefined when borrowed.
class ScratchBuffer {
public:
  static constexpr size_t kKeepBytes = size_t(32) << 20;

  explicit ScratchBuffer(size_t floats);
  ~ScratchBuffer();
  ScratchBuffer(const ScratchBuffer &) = delete;
  ScratchBuffer &operator=(const ScratchBuffer &) = delete;

  float *data() const { return data_; }

private:
  float *data_ = nullptr;
  PixelBufferPool::Block large_; // empty when on the thread's stack
};

} // namespace parvello
