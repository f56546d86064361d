#include "pixels/PixelBufferPool.h"

#include <QPixelFormat>

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <mutex>
#include <new>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace parvello {

// Sits in front of every block's memory, so lending and returning need no
// other allocation. Idle blocks form a list, most recently returned first.
struct alignas(PixelBufferPool::kAlignment) PixelBufferPool::Header {
  std::shared_ptr<State> owner;
  size_t bytes = 0;
  Header *previous = nullptr;
  Header *next = nullptr;

  void *data() { return reinterpret_cast<unsigned char *>(this) + sizeof(Header); }
};

namespace {

// Tells one QImage's data apart from every other, whatever its pixels.
qint64 serialOf(const QImage &picture) {
  return picture.cacheKey() >> 32;
}

// Pictures let go of outside the pool's lock: the last one of a picture
// gives its block back, which takes the lock.
using Pictures = std::array<QImage, PixelBufferPool::kMaxKeptPictures>;

// Blocks of a huge page or more start on a huge page's boundary and ask the
// system for huge pages: a 12-megapixel picture then needs a few dozen page
// table entries instead of twelve thousand, which streaming kernels feel.
constexpr size_t kHugePage = size_t(2) << 20;
size_t alignmentFor(size_t bytes) {
  return bytes >= kHugePage ? kHugePage : PixelBufferPool::kAlignment;
}

void askForHugePages([[maybe_unused]] void *memory, [[maybe_unused]] size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr size_t kPage = 4096;
  madvise(memory, (bytes + kPage - 1) / kPage * kPage, MADV_HUGEPAGE);
#endif
}

} // namespace

struct PixelBufferPool::State {
  std::mutex mutex;
  size_t maxIdleBytes = 0;
  int perSize = 0;
  bool closed = false; // the pool is gone: returned blocks are freed
  Header *newest = nullptr, *oldest = nullptr;
  size_t idleBlocks = 0, idleBytes = 0, blocksMade = 0;
  // The pictures image() lent most recently, which keep() takes.
  std::array<qint64, 32> lent{};
  size_t nextLent = 0;
  // Pictures kept whole, oldest first. A kept picture's block refers to
  // this state, so the pool lets go of them when it goes.
  Pictures kept;
  int keptCount = 0;
  size_t keptBytes = 0;

  void noteLent(const QImage &picture) {
    lent[nextLent] = serialOf(picture);
    nextLent = (nextLent + 1) % lent.size();
  }
  QImage takeKept(int i) {
    QImage picture = std::move(kept[size_t(i)]);
    std::move(kept.begin() + i + 1, kept.begin() + keptCount, kept.begin() + i);
    --keptCount;
    keptBytes -= size_t(picture.sizeInBytes());
    return picture;
  }

  void unlink(Header *h) {
    (h->previous ? h->previous->next : newest) = h->next;
    (h->next ? h->next->previous : oldest) = h->previous;
    h->previous = h->next = nullptr;
    --idleBlocks;
    idleBytes -= h->bytes;
  }
  void pushNewest(Header *h) {
    h->previous = nullptr;
    h->next = newest;
    (newest ? newest->previous : oldest) = h;
    newest = h;
    ++idleBlocks;
    idleBytes += h->bytes;
  }
  // Frees a list of blocks linked through `next`.
  static void free(Header *list) {
    while (list) {
      Header *next = list->next;
      const size_t bytes = list->bytes;
      list->~Header();
      ::operator delete(list, std::align_val_t(alignmentFor(bytes)));
      list = next;
    }
  }
};

PixelBufferPool::PixelBufferPool(size_t maxIdleBytes, int perSize)
    : state_(std::make_shared<State>()) {
  state_->maxIdleBytes = maxIdleBytes;
  state_->perSize = perSize;
}

PixelBufferPool::~PixelBufferPool() {
  Header *idle = nullptr;
  Pictures kept;
  {
    const std::lock_guard lock(state_->mutex);
    state_->closed = true;
    for (int i = 0; state_->keptCount > 0; ++i)
      kept[size_t(i)] = state_->takeKept(0);
    idle = state_->newest;
    state_->newest = state_->oldest = nullptr;
    state_->idleBlocks = state_->idleBytes = 0;
  }
  State::free(idle);
}

PixelBufferPool &PixelBufferPool::shared() {
  static PixelBufferPool pool;
  return pool;
}

PixelBufferPool::Block PixelBufferPool::block(size_t bytes) {
  if (bytes > std::numeric_limits<size_t>::max() - sizeof(Header))
    return Block();
  {
    const std::lock_guard lock(state_->mutex);
    for (Header *h = state_->newest; h; h = h->next)
      if (h->bytes == bytes) {
        state_->unlink(h);
        return Block(h);
      }
  }
  const size_t alignment = alignmentFor(bytes);
  void *memory = ::operator new(sizeof(Header) + bytes, std::align_val_t(alignment), std::nothrow);
  if (!memory)
    return Block();
  if (alignment == kHugePage)
    askForHugePages(memory, sizeof(Header) + bytes);
  auto *h = new (memory) Header{state_, bytes};
  const std::lock_guard lock(state_->mutex);
  ++state_->blocksMade;
  return Block(h);
}

void PixelBufferPool::giveBack(void *header) {
  auto *h = static_cast<Header *>(header);
  // Kept alive here, so the state outlives its mutex's lock even when this
  // is the last block of a pool that is gone.
  const std::shared_ptr<State> state = h->owner;
  Header *freed = nullptr; // a list through `next`
  {
    const std::lock_guard lock(state->mutex);
    if (state->closed || h->bytes > state->maxIdleBytes) {
      freed = h;
    } else {
      state->pushNewest(h);
      int sameSize = 0;
      Header *oldestSameSize = nullptr;
      for (Header *i = state->newest; i; i = i->next)
        if (i->bytes == h->bytes) {
          ++sameSize;
          oldestSameSize = i;
        }
      auto evict = [&](Header *victim) {
        state->unlink(victim);
        victim->next = freed;
        freed = victim;
      };
      if (sameSize > state->perSize)
        evict(oldestSameSize);
      while (state->idleBytes > state->maxIdleBytes || state->idleBlocks > kMaxIdleBlocks)
        evict(state->oldest);
    }
  }
  State::free(freed);
}

PixelBufferPool::Block &PixelBufferPool::Block::operator=(Block &&other) noexcept {
  if (this != &other) {
    if (header_)
      giveBack(header_);
    header_ = std::exchange(other.header_, nullptr);
  }
  return *this;
}

PixelBufferPool::Block::~Block() {
  if (header_)
    giveBack(header_);
}

void *PixelBufferPool::Block::data() const {
  return header_ ? header_->data() : nullptr;
}

size_t PixelBufferPool::Block::bytes() const {
  return header_ ? header_->bytes : 0;
}

QImage PixelBufferPool::image(QSize size, QImage::Format format) {
  if (size.isEmpty() || format == QImage::Format_Invalid)
    return QImage();
  {
    const std::lock_guard lock(state_->mutex);
    // The most recently kept first: its pixels are the likeliest in cache.
    for (int i = state_->keptCount - 1; i >= 0; --i) {
      const QImage &kept = state_->kept[size_t(i)];
      // Held by the pool alone, and nobody can take a new reference but
      // through the pool, under this lock.
      if (kept.size() == size && kept.format() == format && kept.isDetached()) {
        // What the last other holder did with the pixels comes before what
        // the new one does.
        std::atomic_thread_fence(std::memory_order_acquire);
        QImage picture = state_->takeKept(i);
        picture.setDevicePixelRatio(1.0);
        state_->noteLent(picture);
        return picture;
      }
    }
  }
  // Rows padded to 32 bits, as QImage pads its own.
  const qint64 bitsPerRow = qint64(size.width()) * QImage::toPixelFormat(format).bitsPerPixel();
  const qint64 bytesPerLine = (bitsPerRow + 31) / 32 * 4;
  if (bytesPerLine > std::numeric_limits<qsizetype>::max() / size.height())
    return QImage();
  Block memory = block(size_t(bytesPerLine) * size_t(size.height()));
  if (!memory)
    return QImage();
  QImage picture(static_cast<uchar *>(memory.data()), size.width(), size.height(),
                 qsizetype(bytesPerLine), format, &PixelBufferPool::giveBack, memory.header_);
  if (!picture.isNull()) {
    memory.header_ = nullptr; // the picture gives it back
    const std::lock_guard lock(state_->mutex);
    state_->noteLent(picture);
  }
  return picture;
}

void PixelBufferPool::keep(const QImage &picture) {
  if (picture.isNull() || size_t(picture.sizeInBytes()) > kMaxKeptPictureBytes)
    return;
  const qint64 serial = serialOf(picture);
  Pictures dropped; // declared before the lock, so let go of after it
  size_t droppedCount = 0;
  const std::lock_guard lock(state_->mutex);
  State &s = *state_;
  const auto lent = std::find(s.lent.begin(), s.lent.end(), serial);
  if (lent == s.lent.end())
    return;
  *lent = 0; // kept once
  if (s.keptCount == kMaxKeptPictures)
    dropped[droppedCount++] = s.takeKept(0);
  s.kept[size_t(s.keptCount++)] = picture;
  s.keptBytes += size_t(picture.sizeInBytes());
  while (s.keptBytes > kMaxKeptBytes)
    dropped[droppedCount++] = s.takeKept(0);
}

PixelBufferPool::Stats PixelBufferPool::stats() const {
  const std::lock_guard lock(state_->mutex);
  return {state_->blocksMade, state_->idleBlocks, state_->idleBytes, size_t(state_->keptCount)};
}

} // namespace parvello
