#include "pixels/PixelBufferPool.h"
#include "pixels/OperationRegistry.h"

#include "SteadyState.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

using namespace parvello;

namespace {

bool allPixels(const QImage &image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != colour)
        return false;
  return true;
}

} // namespace

TEST(PixelBufferPool, ImagesAreAlignedAndLaidOutAsQImageDoes) {
  PixelBufferPool pool;
  for (const QImage::Format format :
       {QImage::Format_ARGB32_Premultiplied, QImage::Format_Grayscale8}) {
    const QImage image = pool.image(QSize(37, 5), format);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), format);
    EXPECT_EQ(reinterpret_cast<quintptr>(image.constBits()) % PixelBufferPool::kAlignment, 0u);
    EXPECT_EQ(image.bytesPerLine(), QImage(37, 5, format).bytesPerLine());
  }
  EXPECT_TRUE(pool.image(QSize(0, 5)).isNull());
  EXPECT_TRUE(pool.image(QSize(1 << 30, 1 << 30)).isNull());
}

TEST(PixelBufferPool, HeldImagesAreNeverLentAgain) {
  PixelBufferPool pool;
  QImage red = pool.image(QSize(8, 6));
  red.fill(qRgb(255, 0, 0));
  const uchar *redBits = red.constBits();
  QImage blue = pool.image(QSize(8, 6));
  blue.fill(qRgb(0, 0, 255));
  EXPECT_NE(blue.constBits(), redBits);
  EXPECT_TRUE(allPixels(red, qRgb(255, 0, 0)));

  // A copy keeps the block out of the pool until it goes too.
  QImage copy = red;
  red = QImage();
  EXPECT_EQ(pool.stats().idleBlocks, 0u);
  QImage third = pool.image(QSize(8, 6));
  EXPECT_NE(third.constBits(), redBits);
  EXPECT_TRUE(allPixels(copy, qRgb(255, 0, 0)));
  copy = QImage();
  EXPECT_EQ(pool.stats().idleBlocks, 1u);

  // Once given back, the block is lent again instead of a new one.
  const QImage again = pool.image(QSize(8, 6));
  EXPECT_EQ(again.constBits(), redBits);
  EXPECT_EQ(pool.stats().blocksMade, 3u);
}

TEST(PixelBufferPool, WriterOfASharedImageGetsItsOwnPixels) {
  PixelBufferPool pool;
  QImage original = pool.image(QSize(4, 4));
  original.fill(qRgb(10, 20, 30));
  QImage written = original;
  written.fill(qRgb(200, 100, 0)); // detaches from the pooled block
  EXPECT_NE(written.constBits(), original.constBits());
  EXPECT_TRUE(allPixels(original, qRgb(10, 20, 30)));

  // The original's block goes back; the detached copy is unaffected by its
  // reuse.
  original = QImage();
  QImage reused = pool.image(QSize(4, 4));
  reused.fill(qRgb(1, 2, 3));
  EXPECT_TRUE(allPixels(written, qRgb(200, 100, 0)));
  EXPECT_EQ(pool.stats().blocksMade, 1u);
}

TEST(PixelBufferPool, KeepsAFewIdleBlocksPerSizeAndABoundedTotal) {
  PixelBufferPool perSize(size_t(1) << 20, 2);
  {
    std::vector<QImage> out;
    for (int i = 0; i < 4; ++i)
      out.push_back(perSize.image(QSize(16, 16)));
  }
  EXPECT_EQ(perSize.stats().idleBlocks, 2u);

  // Room for three 1 KiB blocks: the least recently returned go first.
  PixelBufferPool capped(3 * 1024, 8);
  {
    std::vector<QImage> out;
    for (int h = 1; h <= 4; ++h)
      out.push_back(capped.image(QSize(256, h))); // h KiB
    for (QImage &image : out)
      image = QImage();
  }
  EXPECT_LE(capped.stats().idleBytes, 3u * 1024);
  const size_t made = capped.stats().blocksMade;
  const QImage newest = capped.image(QSize(256, 3));
  EXPECT_EQ(capped.stats().blocksMade, made) << "the last returned block is kept";
  const QImage evicted = capped.image(QSize(256, 1));
  EXPECT_EQ(capped.stats().blocksMade, made + 1) << "the first returned block was freed";
  // A block larger than the whole allowance is freed when returned.
  capped.image(QSize(1024, 4));
  EXPECT_LE(capped.stats().idleBytes, 3u * 1024);
}

TEST(PixelBufferPool, ImagesAndBlocksMayOutliveThePool) {
  auto pool = std::make_unique<PixelBufferPool>();
  QImage image = pool->image(QSize(5, 5));
  PixelBufferPool::Block block = pool->block(100);
  pool.reset();
  image.fill(qRgb(1, 2, 3));
  EXPECT_TRUE(allPixels(image, qRgb(1, 2, 3)));
  std::memset(block.data(), 7, block.bytes());
  image = QImage();                 // freed, not pooled
  block = PixelBufferPool::Block(); // likewise
}

TEST(PixelBufferPool, ThreadsNeverShareABlock) {
  PixelBufferPool pool(size_t(1) << 20, 4); // a block per thread and size
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&pool, &wrong, t] {
      const QRgb mine = qRgb(t * 40, 255 - t, t);
      for (int i = 0; i < 300; ++i) {
        QImage image = pool.image(QSize(32 + i % 2, 8));
        image.fill(mine);
        if (i % 3 == 0)
          pool.keep(image); // lent whole to the next thread that asks
        std::this_thread::yield();
        wrong += allPixels(image, mine) ? 0 : 1;
      }
    });
  for (std::thread &thread : threads)
    thread.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_LE(pool.stats().blocksMade, 8u + PixelBufferPool::kMaxKeptPictures);
}

// The editor's slider and the camera apply one operation over and over to
// pictures of one size, holding the last result while the next is made: the
// first runs take their memory from the pool, later ones take no new memory.
TEST(PixelBufferPool, RepeatedOperationsReuseTheirBuffers) {
  const Image mask(test::filled(40, 30, qRgb(200, 200, 200)));
  const Image art(test::filled(50, 70, qRgb(30, 60, 90)));
  const Image look = OperationRegistry::find("lookup-table")->identity->image("look");
  const struct {
    const char *name;
    Parameters values;
  } cases[] = {
      {"color-controls", {{"brightness", 0.2}, {"saturation", 1.4}}},
      {"temperature-and-tint", {{"neutral-temperature", 9000}}},
      {"hue", {{"degrees", 60}}},
      {"vibrance", {{"amount", 0.5}}},
      {"vignette", {{"intensity", 0.5}}},
      {"lookup-table", {{"look", look}, {"intensity", 0.7}}},
      {"skin-smoothing", {}},
      {"mask", {{"mask", mask}}},
      {"gray-segment", {{"mask", mask}}},
      {"soft-mask", {}},
      {"effect-blend", {{"effect", art}}},
      {"cover-fit", {{"width", 70}, {"height", 50}}},
  };
  // On one thread: with two, how many band buffers are out at once depends
  // on how the threads happen to overlap, so a later run may legitimately
  // need one more block than the first ones did.
  const test::OneThread oneThread;
  PixelBufferPool &pool = PixelBufferPool::shared();
  int width = 120;
  for (const auto &c : cases) {
    // A size of its own, so its first run cannot find blocks made before.
    const Image photo(test::makeTestPhoto(width += 2, 90));
    const Operation *op = OperationRegistry::find(c.name);
    ASSERT_NE(op, nullptr) << c.name;
    const size_t before = pool.stats().blocksMade;
    Image held;
    for (int i = 0; i < 3; ++i)
      held = op->apply(photo, c.values);
    ASSERT_FALSE(held.isNull()) << c.name;
    const size_t made = pool.stats().blocksMade;
    EXPECT_GT(made, before) << c.name << " does not use the pool";
    for (int i = 0; i < 5; ++i) {
      const Image next = op->apply(photo, c.values);
      EXPECT_EQ(next.qimage(), held.qimage()) << c.name;
      EXPECT_NE(next.qimage().constBits(), held.qimage().constBits()) << c.name;
      held = next;
    }
    EXPECT_EQ(pool.stats().blocksMade, made) << c.name;
  }
}

// A finished picture kept by the pool comes back whole (the same QImage)
// once nobody else holds it, and never while somebody does.
TEST(PixelBufferPool, KeptPicturesAreLentAgainOnlyWhenLetGo) {
  PixelBufferPool pool;
  QImage first = pool.image(QSize(6, 4));
  first.fill(qRgb(9, 8, 7));
  const qint64 key = first.cacheKey() >> 32;
  pool.keep(first);
  EXPECT_EQ(pool.stats().keptPictures, 1u);

  // Held: a request of its size gets another picture.
  const QImage second = pool.image(QSize(6, 4));
  EXPECT_NE(second.cacheKey() >> 32, key);
  EXPECT_NE(second.constBits(), first.constBits());

  // A holder writing to a copy gets pixels of its own: the pool's
  // reference keeps the kept picture shared.
  QImage copy = first;
  first = QImage();
  copy.fill(qRgb(1, 1, 1));
  copy = QImage();

  // Let go: the same picture again, its holder's alone.
  QImage again = pool.image(QSize(6, 4));
  EXPECT_EQ(again.cacheKey() >> 32, key);
  EXPECT_TRUE(again.isDetached());
  EXPECT_TRUE(allPixels(again, qRgb(9, 8, 7)));
  EXPECT_EQ(pool.stats().keptPictures, 0u);
  EXPECT_EQ(pool.stats().blocksMade, 2u);
}

TEST(PixelBufferPool, KeepsOnlyItsOwnSmallPictures) {
  PixelBufferPool pool;
  pool.keep(QImage(8, 8, QImage::Format_ARGB32_Premultiplied)); // not the pool's
  const QSize tooLarge(2048, PixelBufferPool::kMaxKeptPictureBytes / 2048 / 4 + 1);
  pool.keep(pool.image(tooLarge));
  EXPECT_EQ(pool.stats().keptPictures, 0u);

  // All together they stay within their bound, the oldest going first.
  const QSize large(2048, 1024); // 8 MiB
  std::vector<QImage> held;
  for (size_t i = 0; i < PixelBufferPool::kMaxKeptBytes / (8u << 20) + 2; ++i) {
    held.push_back(pool.image(large));
    pool.keep(held.back());
  }
  EXPECT_EQ(pool.stats().keptPictures, PixelBufferPool::kMaxKeptBytes / (8u << 20));
}
