// Effect artwork for the editor's EFFECTS panel: light drawn on black, laid
// over the photo with screen blending, plus thumbnails that show the effect on
// the sample scene.

#include "Jobs.h"
#include "Light.h"
#include "Paint.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace parvello::assetgen {

namespace {

// Target size that the low-resolution aurora and rainbow renders are scaled up to.
const QSize kFull(kCanvasW, kCanvasH);

// Fast HSV (h wraps, s and v in 0..1) to linear-ish 0..1 RGB for per-pixel work.
void hsvToRgb(double h, double s, double v, double &r, double &g, double &b) {
  // Subtracting floor wraps any hue into [0, 1), so 1.25 and -0.75 both become 0.25; times six
  // gives the sector. For example, h = 0.5 gives sector 3 with f = 0, which yields cyan when s =
  // 1.
  h = (h - std::floor(h)) * 6.0;
  const int i = int(h);
  const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i % 6) {
  case 0:
    r = v, g = t, b = p;
    break;
  case 1:
    r = q, g = v, b = p;
    break;
  case 2:
    r = p, g = v, b = t;
    break;
  case 3:
    r = p, g = q, b = v;
    break;
  case 4:
    r = t, g = p, b = v;
    break;
  default:
    r = v, g = p, b = q;
    break;
  }
}

inline QRgb rgbClamped(double r, double g, double b) {
  // Values are rounded to nearest and clamped, so sums above 1 from overlapping light saturate at
  // 255 and negatives become 0.
  auto c = [](double x) { return std::clamp(int(x * 255.0 + 0.5), 0, 255); };
  return qRgb(c(r), c(g), c(b));
}

// ---- Aurora ----------------------------------------------------------------

struct Curtain {
  double base;   // lower edge, fraction of the height from the top
  double height; // how far the light reaches up, fraction of the height
  // Hue at the lower edge and at the top of the curtain's reach; the blend between them follows
  // pow(hueT, 0.8).
  double hueLow, hueHigh;
  // Overall brightness multiplier for this curtain's light.
  double strength;
  // Offsets for the two edge ripples; phase also shifts the swirl.
  double phase, phase2;
  double swirl = 0; // bends the curtain sideways with height
};

// The sky is rendered per pixel at a third of canvas size, with every curtain's light summed
// additively. It is then blurred, smoothly scaled up three times in each direction, and finally
// stars are added at full resolution. Curtain k uses seed + 31k, so curtains sharing one aurora
// get different noise.
QImage aurora(std::uint32_t seed, std::vector<Curtain> curtains, int stars) {
  const int w = kCanvasW / 3, h = kCanvasH / 3;
  QImage small = newImage(w, h, Qt::black);
  for (int y = 0; y < h; ++y) {
    QRgb *row = reinterpret_cast<QRgb *>(small.scanLine(y));
    const double v = double(y) / h;
    for (int x = 0; x < w; ++x) {
      double r = 0, g = 0, b = 0;
      for (std::size_t k = 0; k < curtains.size(); ++k) {
        const Curtain &c = curtains[k];
        const std::uint32_t s = seed + 31u * std::uint32_t(k);
        // With swirl 0, u is just the horizontal fraction; otherwise it is shifted sideways by an
        // amount that oscillates with height.
        double u = double(x) / w + c.swirl * std::sin(v * 7.0 + c.phase);
        // Lower boundary as a height fraction: base plus two sine ripples and a noise term offset
        // by 0.5.
        const double edge = c.base + 0.035 * std::sin(3.3 * u + c.phase) +
                            0.018 * std::sin(8.1 * u + c.phase2) +
                            0.09 * (fbm(u * 2.6, 0.5, s) - 0.5);
        const double t = edge - v; // > 0 above the lower edge
        // Where along the sky the curtain is lit at all.
        const double env = std::clamp((fbm(u * 2.2, 3.7, s + 5, 3) - 0.28) * 2.6, 0.0, 1.0);
        if (env <= 0)
          continue;
        // Streaks come from noise along u at two frequencies (70 and 19); shifting u slightly with
        // t makes them lean as they rise.
        const double ray = 0.22 + 0.5 * std::pow(valueNoise((u + 0.08 * t) * 70, 0.0, s + 9), 1.6) +
                           0.28 * valueNoise((u + 0.05 * t) * 19, 1.0, s + 13);
        double intensity;
        // Above the edge, light decays over the curtain height (at t = height the first term is
        // about 0.8·e^-2.2 ≈ 0.09), plus a sharp rim e^(-4000 t²). Below the edge it fades fast:
        // at t = -0.02 it is about 0.35·e^-1.1 ≈ 0.12.
        if (t >= 0)
          intensity = std::exp(-t / c.height * 2.2) * 0.8 + 0.55 * std::exp(-200 * t * t / 0.05);
        else
          intensity = 0.35 * std::exp(t * 55);
        // Rays modulate only the lit part above the edge; the thin glow below stays smooth.
        intensity *= env * (t >= 0 ? ray : 1.0) * c.strength;
        // hueT runs from 0 at the edge to 1 at the top of the reach, and saturation drops from
        // 0.85 to 0.65 over the same span.
        const double hueT = std::clamp(t / c.height, 0.0, 1.0);
        double cr, cg, cb;
        hsvToRgb(c.hueLow + (c.hueHigh - c.hueLow) * std::pow(hueT, 0.8), 0.85 - 0.2 * hueT, 1.0,
                 cr, cg, cb);
        r += cr * intensity;
        g += cg * intensity;
        b += cb * intensity;
      }
      row[x] = rgbClamped(r, g, b);
    }
  }
  blur(small, 1.0);
  // Converted to premultiplied ARGB before a QPainter draws stars into it.
  QImage out = small.scaled(kFull, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (stars > 0) {
    // Stars use their own generator seeded from the aurora seed, so each aurora's star field is
    // reproducible and independent of the curtain noise.
    Rng rng(seed ^ 0xabcdu);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    // Plus composition adds star light onto the sky rather than covering it.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < stars; ++i) {
      // Raising the sample to 1.6 pushes stars toward the top, and the 0.55 factor keeps them in
      // the upper 55 % of the picture.
      const double y = kCanvasH * std::pow(rng.uni(), 1.6) * 0.55;
      const QPointF c(rng.uni(0, kCanvasW), y);
      const double r = rng.uni(0.7, 2.0);
      p.setBrush(hsv(0.6, rng.uni(0, 0.2), 1.0, rng.uni(0.35, 0.9)));
      p.drawEllipse(c, r, r);
      // Only stars for which rng.chance(0.04) holds also get a glint.
      if (rng.chance(0.04))
        drawGlint(p, c, rng.uni(8, 18), QColor(230, 240, 255, 220));
    }
  }
  return out;
}

// ---- Rainbow ---------------------------------------------------------------

struct Arc {
  // Centre in canvas fractions: x of the width, y of the height.
  QPointF centre; // fractions of the width / height
  double radius;  // fraction of the width
  // Half width of the band; t = ±1 at its edges.
  double width;   // half width of the band, fraction of the width
  double strength;
  double saturation = 0.9;
  // When true, the colour order is flipped so red lies on the inside.
  bool reversed = false;
};

enum class RainbowKind { Arcs, Band, Rays, Haze };

struct RainbowStyle {
  RainbowKind kind = RainbowKind::Arcs;
  std::vector<Arc> arcs;
  // Brightness is full above fadeFrom and falls linearly to zero at fadeTo.
  double fadeFrom = 0.55, fadeTo = 1.0; // vertical fade-out range (fractions)
  // Angle in radians: for Band it is the direction the band's cross-section runs along; for Rays
  // it is the central ray's angle.
  double angle = 0;                     // band and rays direction
};

// Spectrum over t in [-1, 1]: red outside (t = 1), violet inside (t = -1).
void spectrum(double t, double saturation, double &r, double &g, double &b) {
  // t is mapped from [-1, 1] to [0, 1] and clamped, so hue runs from 0 (red) at t = 1 to 0.78 at t
  // = -1. Values beyond the band keep the end colours.
  const double hue = 0.78 * (1.0 - std::clamp((t + 1) / 2, 0.0, 1.0));
  hsvToRgb(hue, saturation, 1.0, r, g, b);
  // Above hue 0.7, brightness drops linearly, reaching 0.68 at the violet end (hue 0.78).
  const double violetFade = hue > 0.7 ? 1.0 - (hue - 0.7) * 4 : 1.0; // violet is faint
  r *= violetFade, g *= violetFade, b *= violetFade;
}

// Rendered per pixel at half canvas size and then smoothly scaled up; each kind computes a signed
// band coordinate t and colours it with the spectrum.
QImage rainbow(const RainbowStyle &style) {
  const int w = kCanvasW / 2, h = kCanvasH / 2;
  QImage small = newImage(w, h, Qt::black);
  for (int y = 0; y < h; ++y) {
    QRgb *row = reinterpret_cast<QRgb *>(small.scanLine(y));
    const double v = double(y) / h;
    // For example, with the default 0.55..1.0 range, v = 0.775 gives fade 0.5. The max(0.01)
    // guards the division when fadeTo is not above fadeFrom.
    const double fade =
        1.0 -
        std::clamp((v - style.fadeFrom) / std::max(0.01, style.fadeTo - style.fadeFrom), 0.0, 1.0);
    for (int x = 0; x < w; ++x) {
      const double u = double(x) / w;
      double r = 0, g = 0, b = 0;
      if (style.kind == RainbowKind::Arcs || style.kind == RainbowKind::Haze) {
        for (const Arc &a : style.arcs) {
          // dy is scaled by H/W so distances are measured in width fractions and the rings stay
          // circular on a non-square canvas.
          const double dx = u - a.centre.x(), dy = (v - a.centre.y()) * kCanvasH / kCanvasW;
          // t is the signed distance from the ring in band half-widths. Past |t| = 2.5 the
          // envelope is below e^-18, so those samples are skipped.
          const double t = (std::sqrt(dx * dx + dy * dy) - a.radius) / a.width;
          if (std::abs(t) > 2.5)
            continue;
          // Haze uses a squared exponent for a softer, wider falloff than the cubed one used for
          // crisp arcs.
          const double env =
              std::exp(-1.2 * std::pow(std::abs(t), style.kind == RainbowKind::Haze ? 2.0 : 3.0)) *
              a.strength;
          double cr, cg, cb;
          spectrum(a.reversed ? -t : t, a.saturation, cr, cg, cb);
          r += cr * env, g += cg * env, b += cb * env;
        }
      } else if (style.kind == RainbowKind::Band) {
        // Band and Rays read only the first arc, so their styles need a non-empty arcs list.
        const Arc &a = style.arcs.front();
        // t is the offset from the centre projected onto the angle's direction, giving a straight
        // band perpendicular to it.
        const double t = ((u - a.centre.x()) * std::cos(style.angle) +
                          (v - a.centre.y()) * kCanvasH / kCanvasW * std::sin(style.angle)) /
                         a.width;
        if (std::abs(t) < 2.5) {
          const double env = std::exp(-1.2 * std::pow(std::abs(t), 3.0)) * a.strength;
          spectrum(t, a.saturation, r, g, b);
          r *= env, g *= env, b *= env;
        }
      } else { // rays from a corner
        const Arc &a = style.arcs.front();
        const double dx = u - a.centre.x(), dy = (v - a.centre.y()) * kCanvasH / kCanvasW;
        const double dist = std::sqrt(dx * dx + dy * dy);
        const double ang = std::atan2(dy, dx);
        // t is the angular offset from style.angle in units of a.width radians. With the corner
        // centre (0, 0) used below, atan2 stays within [0, π/2], so no angle wrapping is needed.
        const double t = (ang - style.angle) / a.width;
        if (std::abs(t) < 2.5) {
          // Ray noise is keyed by angle alone, so streaks radiate straight out from the source.
          const double rays = 0.55 + 0.45 * std::pow(valueNoise(ang * 60, 0.0, 77), 2.0);
          const double env = std::exp(-1.2 * std::pow(std::abs(t), 3.0)) * a.strength * rays *
                             std::exp(-dist * 1.1) * std::clamp(dist * 8, 0.0, 1.0);
          spectrum(t, a.saturation, r, g, b);
          r *= env, g *= env, b *= env;
        }
        // A warm source glow in the corner.
        const double glow = std::exp(-dist * dist * 60) * 0.8;
        r += glow, g += glow * 0.9, b += glow * 0.7;
      }
      // The vertical fade applies to every kind, including the corner glow.
      row[x] = rgbClamped(r * fade, g * fade, b * fade);
    }
  }
  return small.scaled(kFull, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// ---- Grids -----------------------------------------------------------------

enum class GridKind { Thirds, Square, Synthwave, Hex, Dots };

// Lines are drawn at full resolution on black with Plus composition, so crossings brighten. The
// picture is then given a tight blurred glow and a wider soft glow, both added back.
QImage grid(GridKind kind) {
  const double w = kCanvasW, h = kCanvasH;
  QImage lines = newImage(kCanvasW, kCanvasH, Qt::black);
  {
    QPainter p(&lines);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    switch (kind) {
    case GridKind::Thirds: {
      // Rule of thirds in white, with fine golden guides and corner marks.
      p.setPen(QPen(QColor(255, 255, 255, 220), 3.0));
      for (int i = 1; i < 3; ++i) {
        p.drawLine(QPointF(w * i / 3, 0), QPointF(w * i / 3, h));
        p.drawLine(QPointF(0, h * i / 3), QPointF(w, h * i / 3));
      }
      // Fine dashed guides at the odd sixths (1/6, 1/2 and 5/6), lying between and around the
      // third lines.
      p.setPen(QPen(QColor(255, 200, 120, 110), 1.5, Qt::DashLine));
      for (int i = 1; i < 6; i += 2) {
        p.drawLine(QPointF(w * i / 6, 0), QPointF(w * i / 6, h));
        p.drawLine(QPointF(0, h * i / 6), QPointF(w, h * i / 6));
      }
      p.setPen(QPen(QColor(255, 255, 255, 255), 2.0));
      for (int i = 1; i < 3; ++i)
        for (int j = 1; j < 3; ++j)
          p.drawEllipse(QPointF(w * i / 3, h * j / 3), 14, 14);
      // Corner brackets sit 40 px in from each edge with 90 px arms; sx and sy point the arms
      // inward from each corner.
      const double m = 40, l = 90;
      p.setPen(QPen(QColor(255, 255, 255, 255), 6.0, Qt::SolidLine, Qt::SquareCap));
      for (int cx = 0; cx < 2; ++cx)
        for (int cy = 0; cy < 2; ++cy) {
          const double x = cx ? w - m : m, y = cy ? h - m : m;
          const double sx = cx ? -1 : 1, sy = cy ? -1 : 1;
          p.drawLine(QPointF(x, y), QPointF(x + sx * l, y));
          p.drawLine(QPointF(x, y), QPointF(x, y + sy * l));
        }
      break;
    }
    case GridKind::Square: {
      // Ten vertical lines (both edges included) with the same step used vertically, so the cells
      // are square; the number of horizontal lines depends on the canvas height.
      const double step = w / 9;
      for (int i = 0; i <= 9; ++i) {
        const QColor c = hsv(0.5 + 0.35 * i / 9.0, 0.8, 1.0, 0.85);
        p.setPen(QPen(c, 2.5));
        p.drawLine(QPointF(i * step, 0), QPointF(i * step, h));
      }
      for (int j = 0; j * step <= h; ++j) {
        // Horizontal line hue follows the line's height, so colours match the vertical lines' 0.5
        // to 0.85 range.
        const QColor c = hsv(0.5 + 0.35 * j * step / h, 0.8, 1.0, 0.85);
        p.setPen(QPen(c, 2.5));
        p.drawLine(QPointF(0, j * step), QPointF(w, j * step));
      }
      break;
    }
    case GridKind::Synthwave: {
      // The horizon sits at 55 % height; the sky gradient fades from clear to pink over the 35 %
      // of height above it.
      const double horizon = h * 0.55;
      QLinearGradient sky(0, horizon - h * 0.35, 0, horizon);
      sky.setColorAt(0, QColor(0, 0, 0, 0));
      sky.setColorAt(1, QColor(255, 40, 150, 120));
      p.fillRect(QRectF(0, horizon - h * 0.35, w, h * 0.35), sky);
      // Sun with scan-line cuts.
      const QPointF sunC(w / 2, horizon - w * 0.02);
      const double sr = w * 0.22;
      QLinearGradient sun(0, sunC.y() - sr, 0, sunC.y());
      sun.setColorAt(0, QColor(255, 220, 90, 230));
      sun.setColorAt(1, QColor(255, 50, 140, 230));
      QPainterPath disc;
      disc.addEllipse(sunC, sr, sr);
      QPainterPath upper;
      upper.addRect(QRectF(0, 0, w, sunC.y()));
      disc = disc.intersected(upper);
      for (int i = 0; i < 6; ++i) {
        QPainterPath cut;
        const double y = sunC.y() - sr * 0.5 + i * sr * 0.09;
        cut.addRect(QRectF(0, y, w, 4 + i * 3));
        disc = disc.subtracted(cut);
      }
      p.setPen(Qt::NoPen);
      p.setBrush(sun);
      p.drawPath(disc);
      p.setPen(QPen(QColor(255, 60, 200, 255), 3.0));
      p.drawLine(QPointF(0, horizon), QPointF(w, horizon));
      // 25 perspective lines fan out from points 1.8 % of the width apart on the horizon to points
      // 28 % apart at the bottom edge.
      for (int i = -12; i <= 12; ++i) {
        p.setPen(QPen(QColor(40, 220, 255, 230), 2.5));
        p.drawLine(QPointF(w / 2 + i * w * 0.018, horizon), QPointF(w / 2 + i * w * 0.28, h));
      }
      for (int j = 1; j <= 14; ++j) {
        // The 2.2 power crowds the horizontal lines near the horizon. Toward the bottom they
        // thicken and turn opaque: the last line (t = 1) has alpha 255 and width 4.
        const double t = std::pow(j / 14.0, 2.2);
        const double y = horizon + (h - horizon) * t;
        p.setPen(QPen(QColor(255, 60, 200, int(120 + 135 * t)), 1.5 + 2.5 * t));
        p.drawLine(QPointF(0, y), QPointF(w, y));
      }
      break;
    }
    case GridKind::Hex: {
      const double r = w / 10;
      // Columns are r·√3 apart and rows 1.5·r apart, with odd rows shifted half a column. Loops
      // start at -1 and run past the far edges by r so partial cells cover the borders; row -1
      // gives row % 2 == -1, which is truthy, so it shifts like any odd row.
      const double dx = r * std::sqrt(3.0), dy = r * 1.5;
      for (int row = -1; row * dy < h + r; ++row)
        for (int col = -1; col * dx < w + r; ++col) {
          const QPointF c(col * dx + (row % 2 ? dx / 2 : 0), row * dy);
          // d is the distance from the picture centre in fractions; hue and opacity rise outward,
          // with opacity capped at 0.95.
          const double d = std::hypot(c.x() / w - 0.5, c.y() / h - 0.5);
          p.setPen(
              QPen(hsv(0.52 + 0.3 * d, 0.75, 1.0, std::clamp(0.25 + d * 1.5, 0.0, 0.95)), 2.5));
          p.setBrush(Qt::NoBrush);
          p.drawPath(polygonPath(c, r, 6, 0));
        }
      break;
    }
    case GridKind::Dots: {
      const double step = w / 16;
      p.setPen(Qt::NoPen);
      // The +1 tolerance keeps a row landing on the bottom edge despite rounding; 17 columns
      // include both side edges.
      for (int j = 0; j * step <= h + 1; ++j)
        for (int i = 0; i <= 16; ++i) {
          const QPointF c(i * step, j * step);
          const double d = std::hypot(c.x() / w - 0.5, (c.y() / h - 0.5) * 1.2);
          // Dot radius grows from 2 px at the centre to 9 px once d·1.6 reaches 1; the 1.2 factor
          // weights vertical distance more.
          const double r = 2.0 + 7.0 * std::clamp(d * 1.6, 0.0, 1.0);
          p.setBrush(hsv(0.83 - 0.25 * c.y() / h, 0.55, 1.0, 0.95));
          p.drawEllipse(c, r, r);
        }
      break;
    }
    }
  }
  // Neon glow: the lines blurred and added back.
  QImage glow = lines.copy();
  // Thirds gets a tighter glow blur (5) than the other grids (7).
  blur(glow, kind == GridKind::Thirds ? 5 : 7);
  addLight(lines, glow, 1.6);
  QImage wide = softGlow(lines, 24, 4);
  addLight(lines, wide, 0.8);
  return lines;
}

// ---- Floral ----------------------------------------------------------------

enum class FloralKind { Blossom, Daisies, Roses, Ferns, Lavender, Wreath, Bouquet };

// A point in the outer band of the picture (within about 22 % of an edge).
QPointF edgePoint(Rng &rng, double band = 0.22) {
  for (;;) {
    // Rejection sampling over a range 5 % wider than the canvas on every side; a point is accepted
    // if it falls in the left or right band or in the top or bottom band, which is 80 % as deep.
    const double u = rng.uni(-0.05, 1.05), v = rng.uni(-0.05, 1.05);
    if (u < band || u > 1 - band || v < band * 0.8 || v > 1 - band * 0.8)
      return {u * kCanvasW, v * kCanvasH};
  }
}

// Petals are shaded light at the centre to darker at the rim, then a disc of 22 % of r is drawn on
// top as the centre.
void drawFlower(QPainter &p, QPointF c, double r, int petals, double rot, QColor petal,
                QColor centre, double petalWidth = 0.55) {
  QRadialGradient g(c, r);
  g.setColorAt(0, petal.lighter(135));
  g.setColorAt(0.55, petal);
  g.setColorAt(1, petal.darker(125));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(flowerPath(c, r, petals, rot, petalWidth));
  QRadialGradient cg(c, r * 0.24);
  cg.setColorAt(0, centre.lighter(130));
  cg.setColorAt(1, centre);
  p.setBrush(cg);
  p.drawEllipse(c, r * 0.22, r * 0.22);
}

void drawRose(QPainter &p, QPointF c, double r, double rot, QColor col) {
  // Overlapping petal arcs winding inward.
  p.setPen(Qt::NoPen);
  QRadialGradient g(c, r);
  g.setColorAt(0, col.darker(115));
  g.setColorAt(1, col.lighter(120));
  p.setBrush(g);
  // The base is a slightly flattened ellipse, darker in the middle, that the petal arcs are
  // stroked over.
  p.drawEllipse(c, r, r * 0.92);
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 9; ++i) {
    // Nine arcs shrink from 0.92·r down to 0.16·r, each starting 1.9 rad further round and
    // spanning 200°, turning lighter toward the middle. a0 is in radians and is converted to
    // degrees for QPainterPath.
    const double rr = r * (0.92 - i * 0.095);
    const double a0 = rot + i * 1.9;
    QPainterPath arc;
    const QRectF box(c.x() - rr, c.y() - rr * 0.9, 2 * rr, 1.8 * rr);
    arc.arcMoveTo(box, a0 * 180 / M_PI);
    arc.arcTo(box, a0 * 180 / M_PI, 200);
    p.setPen(QPen(col.lighter(150 + i * 6), r * 0.06, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arc);
  }
}

void drawFern(QPainter &p, QPointF base, double len, double angle, double curl, QColor col) {
  p.setPen(QPen(col, len * 0.012, Qt::SolidLine, Qt::RoundCap));
  QPointF pt = base;
  double a = angle;
  // The frond is built from 22 segments. The stem narrows to 30 % of its starting width, and each
  // step adds a leaf pair at ±1 rad whose length falls from 0.18·len to about 0.027·len. The
  // heading turns by curl/n per step, so the whole frond bends by curl radians.
  const int n = 22;
  for (int i = 0; i < n; ++i) {
    const double seg = len / n;
    const QPointF next = pt + QPointF(std::cos(a), std::sin(a)) * seg;
    p.setPen(QPen(col, len * 0.012 * (1 - 0.7 * i / n), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(pt, next);
    const double leaf = len * 0.16 * (1 - double(i) / n) + len * 0.02;
    for (int side = -1; side <= 1; side += 2) {
      const double la = a + side * 1.0;
      p.setPen(Qt::NoPen);
      p.setBrush(col);
      p.drawPath(leafPath(next, next + QPointF(std::cos(la), std::sin(la)) * leaf, leaf * 0.22));
    }
    pt = next;
    a += curl / n;
  }
}

void drawLavender(QPainter &p, Rng &rng, QPointF base, double len, double angle) {
  const QPointF dir(std::cos(angle), std::sin(angle));
  p.setPen(QPen(QColor(120, 190, 120, 200), len * 0.012, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(base, base + dir * len);
  p.setPen(Qt::NoPen);
  // Sixteen bud pairs run from 45 % to 100 % of the stalk and shrink toward the tip. save/restore
  // keeps each bud's translate and rotate from accumulating. Colours come from the caller's
  // generator, so they advance its shared sequence.
  for (int i = 0; i < 16; ++i) {
    const double t = 0.45 + 0.55 * i / 15.0;
    const QPointF c = base + dir * (len * t);
    for (int side = -1; side <= 1; side += 2) {
      const QPointF n(-dir.y() * side, dir.x() * side);
      const double s = len * 0.028 * (1.2 - 0.5 * t);
      p.setBrush(hsv(rng.uni(0.72, 0.8), rng.uni(0.45, 0.7), 1.0, 0.95));
      p.save();
      p.translate(c + n * s * 0.9);
      p.rotate((angle + side * 0.6) * 180 / M_PI);
      p.drawEllipse(QPointF(0, 0), s * 1.4, s * 0.8);
      p.restore();
    }
  }
}

QImage floral(FloralKind kind, std::uint32_t seed) {
  // One generator drives every random choice, so a seed always gives the same picture. Changing a
  // count or the draw order shifts every value drawn after it.
  Rng rng(seed);
  const double w = kCanvasW, h = kCanvasH;
  QImage out = newImage(kCanvasW, kCanvasH, Qt::black);
  {
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case FloralKind::Blossom: {
      // Cherry blossoms on branches in two corners, petals drifting down.
      for (int corner = 0; corner < 2; ++corner) {
        // Two branches of 14 blooms, the second mirrored from the top-right corner, following a
        // gentle sine curve with random scatter.
        const QPointF root = corner ? QPointF(w * 1.02, h * 0.02) : QPointF(-w * 0.02, h * 0.16);
        for (int i = 0; i < 14; ++i) {
          const double t = i / 13.0;
          const QPointF c =
              root + QPointF((corner ? -1 : 1) * w * (0.05 + 0.4 * t) + rng.uni(-40, 40),
                             h * (0.02 + 0.12 * std::sin(t * 2.5)) + rng.uni(-50, 50));
          drawFlower(p, c, rng.uni(36, 62), 5, rng.uni(0, 6.28),
                     hsv(0.95, rng.uni(0.25, 0.45), 1.0), QColor(255, 120, 160), 0.62);
        }
      }
      for (int i = 0; i < 60; ++i) {
        const QPointF c = edgePoint(rng, 0.25);
        const double s = rng.uni(10, 24);
        p.save();
        p.translate(c);
        p.rotate(rng.uni(0, 360));
        p.setPen(Qt::NoPen);
        p.setBrush(hsv(0.95, rng.uni(0.2, 0.45), 1.0, rng.uni(0.6, 1.0)));
        p.drawPath(heartPath(QPointF(0, 0), s * 1.6, M_PI));
        p.restore();
      }
      break;
    }
    case FloralKind::Daisies:
      for (int i = 0; i < 26; ++i) {
        const QPointF c = edgePoint(rng, 0.2);
        const double r = rng.uni(40, 95);
        drawFlower(p, c, r, 14, rng.uni(0, 1), QColor(250, 250, 245), QColor(255, 200, 40), 0.2);
      }
      for (int i = 0; i < 30; ++i) {
        const QPointF c = edgePoint(rng, 0.2);
        const double a = rng.uni(0, 6.28), l = rng.uni(40, 90);
        p.setPen(Qt::NoPen);
        p.setBrush(hsv(0.28, 0.6, 0.75, 0.9));
        p.drawPath(leafPath(c, c + QPointF(std::cos(a), std::sin(a)) * l, l * 0.22));
      }
      break;
    case FloralKind::Roses:
      for (int i = 0; i < 18; ++i) {
        const QPointF c = edgePoint(rng, 0.19);
        for (int l = 0; l < 3; ++l) {
          const double a = rng.uni(0, 6.28), len = rng.uni(70, 120);
          p.setPen(Qt::NoPen);
          p.setBrush(hsv(0.3, 0.55, 0.7, 0.9));
          p.drawPath(leafPath(c, c + QPointF(std::cos(a), std::sin(a)) * len, len * 0.3));
        }
      }
      for (int i = 0; i < 16; ++i) {
        const QPointF c = edgePoint(rng, 0.18);
        drawRose(p, c, rng.uni(50, 95), rng.uni(0, 6.28),
                 hsv(rng.uni(0.95, 1.02), rng.uni(0.45, 0.7), 1.0));
      }
      break;
    case FloralKind::Ferns:
      for (int i = 0; i < 14; ++i) {
        // Ferns alternate between the two sides, rooted just outside the edge and aimed inward
        // within ±0.9 rad.
        const bool left = i % 2 == 0;
        const QPointF base(left ? -w * 0.05 : w * 1.05, h * rng.uni(0.0, 1.0));
        const double angle = (left ? 0 : M_PI) + rng.uni(-0.9, 0.9);
        drawFern(p, base, rng.uni(260, 420), angle, (left ? 1 : -1) * rng.uni(-0.9, 0.9),
                 hsv(rng.uni(0.22, 0.38), rng.uni(0.5, 0.8), rng.uni(0.7, 1.0), 0.95));
      }
      break;
    case FloralKind::Lavender:
      for (int i = 0; i < 22; ++i) {
        const bool left = i % 2 == 0;
        const QPointF base((left ? rng.uni(-0.05, 0.25) : rng.uni(0.75, 1.05)) * w, h * 1.03);
        // Stalks rise from just below the bottom edge (-π/2 points up on screen) and lean toward
        // the middle.
        const double angle = -M_PI / 2 + (left ? 1 : -1) * rng.uni(0.05, 0.5);
        drawLavender(p, rng, base, rng.uni(420, 700), angle);
      }
      break;
    case FloralKind::Wreath: {
      const QPointF c(w / 2, h * 0.47);
      const double rx = w * 0.47, ry = h * 0.43;
      // Ninety leaves are placed around an ellipse, roughly tangent to it (±0.8 rad). Twenty-two
      // blooms follow, and every third one is pale.
      for (int i = 0; i < 90; ++i) {
        const double a = i * 2 * M_PI / 90 + rng.uni(-0.02, 0.02);
        const QPointF on(c.x() + rx * std::cos(a), c.y() + ry * std::sin(a));
        const double la = a + M_PI / 2 + rng.uni(-0.8, 0.8);
        const double len = rng.uni(50, 85);
        p.setPen(Qt::NoPen);
        p.setBrush(hsv(rng.uni(0.25, 0.38), 0.6, rng.uni(0.65, 0.95), 0.95));
        p.drawPath(leafPath(on, on + QPointF(std::cos(la), std::sin(la)) * len, len * 0.28));
      }
      for (int i = 0; i < 22; ++i) {
        const double a = i * 2 * M_PI / 22 + rng.uni(-0.08, 0.08);
        const QPointF on(c.x() + rx * std::cos(a), c.y() + ry * std::sin(a));
        const QColor col = (i % 3 == 0) ? QColor(255, 240, 245) : hsv(rng.uni(0.9, 1.0), 0.45, 1.0);
        drawFlower(p, on, rng.uni(28, 46), 5, rng.uni(0, 6.28), col, QColor(255, 210, 90), 0.6);
      }
      break;
    }
    case FloralKind::Bouquet:
      for (int corner = 0; corner < 2; ++corner) {
        // The anchors are the bottom-left and top-right corners. Each gets 16 leaves, then 11
        // blooms within 330 px: those with i divisible by 3 are roses, the rest flowers whose
        // petal count comes from rng.range(5, 8).
        const QPointF anchor = corner ? QPointF(w * 0.98, h * 0.02) : QPointF(w * 0.02, h * 0.98);
        for (int i = 0; i < 16; ++i) {
          const double a = rng.uni(0, 6.28), len = rng.uni(150, 300);
          const QPointF from = anchor + QPointF(rng.uni(-30, 30), rng.uni(-30, 30));
          p.setPen(Qt::NoPen);
          p.setBrush(hsv(rng.uni(0.25, 0.4), 0.6, rng.uni(0.6, 0.9), 0.95));
          p.drawPath(leafPath(from, from + QPointF(std::cos(a), std::sin(a)) * len, len * 0.22));
        }
        for (int i = 0; i < 11; ++i) {
          const double dist = rng.uni(0, 330);
          const double a = rng.uni(0, 6.28);
          const QPointF c = anchor + QPointF(std::cos(a), std::sin(a)) * dist;
          if (i % 3 == 0)
            drawRose(p, c, rng.uni(60, 100), rng.uni(0, 6), hsv(rng.uni(0.93, 1.0), 0.5, 1.0));
          else
            drawFlower(p, c, rng.uni(45, 90), rng.range(5, 8), rng.uni(0, 6.28),
                       hsv(rng.uni(0.05, 0.16) + (i % 2 ? 0.8 : 0), rng.uni(0.3, 0.6), 1.0),
                       QColor(255, 215, 80), 0.6);
        }
      }
      break;
    }
  }
  // The returned image is a lightly blurred copy with a bloom, taken from the unblurred drawing,
  // added at 35 %.
  QImage soft = out.copy();
  blur(soft, 1.2);
  // A gentle bloom makes the flowers glow when screened.
  QImage bloom = softGlow(out, 18, 4);
  addLight(soft, bloom, 0.35);
  return soft;
}

// ---- Registration ----------------------------------------------------------

std::vector<Output> effectOutputs(const QString &family, int index, QImage art) {
  // Faint haze far from the light would tint the whole photo; keep it black.
  blackFloor(art, 6);
  // The thumbnail is built after blackFloor, so it shows the same art that is output: scaled to
  // thumbnail size and screened over the sample scene.
  const QImage thumb = screen(sampleScene(), fillScaled(art, QSize(kThumbW, kThumbH)));
  // Outputs are named family+index for the art and family+"Thumbs"+index for the thumbnail, with
  // the flag set only on the art.
  return {{family + QString::number(index), art, true},
          {family + QStringLiteral("Thumbs") + QString::number(index), thumb, false}};
}

void add(JobList &jobs, const QString &family, int index, std::function<QImage()> draw) {
  // The job takes the art's name, and drawing is deferred until the job runs; the draw function is
  // moved into the lambda.
  jobs.push_back({family + QString::number(index), [family, index, draw = std::move(draw)] {
                    return effectOutputs(family, index, draw());
                  }});
}

} // namespace

void addEffects(JobList &jobs) {
  // Aurora: curtains of light in the upper sky.
  const std::vector<std::vector<Curtain>> auroras = {
      {{0.42, 0.30, 0.36, 0.45, 1.0, 0.4, 1.3}, {0.30, 0.22, 0.38, 0.5, 0.6, 2.1, 0.2}},
      {{0.40, 0.38, 0.36, 0.92, 1.0, 1.2, 2.2}, {0.26, 0.25, 0.36, 0.85, 0.55, 3.3, 0.9}},
      {{0.44, 0.30, 0.45, 0.55, 1.35, 2.5, 0.3}},
      {{0.38, 0.32, 0.72, 0.86, 1.5, 0.9, 1.7}, {0.28, 0.2, 0.62, 0.8, 0.8, 2.8, 0.4}},
      {{0.56, 0.16, 0.36, 0.6, 1.4, 4.0, 1.0}, {0.6, 0.1, 0.95, 0.05, 0.9, 1.0, 2.0}},
      {{0.40, 0.32, 0.36, 0.7, 1.45, 0.2, 1.1, 0.07}},
      {{0.36, 0.25, 0.38, 0.5, 0.9, 0.7, 2.6}, {0.50, 0.22, 0.34, 0.82, 0.8, 3.6, 1.5}},
  };
  // Star counts match the auroras by index. Each loop count below must match its array's length,
  // since entries are read by index.
  const int auroraStars[] = {0, 0, 260, 120, 0, 180, 0};
  for (int i = 0; i < 7; ++i)
    add(jobs, QStringLiteral("Aurora"), i + 1,
        [c = auroras[i], s = auroraStars[i], i] { return aurora(1000u + std::uint32_t(i), c, s); });

  // Bokeh: warm gold, pink, teal, rainbow, hexagonal, hearts, city lights.
  const BokehStyle bokehs[] = {
      {0.08, 0.07, 0.7, BokehShape::Disc, 1.0, 1.0, 0.3, false},
      {0.88, 0.1, 0.6, BokehShape::Disc, 1.0, 1.0, 0.3, false},
      {0.48, 0.12, 0.75, BokehShape::Disc, 1.0, 1.0, 0.3, false},
      {0.0, 1.0, 0.65, BokehShape::Disc, 1.0, 0.9, 0.3, false},
      {0.1, 0.05, 0.45, BokehShape::Hexagon, 1.0, 1.0, 0.3, false},
      {0.93, 0.08, 0.65, BokehShape::Heart, 0.8, 1.0, 0.35, false},
      {0.06, 0.12, 0.6, BokehShape::Disc, 1.0, 1.0, 0.2, true},
  };
  for (int i = 0; i < 7; ++i)
    add(jobs, QStringLiteral("Bokeh"), i + 1, [s = bokehs[i], i] {
      return bokeh(QSize(kCanvasW, kCanvasH), 2000u + std::uint32_t(i), s);
    });

  const FloralKind florals[] = {FloralKind::Blossom, FloralKind::Daisies,  FloralKind::Roses,
                                FloralKind::Ferns,   FloralKind::Lavender, FloralKind::Wreath,
                                FloralKind::Bouquet};
  for (int i = 0; i < 7; ++i)
    add(jobs, QStringLiteral("Floral"), i + 1,
        [k = florals[i], i] { return floral(k, 3000u + std::uint32_t(i)); });

  const GridKind grids[] = {GridKind::Thirds, GridKind::Square, GridKind::Synthwave, GridKind::Hex,
                            GridKind::Dots};
  for (int i = 0; i < 5; ++i)
    add(jobs, QStringLiteral("Grids"), i + 1, [k = grids[i]] { return grid(k); });

  const LeakKind leaks[] = {LeakKind::WarmLeft, LeakKind::WarmRight, LeakKind::CornerFlare,
                            LeakKind::FilmBurn};
  for (int i = 0; i < 4; ++i)
    add(jobs, QStringLiteral("Light"), i + 1, [k = leaks[i], i] {
      return lightLeak(QSize(kCanvasW, kCanvasH), 4000u + std::uint32_t(i), k);
    });

  const double W = 1.0;
  std::vector<RainbowStyle> rainbows;
  // Arc fields in order: centre, radius, width, strength, then optional saturation and reversed.
  // Style fields in order: kind, arcs, fadeFrom, fadeTo.
  rainbows.push_back({RainbowKind::Arcs, {{{0.5, 0.8}, 0.62, 0.07, 0.75}}});
  rainbows.push_back({RainbowKind::Arcs, {{{0.0, 0.95}, 0.85, 0.08, 0.8}}, 0.6, 1.05});
  rainbows.push_back({RainbowKind::Arcs, {{{0.5, 1.25}, 0.95, 0.09, 0.7}}, 0.7, 1.0});
  rainbows.push_back(
      {RainbowKind::Arcs,
       {{{0.5, 0.85}, 0.55, 0.06, 0.8}, {{0.5, 0.85}, 0.55 * 1.25, 0.07, 0.3, 0.9, true}}});
  rainbows.push_back({RainbowKind::Arcs, {{{0.5, 0.8}, 0.62, 0.09, 0.85, 0.42}}});
  {
    RainbowStyle band{RainbowKind::Band, {{{0.45, 0.3}, 0.0, 0.09, 0.75}}, 0.8, 1.1};
    // angle comes after the fade fields in RainbowStyle, so it is set after construction here and
    // for the rays style.
    band.angle = 0.6;
    rainbows.push_back(band);
  }
  {
    RainbowStyle rays{RainbowKind::Rays, {{{0.0, 0.0}, 0.0, 0.22, 1.6}}, 0.9, 1.2};
    rays.angle = 0.95;
    rainbows.push_back(rays);
  }
  rainbows.push_back({RainbowKind::Arcs, {{{0.5, 0.46}, 0.44 * W, 0.045, 0.8}}, 1.0, 1.1});
  rainbows.push_back({RainbowKind::Arcs, {{{0.62, 0.75}, 0.7, 0.025, 1.0}}});
  rainbows.push_back({RainbowKind::Haze, {{{0.3, 0.9}, 0.75, 0.2, 0.75, 0.6}}, 0.5, 1.0});
  // Ten styles are pushed above, matching this loop's count.
  for (int i = 0; i < 10; ++i)
    add(jobs, QStringLiteral("Rainbow"), i + 1, [s = rainbows[i]] { return rainbow(s); });

  const QSize full(kCanvasW, kCanvasH);
  add(jobs, QStringLiteral("Sparkle"), 1, [full] {
    return glitter(full, 6001, {Palette::Gold, 1500, 44, 0.2});
  });
  add(jobs, QStringLiteral("Sparkle"), 2, [full] {
    return glitter(full, 6002, {Palette::Silver, 1500, 44, 0.2});
  });
  add(jobs, QStringLiteral("Sparkle"), 3, [full] {
    return glitter(full, 6003, {Palette::Pink, 1500, 44, 0.2});
  });
  add(jobs, QStringLiteral("Sparkle"), 4, [full] {
    return glitter(full, 6004, {Palette::Iridescent, 1600, 48, 0.2});
  });
  add(jobs, QStringLiteral("Sparkle"), 5, [full] {
    return glitter(full, 6005, {Palette::Snow, 1000, 18, 0.1});
  });
  add(jobs, QStringLiteral("Sparkle"), 6, [full] {
    QImage img = starField(full, 6006, 500, 0.2);
    // The last sparkle adds a lens flare onto a star field, both drawn at full canvas size with
    // their own seeds.
    addLight(img, lensFlare(full, 6106, QPointF(0.82, 0.12), 0.08));
    return img;
  });
}

} // namespace parvello::assetgen
