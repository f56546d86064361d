/*
 * Holds the drawing helpers declared in Paint.h. Blurs run a row pass then a column pass, repeated
 * three times, each pass a running box sum over 8-bit channels. The per-pixel helpers (addLight,
 * screen, lightToAlpha, blackFloor) work on raw 32-bit scanlines, so they expect 4-byte pixels,
 * and addLight and screen expect both images to be the same size. Noise is built from an integer
 * lattice hash, smoothed and stacked into octaves. The shape functions return QPainterPaths in
 * image coordinates, where y grows downward, and the glow and glint painters fill such shapes with
 * radial gradients.
 */
#include "Paint.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace parvello::assetgen {

std::uint64_t Rng::next() {
  // Each call first advances the state by a fixed step, then mixes bits with xor-shifts and
  // multiplies, so equal seeds always give equal sequences.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Rng::uni() {
  // Keeps the top 53 bits and scales them by 2^-53, which gives a value in [0, 1) that a double
  // holds exactly.
  return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::gauss() {
  double sum = 0;
  for (int i = 0; i < 6; ++i)
    sum += uni();
  // Six uniforms sum to a mean of 3 with variance 0.5, so scaling by sqrt(2) gives deviation 1;
  // results stay within about ±4.24.
  return (sum - 3.0) * std::sqrt(2.0);
}

QImage newImage(int w, int h, QColor fill) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(fill);
  return img;
}

namespace {

// One horizontal box pass of radius r over every row (clamped edges).
void boxRows(QImage &img, int r) {
  const int w = img.width();
  std::vector<int> line(std::size_t(w) * 4);
  const int div = 2 * r + 1;
  for (int y = 0; y < img.height(); ++y) {
    uchar *row = img.scanLine(y);
    // The row is copied first, because the sums must read the original values while the row is
    // overwritten.
    std::copy(row, row + w * 4, line.begin());
    for (int c = 0; c < 4; ++c) {
      int sum = 0;
      // Sums the window for x = 0 with indices clamped to the edge pixel; for r = 1 that is
      // line[0] twice plus line[1].
      for (int i = -r; i <= r; ++i)
        sum += line[std::clamp(i, 0, w - 1) * 4 + c];
      for (int x = 0; x < w; ++x) {
        row[x * 4 + c] = uchar((sum + div / 2) / div);
        // Slides the window one pixel by adding the entry that comes in and removing the one that
        // leaves, both clamped, so cost does not grow with r.
        sum += line[std::min(x + r + 1, w - 1) * 4 + c] - line[std::max(x - r, 0) * 4 + c];
      }
    }
  }
}

// One vertical box pass: a running sum per column, walking down the rows so
// memory is read in order.
void boxColumns(QImage &img, int r) {
  const int w = img.width(), h = img.height(), n = w * 4;
  const int div = 2 * r + 1;
  // The sums read rows below and above the row being written, so they come from an untouched copy.
  QImage src = img.copy();
  std::vector<int> sum(std::size_t(n), 0);
  auto srcRow = [&](int y) { return src.constScanLine(std::clamp(y, 0, h - 1)); };
  for (int i = -r; i <= r; ++i) {
    const uchar *s = srcRow(i);
    for (int k = 0; k < n; ++k)
      sum[k] += s[k];
  }
  for (int y = 0; y < h; ++y) {
    uchar *out = img.scanLine(y);
    const uchar *add = srcRow(y + r + 1), *sub = srcRow(y - r);
    for (int k = 0; k < n; ++k) {
      out[k] = uchar((sum[k] + div / 2) / div);
      sum[k] += add[k] - sub[k];
    }
  }
}

} // namespace

void blur(QImage &img, double sigma) {
  if (sigma < 0.5)
    return;
  if (img.format() != QImage::Format_ARGB32_Premultiplied)
    img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Three box passes approximate a Gaussian of this deviation.
  const int r = std::max(1, int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
  for (int pass = 0; pass < 3; ++pass) {
    boxRows(img, r);
    boxColumns(img, r);
  }
}

QImage softGlow(const QImage &img, double sigma, int downscale) {
  QImage small = img.scaled(img.width() / downscale, img.height() / downscale,
                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // The deviation shrinks with the image, so the glow keeps its size once scaled back up;
  // downscale must be at least 1.
  blur(small, sigma / downscale);
  return small.scaled(img.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void addLight(QImage &dst, const QImage &src, double k) {
  // k in 8.8 fixed point: k = 0.5 gives 128, so a source byte of 200 adds 100. The alpha byte is
  // added too and clamps at 255.
  const int kk = int(std::lround(k * 256));
  const int n = dst.width() * 4;
  for (int y = 0; y < dst.height(); ++y) {
    uchar *d = dst.scanLine(y);
    const uchar *s = src.constScanLine(y);
    for (int i = 0; i < n; ++i)
      d[i] = uchar(std::min(255, d[i] + ((s[i] * kk) >> 8)));
  }
}

QImage screen(const QImage &photo, const QImage &light) {
  QImage out = photo.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage l = light.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < out.height(); ++y) {
    QRgb *d = reinterpret_cast<QRgb *>(out.scanLine(y));
    const QRgb *s = reinterpret_cast<const QRgb *>(l.constScanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      // Screen per channel, a + b - ab/255: 128 with 128 gives 256 - 64 = 192. The photo's alpha
      // is kept.
      auto scr = [](int a, int b) { return a + b - (a * b + 127) / 255; };
      d[x] = qRgba(scr(qRed(d[x]), qRed(s[x])), scr(qGreen(d[x]), qGreen(s[x])),
                   scr(qBlue(d[x]), qBlue(s[x])), qAlpha(d[x]));
    }
  }
  return out;
}

void lightToAlpha(QImage &img) {
  for (int y = 0; y < img.height(); ++y) {
    QRgb *d = reinterpret_cast<QRgb *>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const int r = qRed(d[x]), g = qGreen(d[x]), b = qBlue(d[x]);
      // Alpha is the brightest channel, so no colour value exceeds alpha and the pixel stays valid
      // premultiplied: (200, 100, 0) becomes alpha 200.
      d[x] = qRgba(r, g, b, std::max({r, g, b}));
    }
  }
}

void blackFloor(QImage &img, int floor) {
  uchar map[256];
  for (int v = 0; v < 256; ++v)
    map[v] = uchar(v <= floor ? 0 : ((v - floor) * 255 + (255 - floor) / 2) / (255 - floor));
  for (int y = 0; y < img.height(); ++y) {
    QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x)
      row[x] = qRgba(map[qRed(row[x])], map[qGreen(row[x])], map[qBlue(row[x])], qAlpha(row[x]));
  }
}

namespace {
double hashLattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h =
      std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits, scaled to [0, 1], give each lattice point and seed a fixed value.
  return double(h & 0xFFFFFF) / double(0xFFFFFF);
}
double smooth(double t) {
  // Smoothstep has zero slope at 0 and 1, so neighbouring cells join without visible creases.
  return t * t * (3 - 2 * t);
}
} // namespace

double valueNoise(double x, double y, std::uint32_t seed) {
  // floor, not truncation, keeps negative coordinates right: x = -0.25 lies in cell -1 with
  // fraction 0.75.
  const int xi = int(std::floor(x)), yi = int(std::floor(y));
  const double fx = smooth(x - xi), fy = smooth(y - yi);
  const double a = hashLattice(xi, yi, seed), b = hashLattice(xi + 1, yi, seed);
  const double c = hashLattice(xi, yi + 1, seed), d = hashLattice(xi + 1, yi + 1, seed);
  // Interpolates the top and bottom edges along x with the smoothed weight, then blends the two
  // results along y.
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

double fbm(double x, double y, std::uint32_t seed, int octaves) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    // Each octave gets its own seed, so octaves do not repeat one another.
    sum += amp * valueNoise(x, y, seed + 101u * std::uint32_t(i));
    norm += amp;
    x *= 2.03;
    y *= 2.03;
    amp *= 0.5;
  }
  // Dividing by the summed amplitudes (0.9375 for four octaves) keeps the result in [0, 1];
  // octaves must be at least 1.
  return sum / norm;
}

QColor hsv(double h, double s, double v, double a) {
  // Wraps the hue into [0, 1): 1.25 becomes 0.25 and -0.1 becomes 0.9.
  h -= std::floor(h);
  return QColor::fromHsvF(float(h), float(std::clamp(s, 0.0, 1.0)), float(std::clamp(v, 0.0, 1.0)),
                          float(std::clamp(a, 0.0, 1.0)));
}

// t is not clamped, so values outside 0..1 extrapolate.
QColor mix(const QColor &a, const QColor &b, double t) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                          float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t),
                          float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QPainterPath starPath(QPointF c, double rOuter, double rInner, int points, double rotation) {
  QPainterPath path;
  for (int i = 0; i < points * 2; ++i) {
    // Vertices alternate between the outer and inner radius, π/points apart, starting straight up;
    // 5 points give 10 vertices 36° apart.
    const double a = rotation - M_PI / 2 + i * M_PI / points;
    const double r = (i % 2) ? rInner : rOuter;
    const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    if (i == 0)
      path.moveTo(pt);
    else
      path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

QPainterPath glintPath(QPointF c, double r, double waist) {
  QPainterPath path;
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 2, b = a + M_PI / 2;
    const QPointF tip(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    const QPointF next(c.x() + r * std::cos(b), c.y() + r * std::sin(b));
    const double m = (a + b) / 2;
    // The control point sits on the diagonal at waist × r, which pulls each side inward; a smaller
    // waist gives thinner arms.
    const QPointF ctrl(c.x() + waist * r * std::cos(m), c.y() + waist * r * std::sin(m));
    if (i == 0)
      path.moveTo(tip);
    path.quadTo(ctrl, next);
  }
  path.closeSubpath();
  return path;
}

QPainterPath heartPath(QPointF c, double size, double rotation) {
  // Unit heart about the origin, point down, about 1 wide and 0.95 tall.
  QPainterPath unit;
  unit.moveTo(0, 0.45);
  unit.cubicTo(-0.12, 0.33, -0.5, 0.1, -0.5, -0.18);
  unit.cubicTo(-0.5, -0.42, -0.28, -0.52, -0.14, -0.48);
  unit.cubicTo(-0.06, -0.45, -0.02, -0.4, 0, -0.33);
  unit.cubicTo(0.02, -0.4, 0.06, -0.45, 0.14, -0.48);
  unit.cubicTo(0.28, -0.52, 0.5, -0.42, 0.5, -0.18);
  unit.cubicTo(0.5, 0.1, 0.12, 0.33, 0, 0.45);
  unit.closeSubpath();
  // Each point is scaled first, then rotated, then moved to c, so size 100 gives a heart about 100
  // wide.
  QTransform t;
  t.translate(c.x(), c.y());
  t.rotateRadians(rotation);
  t.scale(size, size);
  return t.map(unit);
}

QPainterPath polygonPath(QPointF c, double r, int sides, double rotation) {
  QPainterPath path;
  for (int i = 0; i < sides; ++i) {
    const double a = rotation - M_PI / 2 + i * 2 * M_PI / sides;
    const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    if (i == 0)
      path.moveTo(pt);
    else
      path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

QPainterPath flowerPath(QPointF c, double r, int petals, double rotation, double petalWidth) {
  QPainterPath path;
  // Every petal is its own closed loop through the centre with the same winding, so winding fill
  // keeps overlapping petals solid instead of cutting holes.
  path.setFillRule(Qt::WindingFill);
  for (int i = 0; i < petals; ++i) {
    const double a = rotation + i * 2 * M_PI / petals;
    const double w = petalWidth * r;
    const QPointF dir(std::cos(a), std::sin(a)), side(-std::sin(a), std::cos(a));
    const QPointF tip = c + dir * r;
    path.moveTo(c);
    path.cubicTo(c + dir * (0.35 * r) + side * w, tip + side * (0.55 * w) - dir * (0.05 * r), tip);
    path.cubicTo(tip - side * (0.55 * w) - dir * (0.05 * r), c + dir * (0.35 * r) - side * w, c);
    path.closeSubpath();
  }
  return path;
}

QPainterPath leafPath(QPointF base, QPointF tip, double width) {
  const QPointF d = tip - base;
  const double len = std::hypot(d.x(), d.y());
  // Unit normal to the base–tip line; base and tip must differ.
  const QPointF n(-d.y() / len, d.x() / len);
  const QPointF mid = base + d * 0.45;
  QPainterPath path;
  path.moveTo(base);
  path.quadTo(mid + n * width, tip);
  path.quadTo(mid - n * width, base);
  path.closeSubpath();
  return path;
}

void drawGlow(QPainter &p, QPointF c, double r, const QColor &color, double core) {
  QRadialGradient g(c, r);
  // The fade keeps the colour's RGB and drops only alpha, so the edge does not darken toward
  // black.
  QColor transparent = color;
  transparent.setAlphaF(0);
  g.setColorAt(0, color);
  if (core > 0)
    g.setColorAt(core, color);
  QColor half = color;
  half.setAlphaF(color.alphaF() * 0.25f);
  // With core 0 the quarter-alpha stop is at 0.45; with core 0.5 it moves out to 0.725.
  g.setColorAt(std::max(core, 0.0) + (1 - core) * 0.45, half);
  g.setColorAt(1, transparent);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, r, r);
}

void drawGlint(QPainter &p, QPointF c, double r, const QColor &color, double rotation) {
  QColor halo = color;
  halo.setAlphaF(color.alphaF() * 0.45f);
  drawGlow(p, c, r * 0.55, halo);
  // Rotates about c by moving c to the origin, rotating, then moving back.
  QTransform t;
  t.translate(c.x(), c.y());
  t.rotateRadians(rotation);
  t.translate(-c.x(), -c.y());
  QRadialGradient g(c, r);
  g.setColorAt(0, QColor(255, 255, 255, color.alpha()));
  g.setColorAt(0.25, color);
  QColor edge = color;
  edge.setAlphaF(color.alphaF() * 0.35f);
  g.setColorAt(1, edge);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(t.map(glintPath(c, r)));
  // A smaller diagonal cross gives the glint its twinkle.
  QTransform t2;
  t2.translate(c.x(), c.y());
  t2.rotateRadians(rotation + M_PI / 4);
  t2.translate(-c.x(), -c.y());
  // Reuses the brush set up for radius r, so the smaller cross only shows the inner, brighter part
  // of the gradient.
  p.drawPath(t2.map(glintPath(c, r * 0.45, 0.1)));
}

QPainterPath withHole(const QPainterPath &outer, const QPainterPath &hole) {
  QPainterPath path = outer;
  path.addPath(hole);
  // Odd-even fill leaves open the area that lies inside both paths, which holds only when the hole
  // is inside the outer path.
  path.setFillRule(Qt::OddEvenFill);
  return path;
}

void composeWithShadow(QImage &dst, const QImage &shapes, double radius, double strength,
                       QPointF offset) {
  QImage shadow = newImage(dst.width(), dst.height());
  {
    QPainter s(&shadow);
    s.drawImage(offset, shapes);
    // SourceIn keeps the shapes' alpha but paints it black, so the shadow takes their outline
    // without their colours.
    s.setCompositionMode(QPainter::CompositionMode_SourceIn);
    s.fillRect(shadow.rect(), Qt::black);
  }
  blur(shadow, radius);
  QPainter p(&dst);
  p.setOpacity(strength);
  p.drawImage(0, 0, shadow);
  p.setOpacity(1);
  p.drawImage(0, 0, shapes);
}

QImage fillScaled(const QImage &img, QSize size) {
  const QImage scaled = img.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  // Scales to cover the target, then crops the centre: 2000x1000 to 177x234 scales to 468x234 and
  // crops from x = 145.
  return scaled
      .copy((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2,
            size.width(), size.height())
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace parvello::assetgen
