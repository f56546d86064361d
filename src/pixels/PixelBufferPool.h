#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>
#include <memory>
#include <utility>

namespace parvello {

// Memory for pictures and their intermediates, kept for reuse: repeated work
// on pictures of one size (slider steps, camera frames) gets back the blocks
// of the previous results instead of fresh memory from the system, which for
// large pictures costs page faults on every call. Blocks are 64-byte aligned.
// A block is lent out whole and comes back when its last user lets go; the
// pool keeps at most a few idle blocks of each byte size and a bounded total,
// freeing the least recently returned beyond that. Thread-safe; blocks may
// outlive the pool (they are then freed when returned).
class PixelBufferPool {
  struct Header;
  struct State;

public:
  static constexpr size_t kAlignment = 64;
  static constexpr size_t kDefaultIdleBytes = size_t(256) << 20;
  static constexpr int kDefaultPerSize = 3;
  static constexpr int kMaxIdleBlocks = 64;

  // Borrowed memory; goes back to its pool when destroyed. Contents are
  // undefined when borrowed.
  class Block {
  public:
    Block() = default;
    Block(Block &&other) noexcept : header_(std::exchange(other.header_, nullptr)) {}
    Block &operator=(Block &&other) noexcept;
    ~Block();

    explicit operator bool() const { return header_ != nullptr; }
    void *data() const;
    size_t bytes() const;

  private:
    friend class PixelBufferPool;
    explicit Block(Header *header) : header_(header) {}
    Header *header_ = nullptr;
  };

  // What the pool has done so far.
  struct Stats {
    size_t blocksMade = 0; // taken from the system, ever
    size_t idleBlocks = 0; // waiting to be lent again
    size_t idleBytes = 0;
  };

  explicit PixelBufferPool(size_t maxIdleBytes = kDefaultIdleBytes, int perSize = kDefaultPerSize);
  ~PixelBufferPool();
  PixelBufferPool(const PixelBufferPool &) = delete;
  PixelBufferPool &operator=(const PixelBufferPool &) = delete;

  // The pool the pixel operations draw from.
  static PixelBufferPool &shared();

  // A picture of `size` in `format` over a pooled block, rows laid out as
  // QImage lays them out itself; its pixels are undefined. The block comes
  // back when the last QImage sharing it is destroyed; a copy-on-write
  // detach moves the writer to new memory of its own. Null when the size is
  // empty or the memory cannot be had.
  QImage image(QSize size, QImage::Format format = QImage::Format_ARGB32_Premultiplied);

  // At least `bytes` of memory (an empty Block when it cannot be had).
  Block block(size_t bytes);

  Stats stats() const;

private:
  static void giveBack(void *header);

  std::shared_ptr<State> state_;
};

} // namespace parvello
