/*
 * Draws light effects on black: glitter, bokeh, light leaks, lens flares, star fields and prism
 * bands. Each generator makes its own Rng from the seed and paints with Plus composition, so
 * overlapping light adds up and black areas stay black. Glitter and stars draw sharp shapes on one
 * image and soft glows on a separate halo, which is blurred and merged back with addLight. Sizes
 * scale with the width through a factor k, so the same style looks alike at any resolution.
 * placePoint spreads the shapes and, when asked, keeps them away from the middle.
 */
#include "Light.h"

#include "Paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace parvello::assetgen {

namespace {

// A random point; with clearCentre > 0, points near the middle are rejected
// more often, so the subject of a portrait stays clear.
QPointF placePoint(Rng &rng, QSize size, double clearCentre) {
  // Rejection sampling: a point is kept with probability keep, so the loop ends once a far enough
  // point is drawn. With clearCentre 1, keep is 0 at the centre and about 0.89 at d = 1. Sampling
  // runs 3% past each edge so shapes can be cut by the border.
  for (;;) {
    const QPointF p(rng.uni(-0.03, 1.03), rng.uni(-0.03, 1.03));
    // The clear area is centred slightly above the middle (0.48). Dividing by 0.5 makes d about 1
    // at the edge midpoints and about 1.4 at the corners.
    const double dx = (p.x() - 0.5) / 0.5, dy = (p.y() - 0.48) / 0.5;
    const double d = std::sqrt(dx * dx + dy * dy); // 0 centre, ~1 at the edges
    const double keep = 1.0 - clearCentre * std::exp(-d * d * 2.2);
    if (rng.uni() < keep)
      return {p.x() * size.width(), p.y() * size.height()};
  }
}

// Hues and saturations are 0..1 ranges for hsv, always at full brightness; Iridescent allows any
// hue.
QColor paletteColor(Rng &rng, Palette palette) {
  switch (palette) {
  case Palette::Gold:
    return hsv(rng.uni(0.09, 0.14), rng.uni(0.35, 0.8), 1.0);
  case Palette::Silver:
    return hsv(rng.uni(0.55, 0.65), rng.uni(0.0, 0.12), 1.0);
  case Palette::Pink:
    return hsv(rng.uni(0.88, 0.98), rng.uni(0.3, 0.7), 1.0);
  case Palette::Iridescent:
    return hsv(rng.uni(), rng.uni(0.35, 0.7), 1.0);
  case Palette::Snow:
    return hsv(rng.uni(0.55, 0.62), rng.uni(0.0, 0.15), 1.0);
  }
  // Reached only for a Palette value with no case above.
  return Qt::white;
}

QImage black(QSize size) {
  return newImage(size.width(), size.height(), Qt::black);
}

} // namespace

// k ties sizes to a 1080-wide picture; at 540 wide every radius and the halo blur are halved.
QImage glitter(QSize size, std::uint32_t seed, const GlitterStyle &style) {
  Rng rng(seed);
  const double k = size.width() / 1080.0;
  QImage out = black(size);
  QImage halo = black(size);
  {
    // Both painters are scoped so they finish before the halo is blurred and merged below.
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QPainter h(&halo);
    h.setRenderHint(QPainter::Antialiasing);
    h.setCompositionMode(QPainter::CompositionMode_Plus);
    const bool snow = style.palette == Palette::Snow;
    for (int i = 0; i < style.dots; ++i) {
      const QPointF c = placePoint(rng, size, style.clearCentre);
      QColor col = paletteColor(rng, style.palette);
      const double u = rng.uni();
      // Squaring u keeps most dots small: u = 0.5 gives 1.45k, u = 1 gives 3.4k; snow doubles
      // both.
      double r = (0.8 + 2.6 * u * u) * k * (snow ? 2.0 : 1.0);
      col.setAlphaF(float(rng.uni(0.35, 1.0)));
      p.setPen(Qt::NoPen);
      p.setBrush(col);
      p.drawEllipse(c, r, r);
      // Glows go on the halo, not on out, so only they are blurred. Their radius is 5 (snow) or 6
      // times the dot's.
      if (rng.chance(snow ? 0.5 : 0.25)) { // some dots catch the light
        QColor g = col;
        g.setAlphaF(0.35f);
        drawGlow(h, c, r * (snow ? 5 : 6), g);
      }
    }
    // Snow alone gets 40 large, faint glows of 10k to 28k radius on the halo.
    if (snow) { // out-of-focus flakes close to the lens
      for (int i = 0; i < 40; ++i) {
        const QPointF c = placePoint(rng, size, style.clearCentre);
        QColor col = paletteColor(rng, style.palette);
        col.setAlphaF(float(rng.uni(0.25, 0.55)));
        drawGlow(h, c, rng.uni(10, 28) * k, col, 0.55);
      }
    }
    for (int i = 0; i < style.stars; ++i) {
      const QPointF c = placePoint(rng, size, style.clearCentre);
      const double u = rng.uni();
      // Cubing u makes big stars rare: u = 0.5 gives 18.25k, u = 1 gives 76k.
      const double r = (10 + 66 * u * u * u) * k;
      QColor col = paletteColor(rng, style.palette);
      col.setAlphaF(float(rng.uni(0.75, 1.0)));
      // 70% of glints stay upright; the rest get a small random tilt.
      drawGlint(p, c, r, col, rng.chance(0.7) ? 0 : rng.uni(-0.3, 0.3));
      QColor g = col;
      g.setAlphaF(0.5f);
      drawGlow(h, c, r * 1.2, g);
    }
  }
  blur(halo, 3 * k);
  addLight(out, halo, 1.0);
  return out;
}

// Each rng draw advances the sequence, so adding, removing or reordering a draw changes every
// later shape for the same seed.
QImage bokeh(QSize size, std::uint32_t seed, const BokehStyle &style) {
  Rng rng(seed);
  const double w = size.width(), k = w / 600.0;
  QImage out = black(size);
  // Each layer is drawn on its own image and blurred by its own amount (2k, 4k, 6k with k =
  // w/600), so nearer discs come out softer.
  const int counts[3] = {38, 24, 10}; // far to near
  const double blurs[3] = {2, 4, 6};
  for (int layer = 0; layer < 3; ++layer) {
    QImage img = black(size);
    {
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing);
      p.setCompositionMode(QPainter::CompositionMode_Plus);
      const int depth = 2 - layer; // 2 = far
      int n = int(counts[layer] * style.density);
      // In city mode density only scales the far layer; the middle and near layers are fixed at 40
      // and 6.
      if (style.city)
        n = layer == 0 ? int(140 * style.density) : (layer == 1 ? 40 : 6);
      for (int i = 0; i < n; ++i) {
        const QPointF c = placePoint(rng, size, style.clearCentre);
        // Far discs (depth 2) are 0.04w across before jitter, near ones (depth 0) 0.10w. The draws
        // here are taken even in city mode, where the values are replaced, so both modes consume
        // rng alike.
        double r = w * (0.10 - 0.03 * depth) * rng.uni(0.6, 1.4) * style.sizeScale;
        double a = rng.uni(0.35, 0.75);
        if (style.city) {
          r = layer == 0 ? w * rng.uni(0.008, 0.02)
                         : (layer == 1 ? w * rng.uni(0.025, 0.045) : w * rng.uni(0.09, 0.14));
          a = layer == 0 ? rng.uni(0.6, 1.0)
                         : (layer == 1 ? rng.uni(0.4, 0.7) : rng.uni(0.15, 0.3));
        }
        const QColor base = hsv(style.hue + rng.uni(0, style.hueSpread),
                                style.saturation * rng.uni(0.75, 1.25), 1.0);
        QPainterPath shape;
        // Drawn for every shape though only the heart uses it, so switching shape does not shift
        // later draws.
        const double rot = rng.uni(-0.2, 0.2);
        switch (style.shape) {
        case BokehShape::Disc:
          shape.addEllipse(c, r, r);
          break;
        case BokehShape::Hexagon:
          shape = polygonPath(c, r, 6, 0.26);
          break;
        case BokehShape::Heart:
          shape = heartPath(c, r * 2.0, rot);
          break;
        }
        // Lens disc: a dimmer body with a brighter rim, lit a little more at the top-left.
        QRadialGradient g(c - QPointF(r * 0.25, r * 0.25), r * 1.3);
        QColor c0 = base, c1 = base;
        c0.setAlphaF(float(0.6 * a));
        c1.setAlphaF(float(0.42 * a));
        g.setColorAt(0, c0);
        g.setColorAt(1, c1);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(shape);
        QColor rim = base;
        rim.setAlphaF(float(0.55 * a));
        p.setBrush(Qt::NoBrush);
        // The rim is at least 1 px wide, otherwise 7% of r.
        p.setPen(QPen(rim, std::max(1.0, r * 0.07)));
        p.drawPath(shape);
      }
    }
    blur(img, blurs[layer] * k);
    addLight(out, img, 1.0);
  }
  return out;
}

QImage lightLeak(QSize size, std::uint32_t seed, LeakKind kind) {
  Rng rng(seed);
  const double w = size.width(), h = size.height();
  const QColor orange(255, 90, 20), red(255, 40, 60), amber(255, 180, 60), magenta(200, 40, 160),
      rose(255, 110, 150), gold(255, 200, 110);
  QImage out = black(size);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  p.setCompositionMode(QPainter::CompositionMode_Plus);

  // The gradient is a circle stretched vertically by stretch (taller above 1, flatter below 1).
  // Its alpha falls from 0.85·strength through 0.25·strength at 45% to 0 at the edge. save and
  // restore keep each blob's transform from carrying into the next.
  auto blob = [&](QPointF c, double r, QColor col, double strength, double stretch = 1.4) {
    p.save();
    p.translate(c);
    p.scale(1.0, stretch);
    QRadialGradient g(QPointF(0, 0), r);
    QColor a0 = col, a1 = col, a2 = col;
    a0.setAlphaF(float(0.85 * strength));
    a1.setAlphaF(float(0.25 * strength));
    a2.setAlphaF(0);
    g.setColorAt(0, a0);
    g.setColorAt(0.45, a1);
    g.setColorAt(1, a2);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), r, r);
    p.restore();
  };

  // Only the warm kinds draw from rng; the others are fixed layouts, and FilmBurn uses the seed
  // only for noise.
  switch (kind) {
  case LeakKind::WarmLeft:
  case LeakKind::WarmRight: {
    const bool left = kind == LeakKind::WarmLeft;
    const QColor cols[] = {orange, red, amber, orange, magenta, amber};
    for (int i = 0; i < 6; ++i) {
      // Centres lie 5–25% of the width outside the frame, so only the falloff of each blob enters
      // the picture.
      const double x = left ? -rng.uni(0.05, 0.25) * w : w * (1 + rng.uni(0.05, 0.25));
      blob(QPointF(x, h * rng.uni(0.1, 0.9)), w * rng.uni(0.45, 0.85), cols[i], rng.uni(0.5, 0.85));
    }
    // A bright hot edge where the film was exposed most.
    blob(QPointF(left ? -0.06 * w : 1.06 * w, h * rng.uni(0.35, 0.6)), w * 0.3, gold, 0.9, 2.6);
    break;
  }
  case LeakKind::MagentaCorner:
    blob(QPointF(w * 1.02, -0.02 * h), w * 0.95, magenta, 0.9, 1.1);
    blob(QPointF(w * 0.9, h * 0.12), w * 0.55, rose, 0.6, 1.3);
    blob(QPointF(w * 1.05, h * 0.35), w * 0.45, red, 0.45, 1.5);
    blob(QPointF(-0.1 * w, h * 1.02), w * 0.5, QColor(120, 60, 255), 0.45, 1.2);
    break;
  case LeakKind::SunsetTop: {
    QLinearGradient g(0, 0, 0, h * 0.6);
    g.setColorAt(0, QColor(255, 120, 40, 190));
    g.setColorAt(0.35, QColor(255, 70, 90, 90));
    g.setColorAt(1, QColor(120, 40, 160, 0));
    p.fillRect(QRectF(0, 0, w, h * 0.6), g);
    blob(QPointF(w * 0.68, -0.04 * h), w * 0.55, gold, 0.9, 0.8);
    blob(QPointF(w * 0.2, -0.05 * h), w * 0.5, orange, 0.6, 0.8);
    break;
  }
  case LeakKind::CornerFlare: {
    const QPointF src(w * 0.9, h * 0.06);
    blob(src, w * 0.9, orange, 0.7, 1.0);
    blob(src, w * 0.35, gold, 0.9, 1.0);
    drawGlow(p, src, w * 0.08, QColor(255, 250, 235, 255), 0.3);
    // Streak from the source toward the opposite corner.
    p.save();
    p.translate(src);
    // The angle points down-left from the top-right source. Rotating before scaling squashes the
    // circle along the rotated axis into a thin streak.
    p.rotate(std::atan2(h * 0.9, -w * 0.85) * 180 / M_PI);
    QRadialGradient s(QPointF(0, 0), w * 0.9);
    s.setColorAt(0, QColor(255, 230, 190, 200));
    s.setColorAt(1, QColor(255, 120, 40, 0));
    p.scale(1.0, 0.035);
    p.setBrush(s);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(0, 0), w * 0.9, w * 0.9);
    p.restore();
    // Ghost rings along the axis through the middle.
    const QPointF mid(w * 0.5, h * 0.5);
    // t > 1 puts ghosts past the middle. For t = 1.5 the centre is (0.3w, 0.72h) with radius
    // 0.0925w.
    const double ts[] = {0.55, 0.85, 1.25, 1.5};
    for (double t : ts) {
      const QPointF c = src + (mid - src) * t;
      const double r = w * (0.025 + 0.045 * t);
      const QPainterPath ghost = polygonPath(c, r, 6, 0.3);
      p.setPen(QPen(hsv(0.07 + 0.05 * t, 0.35, 1.0, 0.22), w * 0.003));
      p.setBrush(hsv(0.07 + 0.05 * t, 0.4, 1.0, 0.08));
      p.drawPath(ghost);
    }
    break;
  }
  case LeakKind::FilmBurn: {
    blob(QPointF(w * 1.05, h * 0.75), w * 0.75, red, 0.9, 1.4);
    blob(QPointF(w * 1.0, h * 0.55), w * 0.5, orange, 0.85, 1.6);
    blob(QPointF(w * 0.98, h * 0.62), w * 0.25, QColor(255, 235, 170), 0.95, 2.0);
    blob(QPointF(-0.05 * w, h * 0.15), w * 0.4, amber, 0.5, 1.2);
    break;
  }
  }
  // The painter must end before the pixels are read and written directly below.
  p.end();

  // The light is multiplied by noise, so black pixels stay black. qRgb writes every pixel as
  // opaque.
  if (kind == LeakKind::FilmBurn) { // burn texture and film grain, only where there is light
    const std::uint32_t s = std::uint32_t(seed);
    for (int y = 0; y < out.height(); ++y) {
      QRgb *row = reinterpret_cast<QRgb *>(out.scanLine(y));
      for (int x = 0; x < out.width(); ++x) {
        const double n = 0.7 + 0.6 * fbm(x / 90.0, y / 140.0, s, 4);
        // s + 7 gives the grain a noise field separate from the burn texture, which is stretched
        // vertically by its 90/140 scales.
        const double grain = 1.0 + 0.18 * (valueNoise(x * 0.9, y * 0.9, s + 7) - 0.5);
        const double f = n * grain;
        row[x] = qRgb(std::min(255, int(qRed(row[x]) * f)), std::min(255, int(qGreen(row[x]) * f)),
                      std::min(255, int(qBlue(row[x]) * f)));
      }
    }
  }
  return out;
}

QImage lensFlare(QSize size, std::uint32_t seed, QPointF source, double hue) {
  Rng rng(seed);
  const double w = size.width(), h = size.height();
  QImage out = black(size);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  // source is a fraction of the frame: (0.8, 0.2) on 1080×1920 is (864, 384).
  const QPointF src(source.x() * w, source.y() * h);
  drawGlow(p, src, w * 0.45, hsv(hue, 0.7, 1.0, 0.55));
  drawGlow(p, src, w * 0.12, QColor(255, 255, 255, 255), 0.25);
  // Anamorphic streak.
  for (int i = 0; i < 2; ++i) {
    p.save();
    p.translate(src);
    p.scale(1.0, i ? 0.012 : 0.03);
    QRadialGradient s(QPointF(0, 0), w * 1.1);
    s.setColorAt(0, hsv(hue + 0.5, i ? 0.2 : 0.55, 1.0, i ? 0.9 : 0.6));
    s.setColorAt(1, hsv(hue + 0.5, 0.8, 1.0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(s);
    p.drawEllipse(QPointF(0, 0), w * 1.1, w * 1.1);
    p.restore();
  }
  // Rays.
  for (int i = 0; i < 14; ++i) {
    p.save();
    p.translate(src);
    p.rotate(rng.uni(0, 360));
    const double len = w * rng.uni(0.12, 0.3);
    QLinearGradient g(0, 0, len, 0);
    g.setColorAt(0, QColor(255, 255, 255, 120));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(g);
    // Each ray is a triangle 0.008w wide at the source, tapering to a point at len.
    p.drawPolygon(QPolygonF({QPointF(0, -w * 0.004), QPointF(len, 0), QPointF(0, w * 0.004)}));
    p.restore();
  }
  // Ghosts on the line through the picture centre.
  const QPointF mid(w * 0.5, h * 0.5);
  for (int i = 0; i < 7; ++i) {
    // t runs from about 0.4 to 1.9 in steps of 0.25, so the later ghosts fall beyond the centre,
    // opposite the source.
    const double t = 0.4 + i * 0.25 + rng.uni(-0.05, 0.05);
    const QPointF c = src + (mid - src) * t;
    const double r = w * rng.uni(0.02, 0.09);
    QColor col = hsv(hue + rng.uni(-0.15, 0.3), 0.6, 1.0, rng.uni(0.08, 0.2));
    QPainterPath hex = polygonPath(c, r, 6, 0.2);
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    p.drawPath(hex);
    QColor rim = col;
    // The rim is 1.6 times as opaque as the fill, at most 0.32.
    rim.setAlphaF(col.alphaF() * 1.6f);
    p.setPen(QPen(rim, w * 0.002));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hex);
  }
  // A faint rainbow halo ring.
  for (int i = 0; i < 12; ++i) {
    // Hues run from 0 to about 0.73 over 12 rings, with radii from 0.36w to 0.426w. The rings are
    // centred past the middle, away from the source.
    QColor col = hsv(i / 12.0 * 0.8, 0.8, 1.0, 0.05);
    p.setPen(QPen(col, w * 0.012));
    p.drawEllipse(mid + (mid - src) * 0.2, w * (0.36 + i * 0.006), w * (0.36 + i * 0.006));
  }
  p.end();
  QImage soft = out.copy();
  blur(soft, w * 0.004);
  return soft;
}

QImage starField(QSize size, std::uint32_t seed, int stars, double clearCentre) {
  Rng rng(seed);
  const double k = size.width() / 1080.0;
  QImage out = black(size);
  QImage halo = black(size);
  {
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QPainter hp(&halo);
    hp.setRenderHint(QPainter::Antialiasing);
    hp.setCompositionMode(QPainter::CompositionMode_Plus);
    for (int i = 0; i < stars; ++i) {
      const QPointF c = placePoint(rng, size, clearCentre);
      const double u = rng.uni();
      // Warm hues of 0.08–0.18, with 30% shifted by 0.45 into blue.
      const QColor col = hsv(rng.uni(0.08, 0.18) + (rng.chance(0.3) ? 0.45 : 0), rng.uni(0, 0.35),
                             1.0, rng.uni(0.6, 1.0));
      // Three stars in four are plain dots of radius 0.8k to 2k; the rest are glints whose radius
      // grows with the cube of u from 10k to 70k.
      if (u < 0.75) {
        p.setPen(Qt::NoPen);
        p.setBrush(col);
        const double r = (0.8 + 1.6 * u) * k;
        p.drawEllipse(c, r, r);
      } else {
        const double r = (10 + 60 * std::pow((u - 0.75) / 0.25, 3)) * k;
        drawGlint(p, c, r, col);
        QColor g = col;
        g.setAlphaF(0.6f);
        drawGlow(hp, c, r * 0.9, g);
      }
    }
  }
  blur(halo, 4 * k);
  addLight(out, halo);
  return out;
}

QImage prismHaze(QSize size, std::uint32_t seed) {
  Rng rng(seed);
  // Pixels are computed at half size, then smoothly scaled up, which quarters the per-pixel work.
  const int w = size.width() / 2, h = size.height() / 2;
  QImage out = newImage(w, h, Qt::black);
  // Two spectral bands crossing the picture diagonally, strongest near the edges.
  struct Band {
    double angle, offset, width, strength;
  };
  const Band bands[] = {{rng.uni(0.45, 0.6), -0.25, 0.14, 0.8},
                        {rng.uni(0.5, 0.7), 0.55, 0.09, 0.55}};
  for (int y = 0; y < h; ++y) {
    QRgb *row = reinterpret_cast<QRgb *>(out.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const double u = double(x) / w, v = double(y) / h;
      double r = 0, g = 0, b = 0;
      for (const Band &band : bands) {
        // d is the signed distance from the band's centre line in band widths. Beyond |d| = 1.4
        // the envelope exp(-d^4) is about 0.02, so those pixels are skipped.
        const double d =
            (u * std::sin(band.angle) - v * std::cos(band.angle) - band.offset) / band.width;
        if (std::abs(d) > 1.4)
          continue;
        const double env = std::exp(-std::pow(std::abs(d) / 1.0, 4.0)) * band.strength;
        const double along = u * std::cos(band.angle) + v * std::sin(band.angle);
        // fade is 1 while along stays within 0.18 of 0.2, and reaches 0 once it is 1.09 away.
        const double fade = std::clamp(1.2 - std::abs(along - 0.2) * 1.1, 0.0, 1.0);
        // Hue runs across the band from 0 (red) at d = −1 to 0.78 (violet) at d = 1, giving a
        // spectrum.
        const QColor c = hsv(0.78 * std::clamp((d + 1) / 2, 0.0, 1.0), 0.85, 1.0);
        r += c.redF() * env * fade;
        g += c.greenF() * env * fade;
        b += c.blueF() * env * fade;
      }
      // Where the two bands overlap their sums can exceed 1, so each channel is capped at 255.
      row[x] = qRgb(std::min(255, int(r * 255)), std::min(255, int(g * 255)),
                    std::min(255, int(b * 255)));
    }
  }
  blur(out, 3);
  // The blur at half size becomes a 6 px blur after the 2× scale-up.
  return out.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace parvello::assetgen
