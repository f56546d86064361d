// The sample scene that thumbnails show: a lake at dusk below layered hills.
// It is drawn rather than taken from a photo so that thumbnails depend only on
// this generator.

#include "Jobs.h"
#include "Paint.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace parvello::assetgen {

namespace {

// Builds a closed hill silhouette: 121 samples across the width follow fractal noise around height
// `base`, then the path drops to `h` at both ends, so filling it covers everything below the ridge
// line. Where fbm returns exactly 0.3 the ridge sits at `base`, and higher values lift it, since y
// grows downward. Larger `amp` gives taller hills and larger `freq` gives more of them across the
// width.
QPainterPath ridge(double w, double h, double base, double amp, double freq, std::uint32_t seed) {
  QPainterPath path;
  path.moveTo(0, h);
  for (int i = 0; i <= 120; ++i) {
    const double x = w * i / 120.0;
    const double y = base - amp * (fbm(x / w * freq, 0.3, seed, 4) - 0.3);
    path.lineTo(x, y);
  }
  path.lineTo(w, h);
  path.closeSubpath();
  return path;
}

// Painting happens at twice the thumbnail size and is scaled down with smooth filtering at the
// end, which softens the 1.6-pixel glitter bars and the ridge edges. The paint order is the
// layering: sky, glow, sun, three ridges back to front, lake, glitter, and last a dark foreground
// ridge over the bottom of the lake.
QImage drawScene() {
  const int w = kThumbW * 2, h = kThumbH * 2;
  QImage img = newImage(w, h, Qt::black);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const double horizon = h * 0.62;
  QLinearGradient sky(0, 0, 0, horizon);
  sky.setColorAt(0, QColor(38, 52, 96));
  sky.setColorAt(0.55, QColor(120, 106, 150));
  sky.setColorAt(0.85, QColor(232, 150, 130));
  sky.setColorAt(1, QColor(250, 196, 150));
  p.fillRect(QRectF(0, 0, w, horizon), sky);
  drawGlow(p, QPointF(w * 0.64, horizon - h * 0.05), w * 0.35, QColor(255, 214, 160, 170));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 236, 200));
  p.drawEllipse(QPointF(w * 0.64, horizon - h * 0.05), w * 0.05, w * 0.05);
  const QColor layers[] = {QColor(128, 112, 150), QColor(88, 80, 120), QColor(52, 54, 84)};
  for (int i = 0; i < 3; ++i) {
    p.setBrush(layers[i]);
    // From back (i=0) to front (i=2), the base moves from horizon−0.06h to horizon−0.02h, the
    // amplitude shrinks from 0.16h to 0.10h, and the frequency rises from 2.5 to 4.5. Nearer hills
    // are therefore lower, flatter and busier. Each ridge is closed one pixel below the horizon so
    // that it meets the lake without a gap.
    p.drawPath(ridge(w, horizon + 1, horizon - h * (0.06 - 0.02 * i), h * (0.16 - 0.03 * i),
                     2.5 + i, 40u + std::uint32_t(i)));
  }
  QLinearGradient lake(0, horizon, 0, h);
  lake.setColorAt(0, QColor(214, 150, 140));
  lake.setColorAt(0.3, QColor(96, 90, 130));
  lake.setColorAt(1, QColor(30, 36, 64));
  p.fillRect(QRectF(0, horizon, w, h - horizon), lake);
  // Glitter of the sun on the water.
  Rng rng(7);
  for (int i = 0; i < 60; ++i) {
    // pow(u, 1.5) crowds the bars toward the horizon, and the 0.7 factor keeps them in the upper
    // 70 % of the water. The horizontal spread widens with depth: it is 6 px at the horizon and 56
    // px at 100 px below it, so the glitter forms a widening column under the sun.
    const double y = horizon + (h - horizon) * std::pow(rng.uni(), 1.5) * 0.7;
    const double spread = (y - horizon) * 0.5 + 6;
    p.setBrush(QColor(255, 220, 180, int(rng.uni(60, 160))));
    p.drawRect(QRectF(w * 0.64 + rng.gauss() * spread * 0.5, y, rng.uni(4, 14), 1.6));
  }
  p.setBrush(QColor(24, 28, 44));
  p.drawPath(ridge(w, h, h * 0.96, h * 0.12, 3.0, 77));
  p.end();
  return img.scaled(kThumbW, kThumbH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// C++ runs the initialisation of a function-local static only once, even when several job threads
// call this first at the same time, so every caller gets the same image.
const QImage &sampleScene() {
  static const QImage scene = drawScene();
  return scene;
}

} // namespace parvello::assetgen
