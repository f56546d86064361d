#include "pixels/ScratchBuffer.h"

#include <memory>
#include <new>
#include <vector>

namespace parvello {

namespace {

struct Block {
  std::unique_ptr<float[]> data;
  size_t size = 0;
};

// The calling thread's blocks; the first `inUse` are borrowed.
struct Pool {
  std::vector<Block> blocks;
  size_t inUse = 0;
};

thread_local Pool pool;

} // namespace

ScratchBuffer::ScratchBuffer(size_t floats) {
  if (floats * sizeof(float) > kKeepBytes) {
    large_ = PixelBufferPool::shared().block(floats * sizeof(float));
    if (!large_)
      throw std::bad_alloc();
    data_ = static_cast<float *>(large_.data());
    return;
  }
  if (pool.blocks.size() <= pool.inUse)
    pool.blocks.emplace_back();
  Block &block = pool.blocks[pool.inUse++];
  if (block.size < floats) {
    block.data.reset(); // before the new one, so the two never add up
    block.data.reset(new float[floats]);
    block.size = floats;
  }
  data_ = block.data.get();
}

ScratchBuffer::~ScratchBuffer() {
  if (!large_)
    --pool.inUse;
}

} // namespace parvello
