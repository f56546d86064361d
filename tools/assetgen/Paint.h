#pragma once

// Drawing helpers shared by every artwork family: a seeded random source,
// blurs, noise, common shapes and the conversions between "light on black"
// and "light on transparent".

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>

#include <cstdint>

namespace parvello::assetgen {

// Full-size canvas of frames, overlays and effects: the 3:4 canvas at 3x.
constexpr int kCanvasW = 1125;
constexpr int kCanvasH = 1500;
// Strip and grid cells are 59x78 points; thumbnails are drawn at 3x.
constexpr int kThumbW = 177;
constexpr int kThumbH = 234;

// Small deterministic generator (splitmix64), identical on every platform,
// unlike the standard distributions.
class Rng {
public:
  explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  std::uint64_t next();
  double uni(); // [0, 1)
  double uni(double lo, double hi) { return lo + (hi - lo) * uni(); }
  int range(int lo, int hiInclusive) { return lo + int(uni() * (hiInclusive - lo + 1)); }
  bool chance(double p) { return uni() < p; }
  // Roughly normal, mean 0, deviation 1.
  double gauss();

private:
  std::uint64_t state_;
};

QImage newImage(int w, int h, QColor fill = Qt::transparent);

// Gaussian-like blur (three box passes) of a premultiplied ARGB32 image, in place.
void blur(QImage &img, double sigma);
// Blur done at a fraction of the size and scaled back: for very soft glows.
QImage softGlow(const QImage &img, double sigma, int downscale = 4);

// dst += src * k per channel, saturating (additive light).
void addLight(QImage &dst, const QImage &src, double k = 1.0);
// Screen-blends `light` (drawn on black) over `photo`; both the same size.
QImage screen(const QImage &photo, const QImage &light);
// Turns light on black into light on transparent: alpha = max(r, g, b), with
// the colour kept as premultiplied value, so "over" closely matches "screen".
void lightToAlpha(QImage &img);
// Maps channel values up to `floor` to 0 and stretches the rest, so faint
// haze becomes true black.
void blackFloor(QImage &img, int floor);

// Smooth value noise in [0, 1], seeded; `x`, `y` in lattice units.
double valueNoise(double x, double y, std::uint32_t seed);
double fbm(double x, double y, std::uint32_t seed, int octaves = 4);

QColor hsv(double h, double s, double v, double a = 1.0); // all in 0..1, hue wraps
QColor mix(const QColor &a, const QColor &b, double t);

QPainterPath starPath(QPointF c, double rOuter, double rInner, int points, double rotation = 0);
// Four-pointed glint with concave sides.
QPainterPath glintPath(QPointF c, double r, double waist = 0.12);
QPainterPath heartPath(QPointF c, double size, double rotation = 0);
QPainterPath polygonPath(QPointF c, double r, int sides, double rotation = 0);
// A flower head: `petals` rounded lobes around a centre.
QPainterPath flowerPath(QPointF c, double r, int petals, double rotation = 0,
                        double petalWidth = 0.5);
// A leaf from base to tip with two quadratic sides.
QPainterPath leafPath(QPointF base, QPointF tip, double width);

// Glint: radial halo plus a sharp four-point star, for glitter and sparkles.
void drawGlint(QPainter &p, QPointF c, double r, const QColor &color, double rotation = 0);
// Soft round light: radial gradient from `color` at the centre to transparent.
void drawGlow(QPainter &p, QPointF c, double r, const QColor &color, double core = 0.0);

// `outer` with `hole` (lying inside it) left open, without path booleans.
QPainterPath withHole(const QPainterPath &outer, const QPainterPath &hole);
// Draws `shapes` onto `dst` over a soft shadow of their alpha.
void composeWithShadow(QImage &dst, const QImage &shapes, double radius, double strength,
                       QPointF offset);

// Smooth downscale to an exact size, cropping to the aspect ratio (aspect fill).
QImage fillScaled(const QImage &img, QSize size);

} // namespace parvello::assetgen
