// The size a finished picture leaves the app at.
#include "canvas/ExportSize.h"

#include <gtest/gtest.h>

using namespace parvello;

TEST(ExportSize, ThePhotosOwnDensityAtLeastTheDevicesAtMostFortyEightMegapixels) {
  struct Case {
    const char *what;
    QSizeF canvasPt;
    int photoWidthPx; // the committed photo, already 3 : 4
    qreal deviceScale;
    QSize expected;
  };
  // For the first case, 3024 px over 375 pt is a scale of 8.064, and 500 pt times 8.064 is 4032.
  // An 800 px photo is below 375 times 3, which is 1125, so the device scale wins. On a 2x phone,
  // 750 is below 800, so the photo's density wins, and 500 times 800/375 comes out as 1066.
  const Case cases[] = {
      {"a 12 MP photo filling the canvas", {375, 500}, 3024, 3, {3024, 4032}},
      {"the same on a wider phone", {414, 552}, 3024, 3, {3024, 4032}},
      {"a 4000 x 3000 photo cropped to 2250 x 3000", {375, 500}, 2250, 3, {2250, 3000}},
      {"a small photo: the device's scale", {375, 500}, 800, 3, {1125, 1500}},
      {"a small photo on a 2x phone", {375, 500}, 800, 2, {800, 1066}},
      // 8660 x 11547 is 100 MP; 48 MP at 3 : 4 is 6000 x 8000.
      {"a 100 MP photo, capped", {375, 500}, 8660, 3, {6000, 8000}},
  };
  for (const Case &c : cases) {
    const qreal scale = ExportSize::scale(c.canvasPt, c.photoWidthPx, c.deviceScale);
    const QSize size = ExportSize::sizePx(c.canvasPt, scale);
    EXPECT_EQ(size, c.expected) << c.what;
    // The product is taken in qint64, so a huge size cannot overflow int.
    EXPECT_LE(qint64(size.width()) * size.height(), ExportSize::kMaxPixels) << c.what;
  }
}
