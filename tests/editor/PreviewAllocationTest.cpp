// The editor's previews on the canvas-sized proxy: once warm, the pixel work
// of a slider step on each adjustment, of a look and of an effect allocates
// nothing. Counted on the test's thread, with the pixel work kept on it.

#include "editor/FiltersTool.h"
#include "pixels/AdjustmentTable.h"
#include "pixels/EffectBlend.h"
#include "services/Assets.h"
#include "services/Catalogues.h"

#include "SteadyState.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace parvello;
using test::allocationsPerCall;

namespace {

// A proxy as the canvas shows it: at the screen scale.
Image previewProxy() {
  return Image(test::makeTestPhoto(360, 480), 3.0);
}

} // namespace

TEST(PreviewAllocation, SliderStepsOnEveryAdjustmentAllocateNothing) {
  const test::OneThread oneThread;
  const Image proxy = previewProxy();
  for (const AdjustmentEntry &entry : AdjustmentTable::entries()) {
    // Steps that move the value, as a dragged slider does.
    double value = entry.minimum + 0.6 * (entry.maximum - entry.minimum);
    const double step = (entry.maximum - entry.minimum) / 50;
    EXPECT_EQ(allocationsPerCall([&] {
                value += step;
                return AdjustmentTable::render(proxy, entry.adjustment, value, 0.5);
              }),
              0.0)
        << entry.name;
  }
}

TEST(PreviewAllocation, ALookAndAnEffectOnTheProxyAllocateNothingInThePixelWork) {
  const test::OneThread oneThread;
  const Image proxy = previewProxy();
  const QString look = QStringLiteral("Parvello7");
  ASSERT_FALSE(FiltersTool::renderLook(proxy, look).isNull());
  // The look's picture is found in the asset cache by a key made from its
  // name and scale: three small strings; the rest allocates nothing.
  EXPECT_LE(allocationsPerCall([&] { return FiltersTool::renderLook(proxy, look); }), 3.0);

  const Image art = Assets::image(Catalogues::effect2DArray().value(0).value(1));
  ASSERT_FALSE(art.isNull());
  EXPECT_EQ(allocationsPerCall([&] { return EffectBlend::apply(proxy, art, proxy.scale()); }), 0.0);
}
