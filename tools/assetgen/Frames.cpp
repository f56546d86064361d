// Photo frames: 3:4 pictures with a transparent window through which the photo
// shows, and their thumbnails (the frame over the sample scene).

#include "Jobs.h"
#include "Paint.h"

#include <QConicalGradient>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace parvello::assetgen {

namespace {

// Builds every photo-frame design as a canvas-sized image and registers one generation job per
// design. Most designs follow the same order: paint an opaque border, end that painter, punch the
// photo window out with cut, then add an innerShadow clipped to the window. Decorations are drawn
// either straight onto the frame or onto a separate shapes layer that composeWithShadow merges.
// Any QPainter on the frame must be ended before cut, innerShadow or paperFill open their own
// painter on the same image. addFrames numbers the designs from 1, and frameOutputs pairs each
// frame with a thumbnail laid over sampleScene.
constexpr double W = kCanvasW;
constexpr double H = kCanvasH;

QImage canvas() {
  return newImage(kCanvasW, kCanvasH);
}

// A radius of zero or less gives a sharp-cornered rectangle; any positive radius rounds all four
// corners equally.
QPainterPath rectPath(const QRectF &r, double radius = 0) {
  QPainterPath p;
  if (radius > 0)
    p.addRoundedRect(r, radius, radius);
  else
    p.addRect(r);
  return p;
}

// The full-canvas rectangle, used as the outer boundary when building border bands and texture
// clips.
QPainterPath whole() {
  return rectPath(QRectF(0, 0, W, H));
}

// Clears the window so the photo shows through.
void cut(QImage &img, const QPainterPath &window) {
  // Clear mode zeroes colour and alpha wherever the path is filled, so the fill colour is
  // irrelevant. Antialiasing leaves partly transparent pixels along curved edges so the photo
  // blends in. The caller must not hold another active painter on img.
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  p.fillPath(window, Qt::black);
}

// Shadow that the border casts onto the photo, so the photo looks inset.
void innerShadow(QImage &img, const QPainterPath &window, double radius, double strength,
                 QPointF offset = QPointF(0, 6)) {
  // The shadow layer is the canvas minus the window, shifted by offset, then blurred. Drawing it
  // clipped to the window leaves dark only where the shifted border overlaps the opening. With
  // offset (0,6), the border moves down, so the shadow lies along the window's top edge and fades
  // inward. strength is the painter opacity.
  QImage shadow = newImage(kCanvasW, kCanvasH);
  {
    QPainter s(&shadow);
    s.setRenderHint(QPainter::Antialiasing);
    s.fillPath(withHole(whole(), window).translated(offset), QColor(0, 0, 0, 255));
  }
  blur(shadow, radius);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipPath(window);
  p.setOpacity(strength);
  p.drawImage(0, 0, shadow);
}

// Paper: a warm white with a faint fibrous texture.
void paperFill(QImage &img, const QPainterPath &area, QColor base, std::uint32_t seed,
               double depth = 10) {
  QImage tex = newImage(kCanvasW, kCanvasH);
  // The texture is computed for every canvas pixel, whatever the size of area; the clip below
  // limits where it lands.
  for (int y = 0; y < kCanvasH; ++y) {
    QRgb *row = reinterpret_cast<QRgb *>(tex.scanLine(y));
    for (int x = 0; x < kCanvasW; ++x) {
      // Coarse fbm at a 60-pixel scale gives blotches; valueNoise stretched 7 times more in y than
      // x gives short vertical fibres. Both are centred near zero before being weighted.
      const double n = fbm(x / 60.0, y / 60.0, seed, 3) - 0.5;
      const double fibre = valueNoise(x / 2.0, y / 14.0, seed + 3) - 0.5;
      // depth scales the brightness swing. With depth 10, n = 0.2 and fibre = 0.1 give d = (0.16 +
      // 0.035) * 10 = 1.95, so each channel gains about two levels, and blue gains 1.1 times as
      // much.
      const double d = (n * 0.8 + fibre * 0.35) * depth;
      row[x] =
          qRgb(std::clamp(int(base.red() + d), 0, 255), std::clamp(int(base.green() + d), 0, 255),
               std::clamp(int(base.blue() + d * 1.1), 0, 255));
    }
  }
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The clip confines the opaque texture to area; outside it, img keeps its existing pixels.
  p.setClipPath(area);
  p.drawImage(0, 0, tex);
}

// QPainterPath::addText puts the left end of the baseline at (0,0), so callers translate by the
// baseline position they want. The pixel size is truncated to an int.
QPainterPath textPath(const QString &text, double pixelSize, bool bold = true,
                      const QString &family = QStringLiteral("DejaVu Sans")) {
  QFont font(family);
  font.setPixelSize(int(pixelSize));
  font.setBold(bold);
  QPainterPath path;
  path.addText(0, 0, font, text);
  return path;
}

// ---- The designs -----------------------------------------------------------

QImage polaroid() {
  // The window runs from side to 0.8 * H, leaving a taller caption strip below for the doodle.
  QImage img = canvas();
  const double side = W * 0.06;
  const QPainterPath window = rectPath(QRectF(side, side, W - 2 * side, H * 0.8 - side));
  paperFill(img, whole(), QColor(250, 248, 242), 11, 9);
  cut(img, window);
  // The offset (0,5) puts the inset shadow along the top of the photo.
  innerShadow(img, window, 10, 0.45, QPointF(0, 5));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // A strip of translucent tape holding the print.
  p.save();
  // The tape is centred horizontally and straddles the top border, rotated 3 degrees
  // anticlockwise.
  p.translate(W / 2, side * 0.35);
  p.rotate(-3);
  QPainterPath tape;
  const double tw = W * 0.26, th = side * 1.25;
  // The outline goes down the right edge and back up the left. Odd steps push the edge 6 pixels
  // outward, giving seven points per side that zigzag like torn tape. fillPath closes the path
  // implicitly.
  tape.moveTo(-tw / 2, -th / 2);
  for (int i = 0; i <= 6; ++i)
    tape.lineTo(tw / 2 + (i % 2 ? 6 : 0), -th / 2 + th * i / 6);
  for (int i = 6; i >= 0; --i)
    tape.lineTo(-tw / 2 - (i % 2 ? 6 : 0), -th / 2 + th * i / 6);
  p.fillPath(tape, QColor(244, 236, 210, 175));
  p.restore();
  // An ink heart doodle on the caption strip.
  p.setPen(QPen(QColor(40, 60, 120, 200), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  // The pen set above draws the heart as an outline only, because the brush is cleared first.
  p.drawPath(heartPath(QPointF(W * 0.82, H * 0.9), 70, -0.15));
  return img;
}

QImage filmStrip() {
  QImage img = canvas();
  const double bar = W * 0.12, band = H * 0.045;
  // bar is the width of each side bar that carries the sprockets; band is the top and bottom
  // margin above and below the window.
  const QRectF win(bar, band, W - 2 * bar, H - 2 * band);
  const QPainterPath window = rectPath(win, 14);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, W, 0);
  g.setColorAt(0, QColor(22, 20, 18));
  g.setColorAt(0.5, QColor(34, 30, 26));
  g.setColorAt(1, QColor(22, 20, 18));
  p.fillRect(QRectF(0, 0, W, H), g);
  // The painter is ended so cut can open its own painter on img. It is restarted with begin below
  // for the edge print.
  p.end();
  // Sprocket holes punched through the base.
  QPainterPath holes;
  // Seventeen holes per side, each centred in one of 17 equal slots. For example, slot 0 is
  // centred at pitch/2, so its top is pitch/2 - hh/2.
  const double hw = bar * 0.38, hh = H * 0.028, pitch = H / 17.0;
  for (int i = 0; i < 17; ++i) {
    const double y = pitch * (i + 0.5) - hh / 2;
    holes.addRoundedRect(QRectF(bar * 0.3, y, hw, hh), 6, 6);
    holes.addRoundedRect(QRectF(W - bar * 0.3 - hw, y, hw, hh), 6, 6);
  }
  cut(img, window);
  // The holes are cut separately from the window and get no inner shadow, because innerShadow only
  // receives the window path.
  cut(img, holes);
  // A zero offset spreads the shadow evenly along all four window edges.
  innerShadow(img, window, 6, 0.5, QPointF(0, 0));
  p.begin(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Amber edge print along both bars.
  const QColor amber(255, 170, 40, 220);
  p.setPen(Qt::NoPen);
  p.setBrush(amber);
  // The left bar is rotated 90 degrees so the text reads downward from near the top. The right bar
  // starts near the bottom and is rotated -90 degrees so the text reads upward. Each bar carries
  // three groups spaced 0.31 * H apart along the bar.
  for (int side = 0; side < 2; ++side) {
    p.save();
    if (side == 0) {
      p.translate(bar * 0.86, H * 0.06);
      p.rotate(90);
    } else {
      p.translate(W - bar * 0.86, H * 0.94);
      p.rotate(-90);
    }
    for (int k = 0; k < 3; ++k) {
      const double x = k * H * 0.31;
      // A group shows a number, a small star, the same number with an A, and the stock name, laid
      // out at fixed offsets 70, 92 and 200 along the bar. Groups k = 0..2 count down 24, 23, 22.
      // The text baseline sits 12 pixels off the rotated axis.
      p.drawPath(textPath(QStringLiteral("%1").arg(24 - k), 30).translated(x, 12));
      p.drawPath(starPath(QPointF(x + 70, 1), 11, 11, 3, M_PI / 2).translated(0, 0));
      p.drawPath(textPath(QStringLiteral("%1A").arg(24 - k), 30).translated(x + 92, 12));
      p.drawPath(textPath(QStringLiteral("PARVELLO 400"), 26, false).translated(x + 200, 11));
    }
    p.restore();
  }
  return img;
}

// Paints leaves, then blossoms, then buds, so later layers overlap earlier ones. Everything fans
// out within roughly ±1.3 radians of the direction (dirX, dirY). For example, (1, 0.8) gives atan2
// ≈ 0.675 rad, about 39 degrees down-right from the top-left corner. The rng is shared with the
// caller, so changing how many values are drawn here shifts every later random choice.
void drawBlossomCluster(QPainter &p, Rng &rng, QPointF anchor, double dirX, double dirY) {
  // Leaves first, fanned out from the corner.
  for (int i = 0; i < 14; ++i) {
    const double a = std::atan2(dirY, dirX) + rng.uni(-1.1, 1.1);
    const double len = rng.uni(170, 330);
    const QPointF base = anchor + QPointF(rng.uni(-40, 40), rng.uni(-40, 40));
    const QPointF tip = base + QPointF(std::cos(a), std::sin(a)) * len;
    QLinearGradient g(base, tip);
    g.setColorAt(0, hsv(rng.uni(0.27, 0.33), 0.55, 0.45));
    g.setColorAt(1, hsv(rng.uni(0.22, 0.3), 0.45, 0.72));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The leaf width is 24% of its length. The white line drawn next stops at 85% of the length as
    // a midrib highlight.
    p.drawPath(leafPath(base, tip, len * 0.24));
    p.setPen(QPen(QColor(255, 255, 255, 70), 2));
    p.drawLine(base, base + (tip - base) * 0.85);
  }
  const QColor petals[] = {QColor(255, 196, 206), QColor(255, 226, 214), QColor(252, 246, 240),
                           QColor(246, 170, 190), QColor(255, 208, 170)};
  for (int i = 0; i < 10; ++i) {
    const double d = rng.uni(0, 300);
    const double a = std::atan2(dirY, dirX) + rng.uni(-1.0, 1.0);
    const QPointF c = anchor + QPointF(std::cos(a), std::sin(a)) * d;
    // Blossoms shrink with distance from the anchor. At d = 300 the factor is 1 - 300/750 = 0.6,
    // so a radius of 100 becomes 60.
    const double r = rng.uni(80, 140) * (1.0 - d / 750);
    const QColor col = petals[rng.range(0, 4)];
    QRadialGradient g(c, r);
    g.setColorAt(0, col.darker(108));
    g.setColorAt(0.5, col);
    g.setColorAt(1, col.lighter(104));
    p.setPen(QPen(col.darker(118), 1.5));
    p.setBrush(g);
    const double rot = rng.uni(0, 6.3);
    p.drawPath(flowerPath(c, r, 5, rot, 0.62));
    p.setPen(QPen(col.darker(125), 1.2));
    // Five creases start at a quarter of the radius and end at 60%. They use the same rot as the
    // flower path so each crease lines up with a petal.
    for (int k = 0; k < 5; ++k) { // petal creases
      const double pa = rot + k * 2 * M_PI / 5;
      p.drawLine(c + QPointF(std::cos(pa), std::sin(pa)) * (r * 0.25),
                 c + QPointF(std::cos(pa), std::sin(pa)) * (r * 0.6));
    }
    p.setPen(Qt::NoPen);
    QRadialGradient cg(c, r * 0.22);
    cg.setColorAt(0, QColor(255, 226, 110));
    cg.setColorAt(1, QColor(226, 160, 40));
    p.setBrush(cg);
    p.drawEllipse(c, r * 0.2, r * 0.2);
    p.setBrush(QColor(150, 90, 20));
    // Seven stamen dots ring the centre at 13% of the radius, rotated with the flower.
    for (int k = 0; k < 7; ++k) {
      const double sa = k * 2 * M_PI / 7 + rot;
      p.drawEllipse(c + QPointF(std::cos(sa), std::sin(sa)) * (r * 0.13), r * 0.025, r * 0.025);
    }
  }
  for (int i = 0; i < 10; ++i) { // buds
    const double a = std::atan2(dirY, dirX) + rng.uni(-1.3, 1.3);
    // Buds sit between 260 and 420 pixels out, mostly beyond the blossoms, which reach at most
    // 300.
    const QPointF c = anchor + QPointF(std::cos(a), std::sin(a)) * rng.uni(260, 420);
    p.setBrush(petals[rng.range(0, 4)].darker(105));
    p.setPen(QPen(QColor(200, 120, 140), 1.2));
    p.drawEllipse(c, rng.uni(14, 24), rng.uni(14, 24));
  }
}

QImage floralCorners() {
  QImage img = canvas();
  const double m = W * 0.045;
  const QPainterPath window = rectPath(QRectF(m, m, W - 2 * m, H - 2 * m));
  paperFill(img, whole(), QColor(252, 250, 246), 21, 6);
  cut(img, window);
  innerShadow(img, window, 8, 0.35, QPointF(0, 4));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(255, 255, 255, 230), 4));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(m + 26, m + 26, W - 2 * m - 52, H - 2 * m - 52));
  // Ended before composeWithShadow works on img.
  p.end();
  QImage flowers = canvas();
  {
    QPainter f(&flowers);
    f.setRenderHint(QPainter::Antialiasing);
    // A fixed seed gives the same bouquet on every run. Both corners draw from this one generator
    // in sequence.
    Rng rng(3);
    drawBlossomCluster(f, rng, QPointF(40, 40), 1, 0.8);
    // The second cluster mirrors the first, pointing up-left from the bottom-right corner.
    drawBlossomCluster(f, rng, QPointF(W - 40, H - 40), -1, -0.8);
  }
  composeWithShadow(img, flowers, 8, 0.35, QPointF(4, 8));
  return img;
}

// Paints a dark wall and cuts a rounded window slightly inside the tube. It then builds an
// additive light image on black from a sharp stroke, a blurred copy, a wide softGlow and a thin
// white core. That image is converted and drawn over the whole frame, so the glow also spills onto
// the photo area.
QImage neon(QColor color, bool doubleLine) {
  QImage img = canvas();
  const double m = W * 0.075;
  const QRectF tube(m, m, W - 2 * m, H - 2 * m);
  // A dark wall behind the tube.
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient wall(QPointF(W / 2, H / 2), H * 0.75);
    // Stop alphas of 245 and 250 leave the wall slightly translucent.
    wall.setColorAt(0.5, QColor(24, 16, 34, 245));
    wall.setColorAt(1, QColor(8, 6, 14, 250));
    p.fillRect(img.rect(), wall);
    // Brick texture, faint.
    p.setPen(QPen(QColor(255, 255, 255, 10), 2));
    // Each row is 46 pixels tall. Odd rows shift the vertical joints by half a brick (60 pixels)
    // to give a running bond.
    for (int row = 0; row * 46 < H; ++row) {
      p.drawLine(QPointF(0, row * 46), QPointF(W, row * 46));
      for (int col = 0; col * 120 < W + 120; ++col) {
        const double x = col * 120 + (row % 2) * 60;
        p.drawLine(QPointF(x, row * 46), QPointF(x, row * 46 + 46));
      }
    }
  }
  // The cut is inset 6 pixels, with radius 48 against the tube's 54, so it stays just inside the
  // tube's centre line.
  cut(img, rectPath(tube.adjusted(6, 6, -6, -6), 48));
  QImage light = newImage(kCanvasW, kCanvasH, Qt::black);
  {
    QPainter p(&light);
    p.setRenderHint(QPainter::Antialiasing);
    const double lw = W * 0.018;
    // The lambda reads the lw and color captured by reference, so both strokes share width and
    // colour.
    auto stroke = [&](const QRectF &r, double radius) {
      p.setPen(QPen(color, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(r, radius, radius);
    };
    stroke(tube, 54);
    if (doubleLine)
      stroke(tube.adjusted(lw * 2.4, lw * 2.4, -lw * 2.4, -lw * 2.4), 34);
  }
  // The glow starts as a copy of the sharp strokes so it can be blurred without changing light.
  QImage glow = light.copy();
  blur(glow, 10);
  QImage wide = softGlow(light, 40, 4);
  QImage core = newImage(kCanvasW, kCanvasH, Qt::black);
  {
    QPainter p(&core);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 230), 4));
    p.drawRoundedRect(tube, 54, 54);
    // The core repeats the tube geometry as a 4-pixel white line so the tube centre reads brighter
    // than its colour. lw is recomputed here because the earlier one is scoped to the block above.
    if (doubleLine) {
      const double lw = W * 0.018;
      p.drawRoundedRect(tube.adjusted(lw * 2.4, lw * 2.4, -lw * 2.4, -lw * 2.4), 34, 34);
    }
  }
  blur(core, 1.2);
  // The blurred glow is added twice, at weights 1.6 and 1.0, before the wide halo and the core are
  // added.
  addLight(light, glow, 1.6);
  addLight(light, glow, 1.0);
  addLight(light, wide, 1.4);
  addLight(light, core, 1.0);
  lightToAlpha(light);
  QPainter p(&img);
  p.drawImage(0, 0, light);
  return img;
}

QImage goldOrnate() {
  QImage img = canvas();
  const double m = W * 0.075;
  const QRectF inner(m, m, W - 2 * m, H - 2 * m);
  const QPainterPath window = rectPath(inner);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // ReflectSpread mirrors the gradient beyond its short vector from the origin to (0.4W, 0.3H).
  // This repeats light and dark bands diagonally across the whole frame instead of leaving one
  // flat end colour.
  QLinearGradient gold(0, 0, W * 0.4, H * 0.3);
  gold.setSpread(QGradient::ReflectSpread);
  gold.setColorAt(0, QColor(122, 84, 24));
  gold.setColorAt(0.35, QColor(236, 196, 104));
  gold.setColorAt(0.55, QColor(255, 236, 170));
  gold.setColorAt(0.75, QColor(196, 146, 52));
  gold.setColorAt(1, QColor(110, 74, 20));
  p.fillRect(img.rect(), gold);
  // Bevel: light from the top-left on the outer moulding, the inner step in shade.
  auto frameLine = [&](double inset, QColor c, double width) {
    p.setPen(QPen(c, width));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(inset, inset, W - 2 * inset, H - 2 * inset));
  };
  // Six rectangle outlines, from the canvas edge inward, alternate pale and dark so each step of
  // the moulding reads as lit or shaded. The last two sit just outside the window edge m.
  frameLine(4, QColor(255, 246, 200, 200), 6);
  frameLine(14, QColor(90, 58, 10, 160), 4);
  frameLine(m * 0.42, QColor(90, 58, 10, 140), 5);
  frameLine(m * 0.42 + 5, QColor(255, 240, 190, 170), 3);
  frameLine(m - 6, QColor(70, 44, 8, 220), 8);
  frameLine(m - 14, QColor(255, 238, 180, 200), 3);
  // A bead row along the inner moulding.
  auto bead = [&](QPointF c, double r) {
    // The highlight centre is offset up-left of the bead so each bead appears lit from that side.
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.3);
    g.setColorAt(0, QColor(255, 248, 210));
    g.setColorAt(0.5, QColor(214, 166, 70));
    g.setColorAt(1, QColor(100, 66, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
  };
  const double bi = m * 0.7, br = 7, step = 24;
  // The top and bottom rows include the corner positions. The side columns start and stop one step
  // in so no bead is drawn twice at a corner.
  for (double x = bi; x <= W - bi; x += step) {
    bead(QPointF(x, bi), br);
    bead(QPointF(x, H - bi), br);
  }
  for (double y = bi + step; y <= H - bi - step; y += step) {
    bead(QPointF(bi, y), br);
    bead(QPointF(W - bi, y), br);
  }
  // Corner rosettes and side cartouches.
  auto rosette = [&](QPointF c, double r) {
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.4);
    g.setColorAt(0, QColor(255, 246, 200));
    g.setColorAt(0.55, QColor(208, 158, 62));
    g.setColorAt(1, QColor(96, 62, 14));
    p.setPen(QPen(QColor(90, 58, 10, 200), 2));
    p.setBrush(g);
    p.drawPath(flowerPath(c, r, 8, 0.2, 0.5));
    p.drawPath(flowerPath(c, r * 0.62, 8, 0.2 + M_PI / 8, 0.5));
    bead(c, r * 0.22);
  };
  // Corner rosettes at radius 0.62m are drawn after the beads and cover the beads near the
  // corners. Smaller ones at 0.45m mark the middle of each side.
  for (QPointF c : {QPointF(m * 0.5, m * 0.5), QPointF(W - m * 0.5, m * 0.5),
                    QPointF(m * 0.5, H - m * 0.5), QPointF(W - m * 0.5, H - m * 0.5)})
    rosette(c, m * 0.62);
  for (QPointF c : {QPointF(W / 2, m * 0.5), QPointF(W / 2, H - m * 0.5), QPointF(m * 0.5, H / 2),
                    QPointF(W - m * 0.5, H / 2)})
    rosette(c, m * 0.45);
  // The painter must be ended before cut opens its own on img.
  p.end();
  cut(img, window);
  innerShadow(img, window, 12, 0.6, QPointF(3, 6));
  return img;
}

QImage woodFrame() {
  QImage img = canvas();
  // m is the moulding width. Only pixels within m of an edge are textured; the rest stays as
  // canvas() left it until the window is cut.
  const double m = W * 0.085;
  // Grain runs along each side; the four pieces meet in mitred corners.
  auto grain = [](double along, double across, std::uint32_t seed) {
    const double warp = fbm(along / 260.0, across / 60.0, seed, 4) * 9.0;
    const double rings = std::sin((across / 9.0 + warp) * 1.0);
    const double fine = valueNoise(along / 3.0, across / 1.2, seed + 1) - 0.5;
    const double t = 0.5 + 0.32 * rings + 0.18 * fine;
    const QColor dark(92, 54, 28), light(176, 118, 66);
    return mix(dark, light, std::clamp(t, 0.0, 1.0));
  };
  for (int y = 0; y < kCanvasH; ++y) {
    QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
    for (int x = 0; x < kCanvasW; ++x) {
      const double dl = x, dr = W - 1 - x, dt = y, db = H - 1 - y;
      // d is the distance to the nearest canvas edge. The edge that produced it decides which of
      // the four pieces the pixel belongs to.
      const double d = std::min({dl, dr, dt, db});
      if (d > m)
        continue;
      QColor c;
      // Ties are resolved top, bottom, left, right in that order. A pixel on the diagonal, such as
      // (5,5) where dt == dl, goes to the top piece, which makes the mitre seams run corner to
      // corner. The +3000 offsets and distinct seeds give the opposite pieces different stretches
      // of grain.
      if (d == dt)
        c = grain(x, y, 501);
      else if (d == db)
        c = grain(x + 3000, y, 502);
      else if (d == dl)
        c = grain(y, x, 503);
      else
        c = grain(y + 3000, x, 504);
      // Rounded profile: lighter in the middle of the moulding.
      const double prof = std::sin(d / m * M_PI);
      // The factor rises from 0.78 at both edges of the moulding to 1.10 at d = m/2. The min
      // clamps keep channels in range after brightening.
      const double k = 0.78 + 0.32 * prof;
      row[x] = qRgb(std::min(255, int(c.red() * k)), std::min(255, int(c.green() * k)),
                    std::min(255, int(c.blue() * k)));
    }
  }
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 20, 8, 150), 3));
  // Dark diagonals from each canvas corner to the window corner draw the mitre joints over the
  // seams chosen above.
  p.drawLine(QPointF(0, 0), QPointF(m, m));
  p.drawLine(QPointF(W, 0), QPointF(W - m, m));
  p.drawLine(QPointF(0, H), QPointF(m, H - m));
  p.drawLine(QPointF(W, H), QPointF(W - m, H - m));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 220, 170, 90), 3));
  p.drawRect(QRectF(2, 2, W - 4, H - 4));
  p.setPen(QPen(QColor(30, 14, 4, 200), 4));
  p.drawRect(QRectF(m - 2, m - 2, W - 2 * m + 4, H - 2 * m + 4));
  p.end();
  // The window coincides with the inner edge of the textured band, so cut removes all the
  // untextured interior.
  const QPainterPath window = rectPath(QRectF(m, m, W - 2 * m, H - 2 * m));
  cut(img, window);
  innerShadow(img, window, 12, 0.55, QPointF(4, 8));
  return img;
}

QImage lace() {
  QImage img = canvas();
  const double m = W * 0.085, sr = 22; // band width, scallop radius
  const QRectF win(m, m, W - 2 * m, H - 2 * m);
  // band is the path withHole builds from the whole canvas and the rectangular window.
  const QPainterPath band = withHole(whole(), rectPath(win));
  // Scallops along the inner edge.
  QPainterPath scallops;
  // Scallop counts are floored so each scallop is at least 2 * sr wide. Stretching sx to fill the
  // edge makes neighbouring ellipses meet exactly. For a 1000-pixel-wide window, nx = 22 and sx ≈
  // 45.45. Looping to i = nx puts a scallop centred on each corner too.
  const int nx = int(win.width() / (2 * sr)), ny = int(win.height() / (2 * sr));
  const double sx = win.width() / nx, sy = win.height() / ny;
  for (int i = 0; i <= nx; ++i) {
    scallops.addEllipse(QPointF(win.left() + i * sx, win.top()), sx / 2, sr);
    scallops.addEllipse(QPointF(win.left() + i * sx, win.bottom()), sx / 2, sr);
  }
  for (int j = 0; j <= ny; ++j) {
    scallops.addEllipse(QPointF(win.left(), win.top() + j * sy), sr, sy / 2);
    scallops.addEllipse(QPointF(win.right(), win.top() + j * sy), sr, sy / 2);
  }
  QImage shapes = canvas();
  {
    QPainter p(&shapes);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(band, QColor(255, 253, 250));
    // QPainterPath fills with OddEvenFill by default, which would punch holes where neighbouring
    // ellipses overlap. WindingFill fills the overlaps solidly.
    scallops.setFillRule(Qt::WindingFill);
    p.fillPath(scallops, QColor(255, 253, 250));
    // Eyelets: a row of punched holes, and small flowers of holes in the band.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    // The eyelet row runs along a rectangle inset 0.55m from the canvas edge, every 30 pixels.
    const QRectF mid(m * 0.55, m * 0.55, W - 1.1 * m, H - 1.1 * m);
    for (double x = mid.left(); x <= mid.right(); x += 30) {
      p.drawEllipse(QPointF(x, mid.top()), 6, 6);
      p.drawEllipse(QPointF(x, mid.bottom()), 6, 6);
    }
    for (double y = mid.top() + 30; y < mid.bottom(); y += 30) {
      p.drawEllipse(QPointF(mid.left(), y), 6, 6);
      p.drawEllipse(QPointF(mid.right(), y), 6, 6);
    }
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    // Each eyelet flower is six holes of radius 4.5 on a ring of radius 11 around c, spaced 60
    // degrees apart.
    auto eyeletFlower = [&](QPointF c) {
      for (int k = 0; k < 6; ++k) {
        const double a = k * M_PI / 3;
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * 11, 4.5, 4.5);
      }
    };
    for (double x = m * 0.22 + 40; x < W - 40; x += 80) {
      eyeletFlower(QPointF(x, m * 0.22));
      eyeletFlower(QPointF(x, H - m * 0.22));
    }
    for (double y = m * 0.22 + 80; y < H - 80; y += 80) {
      eyeletFlower(QPointF(m * 0.22, y));
      eyeletFlower(QPointF(W - m * 0.22, y));
    }
    // Each scallop gets one hole set 0.4 * sr in from the window edge. The side loops skip j = 0
    // and j = ny because the top and bottom loops already cover the corner scallops.
    for (int i = 0; i <= nx; ++i) { // one small hole in every scallop
      p.drawEllipse(QPointF(win.left() + i * sx, win.top() + sr * 0.4), 4, 4);
      p.drawEllipse(QPointF(win.left() + i * sx, win.bottom() - sr * 0.4), 4, 4);
    }
    for (int j = 1; j < ny; ++j) {
      p.drawEllipse(QPointF(win.left() + sr * 0.4, win.top() + j * sy), 4, 4);
      p.drawEllipse(QPointF(win.right() - sr * 0.4, win.top() + j * sy), 4, 4);
    }
    // A fine embroidered line.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(226, 214, 204), 2.5, Qt::DashLine));
    p.drawRect(QRectF(m * 0.78, m * 0.78, W - 1.56 * m, H - 1.56 * m));
  }
  // Only the shapes layer carries the lace. img itself was only created by canvas() here.
  composeWithShadow(img, shapes, 6, 0.35, QPointF(0, 4));
  return img;
}

QImage hearts() {
  QImage img = canvas();
  const double m = W * 0.05;
  // A 30-pixel corner radius rounds the photo opening.
  const QPainterPath window = rectPath(QRectF(m, m, W - 2 * m, H - 2 * m), 30);
  {
    QPainter p(&img);
    QLinearGradient g(0, 0, W, H);
    g.setColorAt(0, QColor(255, 226, 234));
    g.setColorAt(1, QColor(255, 206, 220));
    p.fillRect(img.rect(), g);
  }
  cut(img, window);
  QImage shapes = canvas();
  {
    QPainter p(&shapes);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(9);
    // Each heart gets a position s along the canvas perimeter. The slot i is jittered by ±0.3 of a
    // slot, so the hearts stay evenly spread but not regular.
    const double perimeter = 2 * (W + H);
    const int n = 58;
    for (int i = 0; i < n; ++i) {
      double s = (i + rng.uni(-0.3, 0.3)) / n * perimeter;
      QPointF c;
      const double in = rng.uni(0.2, 0.9) * m;
      // The perimeter is walked clockwise: top left to right, right side downward, bottom right to
      // left, left side upward. For example, s = W + 10 lands on the right side at (W - in, 10).
      // Slot 0 can give a slightly negative s, which places that heart just left of the canvas on
      // the top edge.
      if (s < W)
        c = QPointF(s, in);
      else if (s < W + H)
        c = QPointF(W - in, s - W);
      else if (s < 2 * W + H)
        c = QPointF(2 * W + H - s, H - in);
      else
        c = QPointF(in, perimeter - s);
      // A fifth of the hearts, on average, are enlarged by 35%.
      const double size = rng.uni(60, 130) * (rng.chance(0.2) ? 1.35 : 1.0);
      // The hue range 0.94 to 1.0 keeps every heart in the pinks and reds.
      const QColor col = hsv(rng.uni(0.94, 1.0), rng.uni(0.55, 0.9), rng.uni(0.85, 1.0));
      const double rot = rng.uni(-0.4, 0.4);
      const QPainterPath heart = heartPath(c, size, rot);
      // The gradient centre is offset up-left, and the small white ellipse drawn below sits there
      // as a highlight.
      QRadialGradient g(c - QPointF(size * 0.15, size * 0.2), size * 0.75);
      g.setColorAt(0, col.lighter(125));
      g.setColorAt(1, col.darker(115));
      p.setPen(Qt::NoPen);
      p.setBrush(g);
      p.drawPath(heart);
      p.setBrush(QColor(255, 255, 255, 120)); // highlight
      p.drawEllipse(c + QPointF(-size * 0.2, -size * 0.16), size * 0.08, size * 0.05);
    }
  }
  composeWithShadow(img, shapes, 6, 0.3, QPointF(2, 5));
  return img;
}

QImage confetti() {
  QImage img = canvas();
  const double m = W * 0.04;
  const QPainterPath window = rectPath(QRectF(m, m, W - 2 * m, H - 2 * m));
  paperFill(img, whole(), QColor(255, 255, 255), 31, 4);
  cut(img, window);
  QImage shapes = canvas();
  {
    QPainter p(&shapes);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(12);
    const QColor cols[] = {QColor(255, 92, 138),  QColor(255, 196, 46), QColor(64, 200, 230),
                           QColor(140, 110, 255), QColor(90, 215, 140), QColor(255, 140, 60)};
    for (int i = 0; i < 420; ++i) {
      // Distance from the nearest edge, mostly small.
      const double d = std::pow(rng.uni(), 2.4) * 0.17;
      const int side = rng.range(0, 3);
      const double t = rng.uni();
      QPointF c = side == 0   ? QPointF(t * W, d * W)
                  : side == 1 ? QPointF(t * W, H - d * W)
                  : side == 2 ? QPointF(d * W, t * H)
                              : QPointF(W - d * W, t * H);
      const QColor col = cols[rng.range(0, 5)];
      p.save();
      p.translate(c);
      // Each piece gets its own translate and rotate inside save/restore, so shapes are drawn
      // around the origin.
      p.rotate(rng.uni(0, 360));
      p.setPen(Qt::NoPen);
      p.setBrush(col);
      const double s = rng.uni(10, 22);
      switch (rng.range(0, 3)) {
      case 0:
        p.drawRoundedRect(QRectF(-s, -s * 0.4, 2 * s, s * 0.8), 3, 3);
        break;
      case 1:
        p.drawEllipse(QPointF(0, 0), s * 0.6, s * 0.6);
        break;
      case 2:
        p.drawPath(starPath(QPointF(0, 0), s * 1.1, s * 0.45, 5));
        break;
      // The remaining case strokes an open wavy ribbon with a round-capped pen instead of filling
      // a shape.
      default: {
        p.setPen(QPen(col, s * 0.35, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath wave;
        wave.moveTo(-s * 1.3, 0);
        wave.cubicTo(-s * 0.6, -s, s * 0.0, s, s * 0.6, -s * 0.2);
        wave.quadTo(s * 1.0, -s * 0.7, s * 1.3, 0);
        p.drawPath(wave);
      }
      }
      p.restore();
    }
  }
  composeWithShadow(img, shapes, 3, 0.25, QPointF(2, 3));
  return img;
}

// Washi tape strip centred at the origin, length l, width w.
void washiTape(QPainter &p, double l, double w, QColor base, int pattern) {
  // The top and bottom edges are straight. The short ends zigzag 8 pixels inward on odd steps,
  // across seven steps, to look torn. w is split into seven equal segments per end.
  QPainterPath tape;
  const int teeth = 7;
  tape.moveTo(-l / 2, -w / 2);
  tape.lineTo(l / 2, -w / 2);
  for (int i = 1; i <= teeth; ++i)
    tape.lineTo(l / 2 + ((i % 2) ? -8 : 0), -w / 2 + w * i / teeth);
  tape.lineTo(-l / 2, w / 2);
  for (int i = teeth - 1; i >= 0; --i)
    tape.lineTo(-l / 2 + ((i % 2) ? 8 : 0), -w / 2 + w * i / teeth);
  tape.closeSubpath();
  QColor b = base;
  // Alpha 232 lets a little of what lies beneath show through the tape.
  b.setAlpha(232);
  p.fillPath(tape, b);
  p.save();
  // The clip keeps the pattern inside the torn outline. The pattern loops deliberately overshoot
  // to ±l and ±w so the clip does the trimming.
  p.setClipPath(tape);
  // Pattern 1 draws white dots. Every other pattern uses a darker shade of the tape colour.
  QColor ink = pattern == 1 ? QColor(255, 255, 255, 170) : base.darker(130);
  ink.setAlpha(pattern == 1 ? 170 : 150);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  if (pattern == 0) { // diagonal stripes
    // Stripes are 12-pixel parallelograms every 26 pixels, slanted by running 2w across a height
    // of 2w.
    for (double x = -l; x < l; x += 26)
      p.drawPolygon(QPolygonF({QPointF(x, -w), QPointF(x + 12, -w), QPointF(x + 12 + 2 * w, w),
                               QPointF(x + 2 * w, w)}));
  } else if (pattern == 1) { // polka dots
    for (double x = -l / 2; x < l / 2 + 20; x += 28)
      for (double y = -w / 2; y < w / 2 + 20; y += 28)
        p.drawEllipse(QPointF(x + (int(y) % 56 ? 14 : 0), y), 6, 6);
  } else { // gingham
    QColor g = ink;
    g.setAlpha(90);
    p.setBrush(g);
    // Gingham uses 16-pixel bands every 32 pixels in both directions. Where they cross, the
    // overlapping 90-alpha fills look darker.
    for (double x = -l / 2; x < l / 2; x += 32)
      p.drawRect(QRectF(x, -w, 16, 2 * w));
    for (double y = -w / 2; y < w / 2; y += 32)
      p.drawRect(QRectF(-l, y, 2 * l, 16));
  }
  p.restore();
}

QImage washi() {
  QImage img = canvas();
  const double m = W * 0.045;
  const QPainterPath window = rectPath(QRectF(m, m, W - 2 * m, H - 2 * m));
  paperFill(img, whole(), QColor(253, 252, 249), 41, 5);
  cut(img, window);
  innerShadow(img, window, 6, 0.3, QPointF(0, 3));
  QImage shapes = canvas();
  {
    QPainter p(&shapes);
    p.setRenderHint(QPainter::Antialiasing);
    struct Strip {
      QPointF c;
      double angle;
      QColor col;
      int pattern;
    };
    // The four strips sit 2.2m in from each corner, angled ±45 degrees so they lie across the
    // corners. The last strip reuses the stripe pattern.
    const Strip strips[] = {{{m * 2.2, m * 2.2}, -45, QColor(246, 150, 164), 0},
                            {{W - m * 2.2, m * 2.2}, 45, QColor(110, 190, 206), 1},
                            {{m * 2.2, H - m * 2.2}, 45, QColor(246, 196, 90), 2},
                            {{W - m * 2.2, H - m * 2.2}, -45, QColor(160, 138, 216), 0}};
    for (const Strip &s : strips) {
      p.save();
      p.translate(s.c);
      p.rotate(s.angle);
      // Each strip is 0.44 W long and 0.11 W wide, drawn around the origin that the translate and
      // rotate above set.
      washiTape(p, W * 0.44, W * 0.11, s.col, s.pattern);
      p.restore();
    }
  }
  composeWithShadow(img, shapes, 3, 0.18, QPointF(1, 2));
  return img;
}

QImage tornPaper() {
  QImage img = canvas();
  const double m = W * 0.07;
  // The inner edge wanders with noise: big tears plus fine fibres.
  QPainterPath edge;
  // 900 steps around the rectangle give 901 points. The last one, at s = perim, falls into the
  // left-edge branch at the top-left corner, which is where the walk started.
  const int steps = 900;
  const QRectF base(m, m, W - 2 * m, H - 2 * m);
  const double perim = 2 * (base.width() + base.height());
  for (int i = 0; i <= steps; ++i) {
    const double s = perim * i / steps;
    QPointF pt, normal;
    if (s < base.width()) {
      pt = QPointF(base.left() + s, base.top());
      normal = QPointF(0, 1);
    } else if (s < base.width() + base.height()) {
      pt = QPointF(base.right(), base.top() + s - base.width());
      normal = QPointF(-1, 0);
    } else if (s < 2 * base.width() + base.height()) {
      pt = QPointF(base.right() - (s - base.width() - base.height()), base.bottom());
      normal = QPointF(0, -1);
    } else {
      pt = QPointF(base.left(), base.bottom() - (s - 2 * base.width() - base.height()));
      normal = QPointF(1, 0);
    }
    // The displacement is along the inward normal. Coarse fbm swings the edge up to ±35 pixels,
    // and fine valueNoise adds ±4 pixels of fibre.
    const double d =
        (fbm(s / 140.0, 0.5, 61, 5) - 0.5) * 70 + (valueNoise(s / 4.0, 2.0, 62) - 0.5) * 8;
    // The normal points into the window on every side, so positive d pulls the edge inward.
    pt += normal * d;
    if (i == 0)
      edge.moveTo(pt);
    else
      edge.lineTo(pt);
  }
  edge.closeSubpath();
  // The torn edge shows the paper's pale core: draw the fibrous rim first.
  QImage shapes = canvas();
  {
    QPainter p(&shapes);
    p.setRenderHint(QPainter::Antialiasing);
    // The pale rim colour fills the whole area outside the torn edge first.
    p.fillPath(withHole(whole(), edge), QColor(232, 228, 220));
  }
  // The white paper is the same outside-region shifted 3 left and 4 up, so a sliver of the pale
  // rim stays visible along the lower and right sides of the tear.
  paperFill(shapes, withHole(whole(), edge.translated(-3, -4)), QColor(251, 250, 246), 63, 7);
  // Cutting the unshifted edge afterwards removes anything either fill left inside the torn line.
  cut(shapes, edge);
  {
    // Fibres sticking out of the tear.
    QPainter p(&shapes);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(64);
    p.setPen(QPen(QColor(240, 238, 232, 200), 1.2));
    for (int i = 0; i < 700; ++i) {
      // pointAtPercent spreads the 700 fibres along the torn path, which was drawn after the cut.
      // The fibres poke out both ways across the edge, including over the window.
      const QPointF pt = edge.pointAtPercent(rng.uni());
      const double a = rng.uni(0, 6.28), l = rng.uni(3, 9);
      p.drawLine(pt, pt + QPointF(std::cos(a), std::sin(a)) * l);
    }
  }
  composeWithShadow(img, shapes, 7, 0.4, QPointF(0, 5));
  return img;
}

QImage rainbowFrame() {
  QImage img = canvas();
  const double m = W * 0.065;
  const QRectF win(m, m, W - 2 * m, H - 2 * m);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The angle of 90 starts the colour wheel at the top of the canvas centre.
  QConicalGradient g(QPointF(W / 2, H / 2), 90);
  const QColor stops[] = {QColor(255, 94, 98),   QColor(255, 166, 64), QColor(255, 220, 80),
                          QColor(108, 214, 120), QColor(64, 190, 240), QColor(130, 120, 250),
                          QColor(232, 110, 220), QColor(255, 94, 98)};
  // Eight stops at i/7 place the first colour at 0 and the last at 1. Both are the same red, so
  // the sweep has no visible seam.
  for (int i = 0; i < 8; ++i)
    g.setColorAt(i / 7.0, stops[i]);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  // With 60-pixel corner radii, the canvas corners outside the rounded rectangle keep whatever
  // canvas() started with.
  p.drawRoundedRect(QRectF(0, 0, W, H), 60, 60);
  // A satin sheen across the band.
  QLinearGradient sheen(0, 0, 0, m);
  sheen.setColorAt(0, QColor(255, 255, 255, 70));
  sheen.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(sheen);
  // The sheen covers only the top band, one margin m tall, fading from 70 to zero alpha downward.
  p.drawRoundedRect(QRectF(0, 0, W, m), 60, 60);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 235), 7));
  p.drawRoundedRect(win.adjusted(-10, -10, 10, 10), 46, 46);
  p.end();
  const QPainterPath window = rectPath(win, 36);
  cut(img, window);
  innerShadow(img, window, 8, 0.35, QPointF(0, 4));
  return img;
}

QImage ovalMat() {
  QImage img = canvas();
  // The oval spans 80% of the width and 83% of the height, centred on the canvas.
  const QRectF oval(W * 0.1, H * 0.085, W * 0.8, H * 0.83);
  QPainterPath window;
  window.addEllipse(oval);
  paperFill(img, whole(), QColor(238, 226, 204), 71, 12);
  // Stippled darkening near the oval opening and in the corners.
  {
    Rng rng(72);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient v(QPointF(W / 2, H / 2), H * 0.75);
    v.setColorAt(0.55, QColor(120, 90, 50, 0));
    v.setColorAt(1, QColor(110, 80, 40, 110));
    p.fillRect(img.rect(), v);
    p.setPen(Qt::NoPen);
    // dx and dy map the canvas onto a -1 to 1 range. A dot is kept only when rng.uni() is at most
    // hypot - 0.7. At the centre the bound is 0. At a corner, where hypot ≈ 1.41, the bound is ≈
    // 0.71, so the stipple gathers toward the corners.
    for (int i = 0; i < 9000; ++i) {
      const QPointF pt(rng.uni(0, W), rng.uni(0, H));
      const double dx = (pt.x() - W / 2) / (W / 2), dy = (pt.y() - H / 2) / (H / 2);
      if (rng.uni() > std::clamp(std::hypot(dx, dy) - 0.7, 0.0, 1.0))
        continue;
      p.setBrush(QColor(100, 70, 36, int(rng.uni(30, 90))));
      p.drawEllipse(pt, 1.4, 1.4);
    }
    // Bevelled opening with a gold line.
    p.setBrush(Qt::NoBrush);
    // The cream ring is 14 pixels wide, centred 7 pixels outside the oval, so its inner half
    // reaches the window edge as the bevel.
    p.setPen(QPen(QColor(255, 250, 236), 14));
    p.drawEllipse(oval.adjusted(-7, -7, 7, 7));
    QLinearGradient goldLine(0, oval.top(), 0, oval.bottom());
    goldLine.setColorAt(0, QColor(220, 178, 92));
    goldLine.setColorAt(0.5, QColor(160, 116, 44));
    goldLine.setColorAt(1, QColor(226, 186, 104));
    p.setPen(QPen(QBrush(goldLine), 5));
    // The gold line sits 28 pixels outside the oval. Its vertical gradient darkens toward the
    // middle height.
    p.drawEllipse(oval.adjusted(-28, -28, 28, 28));
    p.setPen(QPen(QColor(150, 110, 60, 120), 2));
    p.drawRect(QRectF(26, 26, W - 52, H - 52));
  }
  cut(img, window);
  innerShadow(img, window, 9, 0.45, QPointF(0, 5));
  return img;
}

QImage instantWide() {
  QImage img = canvas();
  const double side = W * 0.08;
  // The window is square, side W - 2 * side, and sits 1.2 * side from the top, leaving a deep
  // caption area below.
  const double s = W - 2 * side;
  const QPainterPath window = rectPath(QRectF(side, side * 1.2, s, s));
  paperFill(img, whole(), QColor(248, 248, 246), 81, 7);
  cut(img, window);
  innerShadow(img, window, 10, 0.45, QPointF(0, 5));
  // Printed date stamp in the caption area, and a subtle embossed edge.
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 120, 40, 210));
  // The stamp text is drawn after the cut. Its baseline, 24 pixels above the window's bottom, puts
  // the text over the photo's bottom-right rather than in the caption area.
  p.drawPath(textPath(QStringLiteral("'26  12  16"), 40, false, QStringLiteral("DejaVu Sans Mono"))
                 .translated(W - side - 300, side * 1.2 + s - 24));
  p.setBrush(QColor(60, 60, 70, 120));
  p.drawPath(
      textPath(QStringLiteral("· PARVELLO ·"), 28, false).translated(W / 2 - 100, H - side * 1.2));
  p.setPen(QPen(QColor(0, 0, 0, 22), 3));
  p.setBrush(Qt::NoBrush);
  // The 3-pixel line centred 1.5 pixels in traces the outermost edge at very low alpha.
  p.drawRect(QRectF(1.5, 1.5, W - 3, H - 3));
  return img;
}

QImage popArt() {
  QImage img = canvas();
  const double m = W * 0.09;
  const QRectF win(m, m, W - 2 * m, H - 2 * m);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(img.rect(), QColor(255, 214, 40));
  // Halftone: dots grow toward the outside.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(236, 46, 90));
  const double step = 22;
  // Rows are 22 pixels apart. Odd rows shift by half a step, which packs the dots in a hexagonal
  // pattern.
  for (double y = step / 2; y < H; y += step)
    for (double x = step / 2 + (int(y / step) % 2) * step / 2; x < W; x += step) {
      const double d = std::min({x, W - x, y, H - y});
      if (d > m)
        continue;
      // The dot radius grows toward the canvas edge. At d = 0 it is 11, at d = m/2 it is 5.5, and
      // near d = m it is floored at 0.08 * 11 ≈ 0.9.
      const double r = step * 0.5 * std::clamp(1.0 - d / m, 0.08, 1.0);
      p.drawEllipse(QPointF(x, y), r, r);
    }
  // Bold comic outline.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, 16, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  // The 16-pixel outline sits 8 pixels outside the window, so the cut below leaves only its outer
  // half.
  p.drawRect(win.adjusted(-8, -8, 8, 8));
  p.setPen(QPen(Qt::black, 10));
  p.drawRect(QRectF(5, 5, W - 10, H - 10));
  p.end();
  // The burst is drawn after the cut, which lets it overlap the photo.
  cut(img, rectPath(win));
  // A "POW!" burst breaking out of the corner.
  p.begin(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF bc(W - m * 1.9, H - m * 1.5);
  QPainterPath burst;
  Rng rng(91);
  for (int i = 0; i < 26; ++i) {
    const double a = i * 2 * M_PI / 26;
    // Odd points use the inner radius of 110 and even points the outer radius of 175, each
    // jittered by ±15%. The y offsets are scaled by 0.8, which flattens the starburst.
    const double r = (i % 2 ? 110 : 175) * rng.uni(0.85, 1.15);
    const QPointF pt(bc.x() + r * std::cos(a), bc.y() + r * 0.8 * std::sin(a));
    if (i == 0)
      burst.moveTo(pt);
    else
      burst.lineTo(pt);
  }
  burst.closeSubpath();
  p.setPen(QPen(Qt::black, 10, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
  p.setBrush(QColor(255, 255, 255));
  p.drawPath(burst);
  QPainterPath word = textPath(QStringLiteral("POW!"), 96);
  const QRectF wb = word.boundingRect();
  // The transform moves the word's bounding-box centre to the origin, rotates it 10 degrees
  // anticlockwise, and then moves it to the burst centre. QTransform applies the steps to points
  // in reverse order.
  QTransform t;
  t.translate(bc.x(), bc.y());
  t.rotate(-10);
  t.translate(-wb.center().x(), -wb.center().y());
  word = t.map(word);
  // The wide black stroke goes down first. The fill painted over it hides the stroke's inner half,
  // leaving a 6-pixel outline outside the letters.
  p.setPen(QPen(Qt::black, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(word);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(236, 46, 90));
  p.drawPath(word);
  return img;
}

QImage retroTv() {
  QImage img = canvas();
  // The bottom margin is much larger than the others, leaving room for the control panel under the
  // screen.
  const double side = W * 0.085, top = H * 0.07, bottom = H * 0.2;
  const QRectF screenRect(side, top, W - 2 * side, H - top - bottom);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient body(0, 0, 0, H);
  body.setColorAt(0, QColor(92, 66, 48));
  body.setColorAt(1, QColor(60, 42, 30));
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawRoundedRect(QRectF(0, 0, W, H), 70, 70);
  // Wood-grain lines on the cabinet.
  for (int i = 0; i < 90; ++i) {
    // Ninety wavy lines span the cabinet. Each line's sine phase depends on its row i, so
    // neighbouring lines drift apart like grain.
    const double y = i * H / 90.0;
    QPainterPath line;
    line.moveTo(0, y);
    for (int k = 1; k <= 20; ++k)
      line.lineTo(W * k / 20.0, y + 6 * std::sin(k * 0.7 + i * 0.9));
    p.setPen(QPen(QColor(30, 18, 10, 40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
  }
  // Screen surround.
  QLinearGradient bezel(0, top - 40, 0, screenRect.bottom() + 40);
  bezel.setColorAt(0, QColor(40, 40, 44));
  bezel.setColorAt(1, QColor(18, 18, 20));
  p.setPen(QPen(QColor(150, 130, 110, 120), 3));
  p.setBrush(bezel);
  // The bezel extends 34 pixels beyond the screen on every side. The window cut below removes its
  // middle.
  p.drawRoundedRect(screenRect.adjusted(-34, -34, 34, 34), 84, 84);
  // Control panel: two knobs and a speaker grille.
  const double py = H - bottom / 2;
  auto knob = [&](QPointF c, double r) {
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.4), r * 1.4);
    g.setColorAt(0, QColor(230, 222, 210));
    g.setColorAt(0.6, QColor(150, 140, 130));
    g.setColorAt(1, QColor(60, 54, 50));
    p.setPen(QPen(QColor(20, 16, 12), 3));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(40, 34, 30), 4, Qt::SolidLine, Qt::RoundCap));
    // The pointer line is fixed at 45 degrees up-right for every knob.
    p.drawLine(c, c + QPointF(r * 0.55, -r * 0.55));
    for (int k = 0; k < 11; ++k) {
      // Eleven ticks run from 135 degrees through 270 degrees of sweep, which leaves the bottom
      // quarter of the dial empty.
      const double a = M_PI * 0.75 + k * M_PI * 1.5 / 10;
      p.setPen(QPen(QColor(230, 210, 180, 160), 3));
      p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * (r * 1.15),
                 c + QPointF(std::cos(a), std::sin(a)) * (r * 1.28));
    }
  };
  knob(QPointF(W - side - 100, py), 58);
  knob(QPointF(W - side - 270, py), 44);
  QPainterPath grille;
  grille.addRoundedRect(QRectF(side, py - 70, W * 0.42, 140), 20, 20);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 22, 16));
  p.drawPath(grille);
  p.setPen(QPen(QColor(170, 150, 120, 160), 5, Qt::SolidLine, Qt::RoundCap));
  for (double x = side + 24; x < side + W * 0.42 - 20; x += 22)
    p.drawLine(QPointF(x, py - 52), QPointF(x, py + 52));
  // Ended so cut and innerShadow can paint on img. A new painter is begun afterwards for the
  // glass.
  p.end();
  const QPainterPath window = rectPath(screenRect, 70);
  cut(img, window);
  // A strong zero-offset shadow darkens all four edges of the screen evenly.
  innerShadow(img, window, 16, 0.7, QPointF(0, 0));
  // Glass: a faint reflection across the top of the screen.
  p.begin(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The clip keeps the reflection inside the screen opening, which is now transparent. The sheen
  // therefore becomes a faint white overlay on the photo.
  p.setClipPath(window);
  QLinearGradient glass(screenRect.topLeft(), screenRect.topLeft() + QPointF(W * 0.4, H * 0.3));
  glass.setColorAt(0, QColor(255, 255, 255, 46));
  glass.setColorAt(1, QColor(255, 255, 255, 0));
  QPainterPath sheen;
  sheen.moveTo(screenRect.topLeft());
  sheen.lineTo(screenRect.left() + screenRect.width() * 0.55, screenRect.top());
  sheen.quadTo(screenRect.left() + screenRect.width() * 0.2,
               screenRect.top() + screenRect.height() * 0.15, screenRect.left(),
               screenRect.top() + screenRect.height() * 0.4);
  sheen.closeSubpath();
  p.fillPath(sheen, glass);
  return img;
}

// A maple-like leaf centred at c.
QPainterPath mapleLeaf(QPointF c, double size, double rot) {
  // The outline is built in unit space and then transformed. It starts and ends at the stem point
  // (0, 0.25), just below the centre. Twenty-one points sweep 306 degrees centred on straight up,
  // which is -y.
  QPainterPath leaf;
  const int lobes = 5;
  for (int i = 0; i <= lobes * 4; ++i) {
    const double t = double(i) / (lobes * 4);
    const double a = -M_PI / 2 - M_PI * 0.85 + t * M_PI * 1.7;
    const int phase = i % 4;
    // Points cycle through radius 1.0, 0.72, 0.45, 0.72. Indices divisible by four, which are six
    // of them, form the lobe tips, and phase 2 forms the notches.
    double r = phase == 0 ? 1.0 : (phase == 2 ? 0.45 : 0.72);
    const double lobe = std::abs(std::sin((t - 0.5) * M_PI));
    // Points shrink as they move away from the top. At t = 0.5 the factor is 1, and at both ends,
    // t = 0 or 1, it is 0.65. This gives the side lobes a lower, broader outline.
    r *= 1.0 - 0.35 * lobe;
    const QPointF pt(r * std::cos(a), r * std::sin(a));
    if (i == 0)
      leaf.moveTo(0, 0.25);
    leaf.lineTo(pt);
  }
  leaf.lineTo(0, 0.25);
  leaf.closeSubpath();
  QTransform tr;
  tr.translate(c.x(), c.y());
  tr.rotateRadians(rot);
  // Scaling by size/2 makes a unit radius half of size, so the leaf is roughly size across. The
  // rotation turns the leaf's up direction by rot.
  tr.scale(size / 2, size / 2);
  return tr.map(leaf);
}

QImage autumnLeaves() {
  QImage img = canvas();
  const double m = W * 0.05;
  const QPainterPath window = rectPath(QRectF(m, m, W - 2 * m, H - 2 * m));
  paperFill(img, whole(), QColor(250, 240, 222), 101, 8);
  cut(img, window);
  QImage shapes = canvas();
  {
    QPainter p(&shapes);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(102);
    const QColor cols[] = {QColor(214, 72, 30), QColor(238, 136, 36), QColor(246, 186, 52),
                           QColor(176, 40, 36), QColor(200, 110, 40), QColor(150, 120, 40)};
    for (int i = 0; i < 170; ++i) {
      // The power 1.8 pulls leaves toward the edges, though less tightly than confetti. d is
      // capped at 0.13 of W.
      const double d = std::pow(rng.uni(), 1.8) * 0.13;
      const int side = rng.range(0, 3);
      const double t = rng.uni();
      const QPointF c = side == 0   ? QPointF(t * W, d * W)
                        : side == 1 ? QPointF(t * W, H - d * W)
                        : side == 2 ? QPointF(d * W, t * H)
                                    : QPointF(W - d * W, t * H);
      const double size = rng.uni(95, 175);
      const double rot = rng.uni(0, 6.28);
      const QColor col = cols[rng.range(0, 5)];
      QPainterPath leaf;
      // On average, 55% of the leaves use the maple outline. The others use leafPath from c - (tip
      // - c) to tip, so they are centred on c and span 1.2 * size.
      if (rng.chance(0.55)) {
        leaf = mapleLeaf(c, size, rot);
      } else {
        const QPointF tip = c + QPointF(std::cos(rot), std::sin(rot)) * size * 0.6;
        leaf = leafPath(c - (tip - c), tip, size * 0.22);
      }
      QLinearGradient g(c - QPointF(size / 2, size / 2), c + QPointF(size / 2, size / 2));
      g.setColorAt(0, col.lighter(118));
      g.setColorAt(1, col.darker(120));
      p.setPen(Qt::NoPen);
      p.setBrush(g);
      p.drawPath(leaf);
      // Veins.
      p.setPen(QPen(col.darker(145), 2));
      // dir is the maple's up axis after rotating by rot. The vein runs from 0.12 * size toward
      // the tip to 0.4 * size back toward the stem.
      const QPointF dir(std::cos(rot - M_PI / 2), std::sin(rot - M_PI / 2));
      p.drawLine(c + dir * (size * 0.12), c - dir * (size * 0.4));
    }
  }
  composeWithShadow(img, shapes, 6, 0.35, QPointF(3, 6));
  return img;
}

QImage postageStamp() {
  QImage img = canvas();
  const double m = W * 0.075, bite = 16, pitch = 46;
  paperFill(img, whole(), QColor(253, 251, 245), 111, 6);
  // Perforations: round bites out of the outer edge.
  QPainterPath holes;
  // Holes of radius 16 are centred on each canvas edge every 46 pixels, so cut leaves semicircular
  // bites with 14-pixel tabs between them.
  for (double x = pitch / 2; x < W; x += pitch) {
    holes.addEllipse(QPointF(x, 0), bite, bite);
    holes.addEllipse(QPointF(x, H), bite, bite);
  }
  for (double y = pitch / 2; y < H; y += pitch) {
    holes.addEllipse(QPointF(0, y), bite, bite);
    holes.addEllipse(QPointF(W, y), bite, bite);
  }
  // The window is shortened by 0.06 * H at the bottom, which widens the lower margin for the value
  // and caption text.
  const QRectF win(m, m, W - 2 * m, H - 2 * m - H * 0.06);
  const QPainterPath window = rectPath(win);
  cut(img, holes);
  cut(img, window);
  innerShadow(img, window, 4, 0.3, QPointF(0, 2));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(150, 40, 50), 4));
  p.setBrush(Qt::NoBrush);
  p.drawRect(win.adjusted(-14, -14, 14, 14));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 40, 50));
  // Both text baselines sit below the window's bottom, in the widened lower margin.
  p.drawPath(textPath(QStringLiteral("25"), 96).translated(win.right() - 130, win.bottom() + 112));
  p.drawPath(textPath(QStringLiteral("PARVELLO POST"), 34, false)
                 .translated(win.left(), win.bottom() + 90));
  // A postmark over the top-right corner.
  const QPointF pm(W - m * 1.2, m * 1.5);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(30, 30, 50, 120), 5));
  p.drawEllipse(pm, 95, 95);
  p.drawEllipse(pm, 70, 70);
  for (int k = 0; k < 4; ++k) {
    QPainterPath wave;
    // Four wavy lines run 30 pixels apart. Each is twelve 30-pixel arcs, 360 pixels long in total,
    // from 460 to 100 left of the postmark centre, ending just outside the outer circle of radius
    // 95.
    const double y = pm.y() - 45 + k * 30;
    wave.moveTo(pm.x() - 460, y);
    for (int i = 1; i <= 12; ++i)
      wave.quadTo(pm.x() - 460 + i * 30 - 15, y + (i % 2 ? -12 : 12), pm.x() - 460 + i * 30, y);
    p.drawPath(wave);
  }
  return img;
}

std::vector<Output> frameOutputs(int index, const QImage &frame) {
  // A copy is made so painting the thumbnail leaves the shared sampleScene image unchanged.
  QImage thumb = sampleScene().copy();
  {
    QPainter p(&thumb);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The frame is squeezed to exactly kThumbW by kThumbH, ignoring aspect ratio, and drawn at the
    // top-left over the scene. The scene shows through the frame's transparent window.
    p.drawImage(QRect(0, 0, kThumbW, kThumbH),
                frame.scaled(kThumbW, kThumbH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  // The output names use the same 1-based index as the job name.
  return {{QStringLiteral("frame%1").arg(index), frame},
          {QStringLiteral("frameThumbs%1").arg(index), thumb}};
}

} // namespace

void addFrames(JobList &jobs) {
  // The list order sets the numbering. Inserting or removing a design renumbers every later frame
  // and thumbnail name. Neon appears twice, with different colours and line counts.
  const std::vector<std::function<QImage()>> designs = {
      polaroid,
      filmStrip,
      floralCorners,
      [] { return neon(QColor(255, 50, 170), false); },
      [] { return neon(QColor(40, 220, 255), true); },
      goldOrnate,
      woodFrame,
      lace,
      hearts,
      confetti,
      washi,
      tornPaper,
      rainbowFrame,
      ovalMat,
      instantWide,
      popArt,
      retroTv,
      autumnLeaves,
      postageStamp,
  };
  for (std::size_t i = 0; i < designs.size(); ++i) {
    const int index = int(i) + 1;
    // Each job captures its index and its design function by value, so it can run after this loop
    // and this vector are gone.
    jobs.push_back({QStringLiteral("frame%1").arg(index),
                    [index, draw = designs[i]] { return frameOutputs(index, draw()); }});
  }
}

} // namespace parvello::assetgen
