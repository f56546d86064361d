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
//
// Small finished pictures are also kept whole (see keep()): a QImage costs a
// heap allocation of its own besides the pixels, so a camera frame or a
// slider step on a preview allocates nothing at all only when image() can
// hand out the very QImage of an earlier result that nobody holds any more.
class PixelBufferPool {
  struct Header;
  struct State;

public:
  static constexpr size_t kAlignment = 64;
  static constexpr size_t kDefaultIdleBytes = size_t(256) << 20;
  static constexpr int kDefaultPerSize = 3;
  static constexpr int kMaxIdleBlocks = 64;
  // Pictures kept whole: each at most kMaxKeptPictureBytes (a 3-megapixel
  // preview), all together at most kMaxKeptBytes, whether held elsewhere too
  // or not.
  static constexpr size_t kMaxKeptPictureBytes = size_t(12) << 20;
  static constexpr size_t kMaxKeptBytes = size_t(48) << 20;
  static constexpr int kMaxKeptPictures = 12;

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
    size_t keptPictures = 0; // kept whole, held elsewhere or not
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
  // empty or the memory cannot be had. The picture may be a kept one that
  // nobody else holds (see keep()); it is then the caller's alone, as a new
  // one would be.
  QImage image(QSize size, QImage::Format format = QImage::Format_ARGB32_Premultiplied);

  // Keeps a finished picture that image() lent recently (others are
  // ignored), so that once every other holder has let go, image() can hand
  // out the same QImage again instead of making one. The pool's own
  // reference makes any later writer of a copy detach, so a kept picture is
  // never changed under its holders. Images of pooled pixels pass through
  // here when they are made.
  void keep(const QImage &picture);

  // At least `bytes` of memory (an empty Block when it cannot be had).
  Block block(size_t bytes);

  Stats stats() const;

private:
  static void giveBack(void *header);

  std::shared_ptr<State> state_;
};

} // namespace parvello
