#pragma once

// Generators of light drawn on black, shared by the editor's effects and the
// camera's sparkle overlays. Black stays black so that screen blending leaves
// those areas of the photo untouched.

#include <QColor>
#include <QImage>
#include <QSize>

#include <cstdint>

namespace parvello::assetgen {

enum class Palette { Gold, Silver, Pink, Iridescent, Snow };

struct GlitterStyle {
  Palette palette = Palette::Gold;
  int dots = 900;
  int stars = 28;
  // 0: spread evenly; 1: the middle of the picture stays clear (faces).
  double clearCentre = 0.0;
};
QImage glitter(QSize size, std::uint32_t seed, const GlitterStyle &style);

enum class BokehShape { Disc, Hexagon, Heart };

struct BokehStyle {
  double hue = 0.1;       // base hue, 0..1
  double hueSpread = 0.1; // hues run from hue to hue + spread
  double saturation = 0.75;
  BokehShape shape = BokehShape::Disc;
  double density = 1.0;   // multiplies the number of discs per layer
  double sizeScale = 1.0; // multiplies the radius
  double clearCentre = 0.3;
  bool city = false; // many small bright lights and a few large dim ones
};
QImage bokeh(QSize size, std::uint32_t seed, const BokehStyle &style);

enum class LeakKind { WarmLeft, WarmRight, MagentaCorner, SunsetTop, CornerFlare, FilmBurn };
QImage lightLeak(QSize size, std::uint32_t seed, LeakKind kind);

// A lens flare from a bright source with ghosts along the axis and a long
// horizontal streak.
QImage lensFlare(QSize size, std::uint32_t seed, QPointF source, double hue);
// Twinkling stars of mixed size on black.
QImage starField(QSize size, std::uint32_t seed, int stars, double clearCentre);
// Soft prismatic bands across a corner, like light through glass.
QImage prismHaze(QSize size, std::uint32_t seed);

} // namespace parvello::assetgen
