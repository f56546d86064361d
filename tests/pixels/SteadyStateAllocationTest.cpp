// Repeated work on pictures of one size (a slider step on the preview, a
// camera frame) allocates nothing once warm: buffers, pictures, tables and
// parameters are reused. Counted on the test's own thread, with the pixel
// work kept on it (one thread), so the count does not depend on scheduling.

#include "pixels/BitmapContext.h"
#include "pixels/OperationRegistry.h"
#include "pixels/Parallel.h"

#include "SteadyState.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace parvello;
using bench::heapAllocationsOnThisThread;

using test::allocationsPerCall;
using test::OneThread;

TEST(SteadyStateAllocation, OperationsOnPicturesOfOneSizeAllocateNothing) {
  const OneThread oneThread;
  // A preview-sized photo: wide enough for every vector path.
  const Image photo(test::makeTestPhoto(300, 400));
  const Image mask(test::makeTestPhoto(100, 133));
  const Image art(test::makeTestPhoto(420, 207));
  const Image look = OperationRegistry::find("lookup-table")->identity->image("look");
  const struct {
    const char *name;
    Parameters values;
  } cases[] = {
      {"color-controls", {{"brightness", 0.2}}},
      {"color-controls", {{"contrast", 0.7}}},
      {"color-controls", {{"saturation", 1.4}}},
      {"hue", {{"degrees", 60}}},
      {"unsharp-mask", {{"radius", 2.5}, {"intensity", 0.5}}},
      {"temperature-and-tint", {{"neutral-temperature", 9000}}},
      {"vibrance", {{"amount", 0.5}}},
      {"vignette", {{"intensity", 0.5}, {"radius", 3}}},
      {"lookup-table", {{"look", look}, {"intensity", 0.7}}},
      {"effect-blend", {{"effect", art}}},
      {"cover-fit", {{"width", 210}, {"height", 330}}},
      {"mask", {{"mask", mask}}},
      {"gray-segment", {{"mask", mask}}},
      {"soft-mask", {}},
      {"gaussian-blur", {{"radius", 6}}},
      {"skin-smoothing", {}},
  };
  for (const auto &c : cases) {
    const Operation *op = OperationRegistry::find(c.name);
    ASSERT_NE(op, nullptr) << c.name;
    EXPECT_EQ(allocationsPerCall([&] { return op->apply(photo, c.values); }), 0.0)
        << c.name << " " << c.values.names().join(',').toStdString();
  }
}

TEST(SteadyStateAllocation, DrawingScaledPicturesAllocatesNothing) {
  const OneThread oneThread;
  const Image frame(test::makeTestPhoto(360, 480));
  const Image mask(test::makeTestPhoto(90, 120));
  // Over a clip as the mask operation lays it (pixel for pixel), or over
  // what was drawn before.
  const struct {
    const char *name;
    QSizeF rect;
    bool clipped;
  } cases[] = {
      {"reduced", {250, 333.3}, false},
      {"strongly reduced", {70, 93}, true},
      {"enlarged", {500.5, 667}, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(allocationsPerCall([&] {
                BitmapContext bitmap(QSize(90, 120));
                if (c.clipped)
                  bitmap.clipToMask(mask, QRectF(0, 0, 90, 120));
                else
                  bitmap.drawImage(mask, QRectF(0, 0, 90, 120));
                bitmap.drawImage(frame, QRectF(QPointF(-3.5, 1.25), c.rect),
                                 BitmapContext::BlendMode::Screen, 0.8);
                return bitmap.image();
              }),
              0.0)
        << c.name;
}

TEST(SteadyStateAllocation, RowParallelWorkAllocatesNothing) {
  // On every thread count: the body is borrowed, whatever it captures.
  std::vector<int> rows(500);
  int a = 1, b = 2, c = 3, d = 4;
  auto body = [&](int begin, int end) {
    for (int y = begin; y < end; ++y)
      rows[size_t(y)] = a + b + c + d + y;
  };
  Parallel::forRows(int(rows.size()), body); // the thread pool starts
  const long before = heapAllocationsOnThisThread();
  for (int i = 0; i < 10; ++i)
    Parallel::forRows(int(rows.size()), body, 8);
  EXPECT_EQ(heapAllocationsOnThisThread() - before, 0);
  EXPECT_EQ(rows[499], 509);
}
