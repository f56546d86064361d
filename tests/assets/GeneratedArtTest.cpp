// Checks the artwork that parvello-assetgen draws into the build's asset folder.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The build's asset folder: PARVELLO_ASSETS, else "assets" next to the test binary.
QString assetDir() {
  const QString fromEnv = qEnvironmentVariable("PARVELLO_ASSETS");
  return fromEnv.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/assets")
                           : fromEnv;
}

QImage load(const QString &name) {
  const QDir dir(assetDir());
  // .png is tried before .jpg, and the image is converted to ARGB32 so share can read each
  // scanline as QRgb values.
  for (const char *ext : {".png", ".jpg"}) {
    const QString path = dir.filePath(name + QLatin1String(ext));
    if (QFileInfo::exists(path))
      return QImage(path).convertToFormat(QImage::Format_ARGB32);
  }
  return {};
}

// Share of pixels in `rect` for which `pred` holds.
template <typename Pred> double share(const QImage &img, QRect rect, Pred pred) {
  // The rect is clipped to the image first, and the share is taken over the clipped area.
  rect = rect.intersected(img.rect());
  long hits = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
    for (int x = rect.left(); x <= rect.right(); ++x)
      hits += pred(row[x]) ? 1 : 0;
  }
  return double(hits) / (double(rect.width()) * rect.height());
}

bool isThreeByFour(const QImage &img) {
  // Cross-multiplies to avoid rounding: 1125 × 4 = 1500 × 3 = 4500.
  return img.width() * 4 == img.height() * 3;
}

void expectThumbnail(const QString &name) {
  SCOPED_TRACE(name.toStdString());
  const QImage thumb = load(name);
  ASSERT_FALSE(thumb.isNull());
  // Strip cells are 59 x 78 points, drawn at 3x.
  EXPECT_EQ(thumb.size(), QSize(177, 234));
  // Every pixel must be fully opaque.
  EXPECT_EQ(share(thumb, thumb.rect(), [](QRgb p) { return qAlpha(p) == 255; }), 1.0);
}

TEST(GeneratedArt, FramesLeaveTheMiddleOpenAndHaveASolidBorder) {
  for (int i = 1; i <= 19; ++i) {
    const QString name = QStringLiteral("frame%1").arg(i);
    SCOPED_TRACE(name.toStdString());
    const QImage frame = load(name);
    ASSERT_FALSE(frame.isNull());
    EXPECT_GE(frame.width(), 1125);
    EXPECT_TRUE(isThreeByFour(frame));
    const int w = frame.width(), h = frame.height();
    // The photo shows through the middle ...
    const QRect middle(w * 35 / 100, h * 35 / 100, w * 3 / 10, h * 25 / 100);
    EXPECT_EQ(share(frame, middle, [](QRgb p) { return qAlpha(p) == 0; }), 1.0);
    // ... and the outer edge is mostly covered.
    const int band = w / 50;
    double covered = 0;
    for (const QRect &edge : {QRect(0, 0, w, band), QRect(0, h - band, w, band),
                              QRect(0, 0, band, h), QRect(w - band, 0, band, h)})
      covered += share(frame, edge, [](QRgb p) { return qAlpha(p) >= 128; }) / 4;
    EXPECT_GE(covered, 0.5);
    expectThumbnail(QStringLiteral("frameThumbs%1").arg(i));
  }
}

TEST(GeneratedArt, OverlaysAreLightOnTransparent) {
  for (int i = 1; i <= 17; ++i) {
    const QString name = QStringLiteral("overlay%1").arg(i);
    SCOPED_TRACE(name.toStdString());
    const QImage overlay = load(name);
    ASSERT_FALSE(overlay.isNull());
    EXPECT_GE(overlay.width(), 1125);
    EXPECT_TRUE(isThreeByFour(overlay));
    // At least 5% must be fully transparent, and some pixels must have alpha above 64.
    EXPECT_GE(share(overlay, overlay.rect(), [](QRgb p) { return qAlpha(p) == 0; }), 0.05);
    EXPECT_GT(share(overlay, overlay.rect(), [](QRgb p) { return qAlpha(p) > 64; }), 0.001);
    expectThumbnail(QStringLiteral("overlayThumbs%1").arg(i));
  }
}

TEST(GeneratedArt, EffectsAreLightOnBlack) {
  const std::vector<std::pair<QString, int>> families = {
      {"Aurora", 7}, {"Bokeh", 7},    {"Floral", 7}, {"Grids", 5},
      {"Light", 4},  {"Rainbow", 10}, {"Sparkle", 6}};
  for (const auto &[family, count] : families) {
    for (int i = 1; i <= count; ++i) {
      const QString name = family + QString::number(i);
      SCOPED_TRACE(name.toStdString());
      const QImage art = load(name);
      ASSERT_FALSE(art.isNull());
      EXPECT_GE(art.width(), 1125);
      EXPECT_TRUE(isThreeByFour(art));
      // Screen blending leaves the photo unchanged where the art is black:
      // a good part of every effect must be black, and some of it bright.
      const double black = share(art, art.rect(), [](QRgb p) {
        // Black here means no channel above 3.
        return std::max({qRed(p), qGreen(p), qBlue(p)}) <= 3;
      });
      EXPECT_GE(black, 0.15);
      EXPECT_GT(share(art, art.rect(),
                      [](QRgb p) {
                        return std::max({qRed(p), qGreen(p), qBlue(p)}) >= 160;
                      }),
                0.001);
      expectThumbnail(family + QStringLiteral("Thumbs") + QString::number(i));
    }
  }
}

// Colour of lattice entry (r, g, b) of a 64-step lookup image.
QRgb entry(const QImage &lut, int r, int g, int b) {
  // The image holds 64 tiles of 64 × 64 in an 8 × 8 grid, tile b at column b % 8 and row b / 8; b
  // = 10 puts entry (r, g) at x = r + 128, y = g + 64.
  return lut.pixel(r + 64 * (b % 8), g + 64 * (b / 8));
}

double luma(QRgb p) {
  // Weighted sum of the channels with the Rec. 709 luma coefficients.
  return 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p);
}

TEST(GeneratedArt, LookupImagesAreDistinctSmoothLooks) {
  std::vector<QImage> luts;
  for (int i = 1; i <= 32; ++i) {
    const QString name = QStringLiteral("Parvello%1").arg(i);
    SCOPED_TRACE(name.toStdString());
    const QImage lut = load(name);
    ASSERT_FALSE(lut.isNull());
    ASSERT_EQ(lut.size(), QSize(512, 512));
    double fromIdentity = 0, worstStep = 0;
    for (int b = 0; b < 64; ++b)
      for (int g = 0; g < 64; ++g)
        for (int r = 0; r < 64; ++r) {
          const QRgb p = entry(lut, r, g, b);
          ASSERT_EQ(qAlpha(p), 255);
          // The identity value for step k: k = 1 gives 4, k = 63 gives 255.
          const auto level = [](int k) { return std::floor(k * 255.0 / 63.0 + 0.5); };
          fromIdentity += std::abs(qRed(p) - level(r)) + std::abs(qGreen(p) - level(g)) +
                          std::abs(qBlue(p) - level(b));
          if (r > 0) { // neighbouring lattice entries stay close: the cube is laid out right
            const QRgb q = entry(lut, r - 1, g, b);
            worstStep = std::max({worstStep, double(std::abs(qRed(p) - qRed(q))),
                                  double(std::abs(qGreen(p) - qGreen(q))),
                                  double(std::abs(qBlue(p) - qBlue(q)))});
          }
        }
    // The mean absolute difference per channel from the identity cube must be at least 4 levels.
    EXPECT_GE(fromIdentity / (64.0 * 64 * 64 * 3), 4.0) << "too close to no look at all";
    // No channel may jump by more than 24 between red neighbours; a tile in the wrong place would
    // show a larger jump.
    EXPECT_LE(worstStep, 24.0);
    // Along the grey axis, brighter input never gives darker output.
    for (int k = 1; k < 64; ++k)
      EXPECT_GE(luma(entry(lut, k, k, k)) + 1.0, luma(entry(lut, k - 1, k - 1, k - 1))) << k;
    // Black to white must span at least 120 in luma.
    EXPECT_GE(luma(entry(lut, 63, 63, 63)) - luma(entry(lut, 0, 0, 0)), 120.0);
    luts.push_back(lut);
  }
  for (std::size_t a = 0; a < luts.size(); ++a)
    for (std::size_t b = a + 1; b < luts.size(); ++b) {
      double diff = 0;
      // Sampling every third pixel gives 171 positions per axis, 0 to 510, hence the divisor 171 ×
      // 171 × 3 below for a mean per channel.
      for (int y = 0; y < 512; y += 3)
        for (int x = 0; x < 512; x += 3) {
          const QRgb p = luts[a].pixel(x, y), q = luts[b].pixel(x, y);
          diff += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                  std::abs(qBlue(p) - qBlue(q));
        }
      diff /= (171.0 * 171 * 3);
      // Indices are printed plus one because the names start at Parvello1.
      EXPECT_GE(diff, 3.0) << "Parvello" << a + 1 << " and Parvello" << b + 1 << " look alike";
    }
}

TEST(GeneratedArt, StickersAreCrispCutOuts) {
  for (const char *prefix : {"a", "b", "g"})
    for (int i = 1; i <= 6; ++i) {
      const QString name = QString::fromLatin1(prefix) + QString::number(i);
      SCOPED_TRACE(name.toStdString());
      const QImage sticker = load(name);
      ASSERT_FALSE(sticker.isNull());
      // Large enough for a 78-point grid cell at 3x and for enlarging on the canvas.
      EXPECT_GE(std::max(sticker.width(), sticker.height()), 468);
      EXPECT_EQ(qAlpha(sticker.pixel(0, 0)), 0);
      EXPECT_EQ(qAlpha(sticker.pixel(sticker.width() - 1, sticker.height() - 1)), 0);
      // At least 4% of the pixels must be nearly opaque, so the cut-out is not almost empty.
      EXPECT_GE(share(sticker, sticker.rect(), [](QRgb p) { return qAlpha(p) >= 200; }), 0.04);
    }
}

TEST(GeneratedArt, ControlsAreRoundAndTheHighlightUsesTheAccent) {
  struct Case {
    const char *name;
    QSize size;
  };
  for (const Case &c :
       {Case{"thumbCircle", {84, 84}}, Case{"thumbCircle1", {84, 84}}, Case{"Close", {90, 90}},
        Case{"Rotate", {90, 90}}, Case{"Flip", {90, 90}}}) {
    SCOPED_TRACE(c.name);
    const QImage img = load(QString::fromLatin1(c.name));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), c.size);
    // pixel(1, 1) lies in the corner outside the round shape and must be clear, while the centre
    // must be fully opaque.
    EXPECT_EQ(qAlpha(img.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(img.pixel(img.width() / 2, img.height() / 2)), 255);
  }
  const auto accent = [](QRgb p) {
    // Each channel must be within 11 of the accent 242, 32, 108.
    return std::abs(qRed(p) - 242) < 12 && std::abs(qGreen(p) - 32) < 12 &&
           std::abs(qBlue(p) - 108) < 12;
  };
  // The highlighted circle must show the accent on more than 5% of its pixels, and the plain one
  // on none.
  EXPECT_GT(share(load("thumbCircle1"), QRect(0, 0, 84, 84), accent), 0.05);
  EXPECT_EQ(share(load("thumbCircle"), QRect(0, 0, 84, 84), accent), 0.0);
  const QImage none = load("none");
  ASSERT_FALSE(none.isNull());
  // The none tile has the thumbnail size, 177 × 234.
  EXPECT_EQ(none.size(), QSize(177, 234));
}

} // namespace
