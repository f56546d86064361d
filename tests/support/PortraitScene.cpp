/*
 * Draws test pictures by evaluating a colour function at each pixel centre in picture units (pixel
 * position divided by the width), so layout and texture scale with the image. partAt classifies a
 * point into a portrait part by ellipses and bands, colourAt textures each part with seeded value
 * noise, and drawn fills an image from any such function. portraitRegions reuses partAt to label
 * each pixel as well inside skin, well away from it, or near an edge. The other two scenes paint
 * textures directly, without parts.
 */
#include "PortraitScene.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace parvello::test {

namespace {

// Smooth value noise in -1 … 1 with features `cell` units apart; the same
// at every picture size when (u, v) are in picture units.
float noise(float u, float v, float cell, uint32_t seed) {
  // The corners are the integer lattice points around (x, y); lattice hashes each corner with the
  // seed to -1 … 1, and the result is blended with smoothstep weights, first across and then down.
  const float x = u / cell, y = v / cell;
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  auto lattice = [seed](int i, int j) {
    uint32_t h = uint32_t(i) * 374761393u + uint32_t(j) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h ^ (h >> 16)) / 4294967295.f * 2.f - 1.f;
  };
  auto ease = [](float t) { return t * t * (3.f - 2.f * t); };
  const float tx = ease(x - float(x0)), ty = ease(y - float(y0));
  const float a = lattice(x0, y0), b = lattice(x0 + 1, y0);
  const float c = lattice(x0, y0 + 1), d = lattice(x0 + 1, y0 + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

struct Colour {
  float r, g, b;
};

Colour mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Adds the same number of levels to each channel; pixel clamps the result later.
Colour shade(Colour c, float levels) {
  return {c.r + levels, c.g + levels, c.b + levels};
}

QRgb pixel(Colour c) {
  // Each channel is clamped to 0 … 255 and then rounded.
  auto level = [](float v) { return int(std::lround(std::clamp(v, 0.f, 255.f))); };
  return qRgb(level(c.r), level(c.g), level(c.b));
}

// Inside an ellipse of centre (cx, cy) and radii (rx, ry): below 1.
float ellipse(float u, float v, float cx, float cy, float rx, float ry) {
  return ((u - cx) / rx) * ((u - cx) / rx) + ((v - cy) / ry) * ((v - cy) / ry);
}

// Picture units: u across 0 … 1, v down, in the same unit (so 0 … 4/3 for a
// 3:4 portrait).
enum class Part { Wall, Hair, Skin, Eye, Iris, Brow, Lips, Top };

Part partAt(float u, float v) {
  const float face = ellipse(u, v, 0.5f, 0.56f, 0.2f, 0.27f);
  const float hair = ellipse(u, v, 0.5f, 0.46f, 0.27f, 0.3f);
  const bool neck = std::abs(u - 0.5f) < 0.09f && v > 0.7f && v < 0.98f;
  // Shoulders slope down from the neckline.
  if (v > 0.98f + 0.25f * std::abs(u - 0.5f))
    return Part::Top;
  // Order decides overlaps: the top beats everything, then features inside the face, then the
  // neck, then hair, then the wall.
  if (face < 1.f) {
    for (const float cx : {0.42f, 0.58f}) {
      const float eye = ellipse(u, v, cx, 0.53f, 0.045f, 0.018f);
      if (eye < 1.f)
        return ellipse(u, v, cx, 0.53f, 0.016f, 0.016f) < 1.f ? Part::Iris : Part::Eye;
      // A brow is a band 0.007 thick along a parabola over each eye, at v 0.49 above the eye's
      // centre.
      if (std::abs(u - cx) < 0.05f &&
          std::abs(v - (0.49f + 0.6f * (u - cx) * (u - cx) * 10.f)) < 0.007f)
        return Part::Brow;
    }
    if (ellipse(u, v, 0.5f, 0.7f, 0.06f, 0.02f) < 1.f)
      return Part::Lips;
    // The part of the face ellipse above v 0.34 is shown as hair, a fringe.
    return v < 0.34f ? Part::Hair : Part::Skin;
  }
  if (neck)
    return Part::Skin;
  // The hair ellipse is cut off at v 0.75 so that it does not reach the shoulders.
  if (hair < 1.f && v < 0.75f)
    return Part::Hair;
  return Part::Wall;
}

Colour colourAt(Part part, float u, float v) {
  switch (part) {
  case Part::Wall: {
    const Colour wall = mix({96, 118, 140}, {150, 162, 176}, v * 0.7f);
    return shade(wall, 10.f * noise(u, v, 0.08f, 1) + 9.f * noise(u, v, 0.006f, 2));
  }
  case Part::Hair: {
    // Strands: fine stripes that follow the head's curve.
    const float angle = std::atan2(v - 0.6f, u - 0.5f);
    const float strands = std::sin(angle * 260.f + 6.f * noise(u, v, 0.05f, 3));
    return shade({70, 48, 34}, 22.f * strands + 8.f * noise(u, v, 0.01f, 4));
  }
  case Part::Skin: {
    const float blotch = noise(u, v, 0.05f, 5), pores = noise(u, v, 0.004f, 6);
    const Colour skin = mix({222, 170, 140}, {205, 132, 118}, 0.35f + 0.35f * blotch);
    return shade(skin, 9.f * pores + 4.f * noise(u, v, 0.0025f, 7));
  }
  case Part::Eye:
    return {236, 234, 228};
  case Part::Iris:
    return shade({64, 92, 70}, 10.f * noise(u, v, 0.003f, 8));
  case Part::Brow:
    return {58, 40, 30};
  case Part::Lips:
    return shade({176, 62, 78}, 6.f * noise(u, v, 0.006f, 9));
  case Part::Top: {
    const float knit = std::sin(u * 600.f) * std::sin(v * 300.f);
    return shade({40, 96, 70}, 24.f * knit + 6.f * noise(u, v, 0.01f, 10));
  }
  }
  // Reached for no valid part; it gives every path a return value.
  return {0, 0, 0};
}

template <typename Paint> QImage drawn(QSize size, Paint paint) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // Dividing by the width alone keeps u and v in one unit, sampled at pixel centres.
  const float unit = float(size.width());
  for (int y = 0; y < size.height(); ++y) {
    auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x)
      row[x] = pixel(paint((float(x) + 0.5f) / unit, (float(y) + 0.5f) / unit));
  }
  return image;
}

} // namespace

QImage portraitScene(QSize size) {
  QImage image = drawn(size, [](float u, float v) { return colourAt(partAt(u, v), u, v); });
  // Lettering on the top.
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font(QStringLiteral("DejaVu Sans"));
  // Text is 5 % of the width tall, but at least 4 pixels.
  font.setPixelSize(std::max(4, int(size.width() * 0.05)));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(245, 245, 240));
  // The box starts at v 1.13, below the shoulder line (at most 1.055 across u 0.2 … 0.8), so the
  // text lies on the top.
  painter.drawText(
      QRectF(0.2 * size.width(), 1.13 * size.width(), 0.6 * size.width(), 0.1 * size.width()),
      Qt::AlignCenter, QStringLiteral("PARVELLO 2026"));
  return image;
}

QImage portraitRegions(QSize size) {
  QImage regions(size, QImage::Format_Grayscale8);
  const float unit = float(size.width()), margin = 0.02f;
  for (int y = 0; y < size.height(); ++y) {
    uchar *row = regions.scanLine(y);
    for (int x = 0; x < size.width(); ++x) {
      const float u = (float(x) + 0.5f) / unit, v = (float(y) + 0.5f) / unit;
      // Skin within the margin in every direction, or no skin within it.
      int skin = 0, other = 0;
      for (const float du : {-margin, 0.f, margin})
        for (const float dv : {-margin, 0.f, margin})
          (partAt(u + du, v + dv) == Part::Skin ? skin : other)++;
      row[x] = uchar(other == 0 ? 1 : (skin == 0 ? 2 : 0));
    }
  }
  return regions;
}

QImage skinColouredWall(QSize size) {
  return drawn(size, [](float u, float v) {
    return shade({214, 168, 138}, 7.f * noise(u, v, 0.005f, 11) + 4.f * noise(u, v, 0.05f, 12));
  });
}

QImage sceneWithoutSkin(QSize size) {
  return drawn(size, [](float u, float v) {
    // Sky fills v below 0.45, graded from top to bottom; below it is grass left of u 0.55 and
    // stone to the right.
    if (v < 0.45f)
      return shade(mix({70, 130, 210}, {160, 200, 235}, v / 0.45f), 5.f * noise(u, v, 0.1f, 13));
    if (u < 0.55f)
      return shade({60, 128, 52}, 20.f * noise(u, v, 0.006f, 14) + 8.f * noise(u, v, 0.05f, 15));
    return shade({128, 128, 126}, 18.f * noise(u, v, 0.008f, 16));
  });
}

} // namespace parvello::test
