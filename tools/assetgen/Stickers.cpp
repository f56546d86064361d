// Procedural stickers: graffiti words, decorative border strips and geometric
// shapes, on transparent, with a white die-cut rim like printed vinyl stickers.

#include "Jobs.h"
#include "Paint.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <cmath>

namespace parvello::assetgen {

namespace {

// Fills `shape` grown outward by `by` (the fill plus a round-joined stroke).
// Raster growing is used instead of path booleans, which are very slow on text.
void fillGrown(QPainter &p, const QPainterPath &shape, double by, const QBrush &brush) {
  // A stroke of width 2·by centred on the outline reaches `by` pixels outward, and the round caps
  // and joins keep the grown edge rounded at corners. When by ≤ 0 only the plain fill is drawn.
  // The pen and brush stay set on `p` afterwards.
  p.setPen(by > 0 ? QPen(brush, 2 * by, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                  : QPen(Qt::NoPen));
  p.setBrush(brush);
  p.drawPath(shape);
}

// White vinyl rim around shapes (each drawn at the given offsets), with its shadow.
void dieCut(QImage &img, const QPainterPath &shape, double rim,
            const std::vector<QPointF> &offsets = {QPointF(0, 0)}) {
  // The shadow goes on its own layer of the same size, so that the blur touches nothing else. Each
  // copy is grown by `rim` and shifted down by 0.35·rim; for rim 16 that is 5.6 px down with a
  // blur of 9.6.
  QImage shadow = newImage(img.width(), img.height());
  {
    QPainter s(&shadow);
    s.setRenderHint(QPainter::Antialiasing);
    for (const QPointF &o : offsets)
      fillGrown(s, shape.translated(o + QPointF(0, rim * 0.35)), rim, QColor(0, 0, 0, 90));
  }
  // The blur waits until painter `s` has been destroyed by the closing brace, because the image
  // cannot be changed while a painter is active on it.
  blur(shadow, rim * 0.6);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The shadow is composited first and the white grown shapes go over it. The rim hides the inner
  // part of the shadow, so only its blurred fringe shows. Callers then paint the sticker body
  // inside the rim.
  p.drawImage(0, 0, shadow);
  for (const QPointF &o : offsets)
    fillGrown(p, shape.translated(o), rim, QColor(255, 255, 255));
}

// Soft shadow of a shape, drawn first so that the sticker sits on it.
void shadowUnder(QImage &img, const QPainterPath &shape, double radius, double strength,
                 QPointF offset) {
  // The shadow alpha is 255·strength, for example 51 for 0.2. Unlike in dieCut, the shape is not
  // grown, so the shadow is only as large as the shape.
  QImage shadow = newImage(img.width(), img.height());
  {
    QPainter s(&shadow);
    s.setRenderHint(QPainter::Antialiasing);
    s.fillPath(shape.translated(offset), QColor(0, 0, 0, int(255 * strength)));
  }
  blur(shadow, radius);
  QPainter p(&img);
  p.drawImage(0, 0, shadow);
}

// ---- Graffiti ----------------------------------------------------------------

struct Word {
  // The text goes through QString::fromLatin1, so only Latin-1 characters come out as intended.
  const char *text;
  QColor top, bottom;
  bool drips;
};

// Letters are laid out one by one into a single path and then fitted to the canvas. Optional drips
// join that path, and the die-cut rim and shadow are drawn around every extrusion step. The dark
// extrusion and outline come next, then the gradient face, and last a clipped highlight layer and
// three sparkles. Every random choice comes from `rng` in a fixed order, so one seed always gives
// the same sticker.
QImage graffiti(const Word &word, std::uint32_t seed) {
  const int w = 720, h = 480;
  const double thick = 8, outline = 6, rim = 16; // growth of letters, dark outline, white rim
  QImage img = newImage(w, h);
  Rng rng(seed);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(230);
  font.setBold(true);
  // Each letter bounces a little: its own tilt, size and baseline.
  QPainterPath letters;
  letters.setFillRule(Qt::WindingFill);
  double x = 0;
  const QString text = QString::fromLatin1(word.text);
  for (const QChar ch : text) {
    QPainterPath glyph;
    // Each glyph is built at the origin. Its bounding-box centre is then the pivot for the
    // per-letter tilt and scale.
    glyph.addText(0, 0, font, QString(ch));
    const QRectF b = glyph.boundingRect();
    QTransform t;
    // QTransform applies its calls to points in reverse order. The glyph is first centred on the
    // origin, then scaled by 0.9–1.12 and rotated by ±9°, and finally moved to x plus half its
    // width, with a vertical jitter of ±18 px.
    t.translate(x + b.width() / 2, rng.uni(-18, 18));
    t.rotate(rng.uni(-9, 9));
    const double s = rng.uni(0.9, 1.12);
    t.scale(s, s);
    t.translate(-b.center().x(), -b.center().y());
    letters.addPath(t.map(glyph));
    // Advancing by only 86 % of each glyph's width makes neighbouring letters overlap.
    x += b.width() * 0.86;
  }
  // Fit to about 80 % of the width, tilted up and slanted.
  const QRectF lb = letters.boundingRect();
  // The tighter of the two limits wins. For letters 900×200, min(561.6/900, 268.8/200) = 0.624, so
  // the width decides.
  const double scale = std::min(w * 0.78 / lb.width(), h * 0.56 / lb.height());
  QTransform fit;
  fit.translate(w / 2.0, h / 2.0);
  // This again applies in reverse order: the word is centred on the origin, scaled, sheared,
  // rotated 8° up, and then moved to the canvas centre.
  fit.rotate(-8);
  fit.shear(-0.12, 0);
  fit.scale(scale, scale);
  fit.translate(-lb.center().x(), -lb.center().y());
  QPainterPath body = fit.map(letters);
  // Winding fill makes overlapping letters and drips merge into one area instead of cancelling
  // each other out where they overlap.
  body.setFillRule(Qt::WindingFill);

  // Renders `path`, grown by `by`, as white on a transparent image. The result is used to find
  // letter pixels and to clip the highlight layer.
  auto maskOf = [&](const QPainterPath &path, double by) {
    QImage m = newImage(w, h);
    QPainter p(&m);
    p.setRenderHint(QPainter::Antialiasing);
    fillGrown(p, path, by, Qt::white);
    return m;
  };
  if (word.drips) { // paint running down from the bottom of a few letters
    const QImage mask = maskOf(body, thick);
    const QRectF b = body.boundingRect();
    for (int i = 0; i < 4; ++i) {
      // The four drip columns lie at 12 %, 37 %, 63 % and 88 % of the body width, each jittered by
      // up to ±5 %.
      const int dx = int(b.left() + b.width() * (0.12 + 0.76 * i / 3.0 + rng.uni(-0.05, 0.05)));
      int bottom = -1;
      // The scan keeps the last row whose alpha exceeds 200, which is the lowest letter pixel in
      // that column. Columns that hit no letter are skipped.
      for (int y = 0; y < h; ++y)
        if (qAlpha(mask.pixel(std::clamp(dx, 0, w - 1), y)) > 200)
          bottom = y;
      if (bottom < 0)
        continue;
      const double len = rng.uni(30, 70), dw = rng.uni(10, 16);
      // Each drip starts thick+12 px above that edge, so it joins the letter, and it ends in a
      // round blob of radius 0.7·dw. Because the drips are added to `body`, they get the same
      // outline, rim and gradient as the letters.
      body.addRoundedRect(QRectF(dx - dw / 2, bottom - thick - 12, dw, len), dw / 2, dw / 2);
      body.addEllipse(QPointF(dx, bottom - thick - 12 + len - dw * 0.3), dw * 0.7, dw * 0.7);
    }
  }
  const QPointF depth(9, 11);
  // Seven offsets run from (0,0) to (9,11) in sixths, for example (1.5, 1.83) at the first step.
  // Stamping at each of them smears a shape along the extrusion depth.
  std::vector<QPointF> steps;
  for (int i = 0; i <= 6; ++i)
    steps.push_back(depth * (i / 6.0));
  // The rim reaches 8+6+16 = 30 px past the glyph edge, which is 16 px past the dark outline, and
  // it covers every extrusion step.
  dieCut(img, body, thick + outline + rim, steps);

  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(24, 20, 30);
  // The ink is grown by 14 px at every step, back to front. This gives a solid dark extrusion, and
  // the part at offset 0 becomes the outline around the face.
  for (const QPointF &o : steps) // 3-D extrusion, which is also the outline
    fillGrown(p, body.translated(o), thick + outline, ink);
  QLinearGradient fill(0, body.boundingRect().top(), 0, body.boundingRect().bottom());
  fill.setColorAt(0, word.top);
  fill.setColorAt(1, word.bottom);
  // The face is grown by only 8 px at offset 0, so a 6 px band of ink stays visible around it.
  fillGrown(p, body, thick, fill);
  // Spray speckles and a glossy edge light, kept inside the letters.
  QImage detail = newImage(w, h);
  {
    QPainter d(&detail);
    d.setRenderHint(QPainter::Antialiasing);
    d.setPen(Qt::NoPen);
    for (int i = 0; i < 500; ++i) {
      d.setBrush(QColor(255, 255, 255, int(rng.uni(40, 140))));
      const double r = rng.uni(0.8, 2.6);
      d.drawEllipse(QPointF(rng.uni(0, w), rng.uni(0, h)), r, r);
    }
    // The highlight is the body shifted up and left. DestinationOut then erases every pixel of
    // this layer, speckles included, under the body shifted by (2,3). DestinationIn keeps only
    // what lies inside the unshifted letter mask, so what remains is a thin band along the upper
    // and left edges of the letters.
    fillGrown(d, body.translated(-5, -7), thick, QColor(255, 255, 255, 150));
    d.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    fillGrown(d, body.translated(2, 3), thick, Qt::black);
    d.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    d.drawImage(0, 0, maskOf(body, thick));
  }
  p.drawImage(0, 0, detail);
  // Sparkles around the word.
  for (int i = 0; i < 3; ++i) {
    // The three positions are fixed: top-left, lower-right (drawn smaller, 22 instead of 30) and
    // top-right.
    const QPointF c = i == 0   ? QPointF(w * 0.09, h * 0.2)
                      : i == 1 ? QPointF(w * 0.92, h * 0.74)
                               : QPointF(w * 0.88, h * 0.14);
    const QPainterPath star = glintPath(c, i == 1 ? 22 : 30, 0.18);
    // Three stacked fills grown by 9, 5 and 0 px leave a 4 px ink ring, then a 5 px white ring,
    // around a core in the word's top colour.
    fillGrown(p, star, 9, ink);
    fillGrown(p, star, 5, Qt::white);
    fillGrown(p, star, 0, word.top);
  }
  return img;
}

// ---- Borders -----------------------------------------------------------------

constexpr int kStripW = 1200, kStripH = 300;

// A rectangle whose left and right ends each have a V cut reaching `notch` pixels inward at
// mid-height.
QPainterPath notchedRibbon(QRectF r, double notch) {
  QPainterPath p;
  p.moveTo(r.topLeft());
  p.lineTo(r.topRight());
  p.lineTo(r.right() - notch, r.center().y());
  p.lineTo(r.bottomRight());
  p.lineTo(r.bottomLeft());
  p.lineTo(r.left() + notch, r.center().y());
  p.closeSubpath();
  return p;
}

QImage washiStrip() {
  QImage img = newImage(kStripW, kStripH);
  const QRectF r(40, 90, kStripW - 80, 120);
  QPainterPath tape;
  tape.moveTo(r.topLeft());
  tape.lineTo(r.topRight());
  for (int i = 1; i <= 8; ++i)
    tape.lineTo(r.right() - (i % 2 ? 12 : 0), r.top() + r.height() * i / 8);
  tape.lineTo(r.bottomLeft());
  for (int i = 7; i >= 0; --i)
    tape.lineTo(r.left() + (i % 2 ? 12 : 0), r.top() + r.height() * i / 8);
  tape.closeSubpath();
  // The shadow is painted first so that the tape sits on it. There is no die-cut here, and the
  // fill alpha of 215 lets the shadow show through slightly.
  shadowUnder(img, tape, 5, 0.2, QPointF(0, 4));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(tape, QColor(246, 150, 170, 215));
  p.setClipPath(tape);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 150));
  // Each stripe is a 20 px-wide parallelogram that leans 200 px over the 300 px height. Starting
  // at −200 lets the leaning stripes still cover the left end, and the clip keeps them inside the
  // tape.
  for (double x = -200; x < kStripW; x += 44)
    p.drawPolygon(QPolygonF(
        {QPointF(x, 300), QPointF(x + 20, 300), QPointF(x + 220, 0), QPointF(x + 200, 0)}));
  p.setBrush(QColor(255, 215, 90, 220));
  // The hearts are spaced 132 px apart along the tape's centre line, stopping 40 px before the
  // right end.
  for (double x = r.left() + 60; x < r.right() - 40; x += 132)
    p.drawPath(heartPath(QPointF(x, r.center().y()), 40));
  return img;
}

QImage polkaRibbon() {
  QImage img = newImage(kStripW, kStripH);
  const QPainterPath ribbon = notchedRibbon(QRectF(30, 85, kStripW - 60, 130), 46);
  dieCut(img, ribbon, 10);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 85, 0, 215);
  g.setColorAt(0, QColor(120, 214, 196));
  g.setColorAt(0.5, QColor(92, 196, 178));
  g.setColorAt(1, QColor(70, 170, 156));
  p.fillPath(ribbon, g);
  p.setClipPath(ribbon);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 235));
  // The rows sit at y = 100, 140 and 180. int(y/40) gives 2, 3 and 4, so only the middle row is
  // shifted 20 px, which staggers the dots.
  for (double y = 100; y < 220; y += 40)
    for (double x = 40 + (int(y / 40) % 2) * 20; x < kStripW; x += 40)
      p.drawEllipse(QPointF(x, y), 9, 9);
  p.setBrush(QColor(255, 255, 255, 60));
  // A translucent band across the top of the ribbon gives it a sheen. The clip still in force
  // keeps the band inside the ribbon.
  p.drawRect(QRectF(0, 92, kStripW, 18));
  return img;
}

QImage laceStrip() {
  // The lace is built on its own layer, so the punched holes go right through to transparency
  // before the lace is composed onto the result.
  QImage lace = newImage(kStripW, kStripH);
  {
    QPainter p(&lace);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 252, 248));
    p.drawRect(QRectF(20, 100, kStripW - 40, 60));
    for (double x = 20 + 30; x < kStripW - 20; x += 60)
      p.drawEllipse(QPointF(x, 165), 30, 46);
    // Punched eyelets.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    // Clear mode erases to full transparency whatever the brush colour. A brush is still needed so
    // that the ellipses are filled.
    p.setBrush(Qt::black);
    for (double x = 20 + 30; x < kStripW - 20; x += 60) {
      p.drawEllipse(QPointF(x, 175), 14, 20);
      p.drawEllipse(QPointF(x + 30, 122), 7, 7);
      for (int k = 0; k < 5; ++k) {
        // Five small holes fan across the lower half of each scallop: the angle runs from 0.15π to
        // 0.85π, and because y grows downward, positive sines place them below the eyelet centre.
        const double a = M_PI * (0.15 + 0.7 * k / 4.0);
        p.drawEllipse(QPointF(x + 22 * std::cos(a), 175 + 34 * std::sin(a)), 3.5, 3.5);
      }
    }
    // Blending returns to normal here. Without this, the dashed line and the ribbon below would
    // also erase instead of paint.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(QColor(220, 205, 196), 3, Qt::DashLine));
    p.drawLine(QPointF(30, 110), QPointF(kStripW - 30, 110));
    // A satin ribbon threaded through.
    p.setPen(Qt::NoPen);
    QLinearGradient g(0, 130, 0, 150);
    g.setColorAt(0, QColor(250, 150, 180));
    g.setColorAt(1, QColor(220, 100, 140));
    p.setBrush(g);
    for (double x = 20; x < kStripW - 20; x += 60)
      p.drawRoundedRect(QRectF(x + 8, 131, 32, 18), 6, 6);
  }
  QImage img = newImage(kStripW, kStripH);
  composeWithShadow(img, lace, 4, 0.35, QPointF(0, 4));
  return img;
}

QImage fairyLights() {
  const int w = kStripW, h = kStripH;
  // The light layer starts opaque black so that Plus blending can pile the glows on top of each
  // other before the blur and lightToAlpha run. The wire layer stays separate and is drawn over
  // the light at the end.
  QImage light = newImage(w, h, Qt::black);
  QImage wire = newImage(w, h);
  Rng rng(44);
  QPainterPath cable;
  // The cable is two quadratic sags that meet at the centre, each dipping toward y = 210.
  cable.moveTo(10, 70);
  cable.quadTo(w * 0.25, 210, w * 0.5, 90);
  cable.quadTo(w * 0.75, 210, w - 10, 70);
  {
    QPainter p(&wire);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(50, 70, 50), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cable);
  }
  const QColor bulbs[] = {QColor(255, 200, 90), QColor(255, 120, 150), QColor(120, 220, 255),
                          QColor(160, 255, 140), QColor(255, 170, 70)};
  {
    QPainter lp(&light);
    lp.setRenderHint(QPainter::Antialiasing);
    lp.setCompositionMode(QPainter::CompositionMode_Plus);
    QPainter wp(&wire);
    wp.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 16; ++i) {
      // Offsets of (i+0.5)/16 place the 16 sockets at the centres of equal shares of the cable,
      // from 1/32 to 31/32 of its length.
      const double t = (i + 0.5) / 16;
      const QPointF at = cable.pointAtPercent(t);
      const QColor c = bulbs[i % 5];
      // Each bulb hangs 26 px below its socket, with up to ±4 px of sideways sway.
      const QPointF bulb = at + QPointF(rng.uni(-4, 4), 26);
      wp.setPen(Qt::NoPen);
      wp.setBrush(QColor(60, 70, 60));
      wp.drawRoundedRect(QRectF(at.x() - 7, at.y() - 2, 14, 16), 3, 3);
      // Moving the gradient centre up and to the left puts the near-white highlight on the
      // upper-left of each bulb.
      QRadialGradient g(bulb - QPointF(4, 6), 20);
      g.setColorAt(0, QColor(255, 255, 245));
      g.setColorAt(0.4, c);
      g.setColorAt(1, c.darker(130));
      wp.setBrush(g);
      wp.drawEllipse(bulb, 13, 19);
      QColor halo = c;
      halo.setAlpha(200);
      drawGlow(lp, bulb, 70, halo, 0.1);
    }
  }
  blur(light, 6);
  lightToAlpha(light);
  QImage img = newImage(w, h);
  QPainter p(&img);
  // The blurred light goes underneath, so the wire, sockets and bulbs stay sharp on top of their
  // glows.
  p.drawImage(0, 0, light);
  p.drawImage(0, 0, wire);
  return img;
}

QImage banner() {
  QImage img = newImage(kStripW, kStripH);
  const QRectF front(150, 70, kStripW - 300, 130);
  QPainterPath tailL;
  tailL.moveTo(40, 110);
  tailL.lineTo(230, 110);
  tailL.lineTo(230, 230);
  tailL.lineTo(40, 230);
  tailL.lineTo(90, 170);
  tailL.closeSubpath();
  QTransform mirror;
  mirror.translate(kStripW, 0);
  mirror.scale(-1, 1);
  // The mirror maps x to kStripW − x, so the right tail is an exact reflection of the left one.
  const QPainterPath tailR = mirror.map(tailL);
  QPainterPath frontPath;
  frontPath.moveTo(front.topLeft());
  // Both the top and bottom edges bow upward by 30 px at the centre, which makes the front of the
  // banner arch.
  frontPath.quadTo(QPointF(front.center().x(), front.top() - 30), front.topRight());
  frontPath.lineTo(front.bottomRight());
  frontPath.quadTo(QPointF(front.center().x(), front.bottom() - 30), front.bottomLeft());
  frontPath.closeSubpath();
  QPainterPath all;
  all.setFillRule(Qt::WindingFill);
  all.addPath(frontPath);
  all.addPath(tailL);
  all.addPath(tailR);
  // A single die-cut around the winding union of the front and both tails gives one continuous
  // white rim.
  dieCut(img, all, 10);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The tails are painted before the front, so the front covers their inner ends.
  p.fillPath(tailL, QColor(176, 30, 56));
  p.fillPath(tailR, QColor(176, 30, 56));
  // Folds where the tails tuck behind.
  QPolygonF foldL({QPointF(150, 200), QPointF(230, 230), QPointF(230, 200)});
  // These dark triangles shade the spot where each tail passes behind the front; the right one
  // uses mirrored x values.
  QPolygonF foldR(
      {QPointF(kStripW - 150, 200), QPointF(kStripW - 230, 230), QPointF(kStripW - 230, 200)});
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(110, 14, 30));
  p.drawPolygon(foldL);
  p.drawPolygon(foldR);
  QLinearGradient g(0, front.top() - 30, 0, front.bottom());
  g.setColorAt(0, QColor(250, 80, 96));
  g.setColorAt(1, QColor(212, 40, 64));
  p.fillPath(frontPath, g);
  p.setPen(QPen(QColor(255, 230, 200, 200), 3, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  QPainterPath stitchTop, stitchBottom;
  stitchTop.moveTo(front.left() + 10, front.top() + 14);
  stitchTop.quadTo(QPointF(front.center().x(), front.top() - 16),
                   QPointF(front.right() - 10, front.top() + 14));
  stitchBottom.moveTo(front.left() + 10, front.bottom() - 14);
  stitchBottom.quadTo(QPointF(front.center().x(), front.bottom() - 44),
                      QPointF(front.right() - 10, front.bottom() - 14));
  p.drawPath(stitchTop);
  p.drawPath(stitchBottom);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 236, 170));
  for (int i = 0; i < 5; ++i) {
    const double x = front.left() + front.width() * (i + 0.5) / 5;
    // The stars follow the arch along a parabola. At i=0, x = 240, which is 360 px left of the
    // centre, so the star sits 0.00004·360² ≈ 5.2 px lower than the middle one.
    const double y = front.center().y() - 22 + 0.00004 * std::pow(x - front.center().x(), 2);
    p.drawPath(starPath(QPointF(x, y), i == 2 ? 42 : 30, i == 2 ? 18 : 13, 5));
  }
  return img;
}

QImage stitchedRibbon() {
  QImage img = newImage(kStripW, kStripH);
  const QRectF r(30, 95, kStripW - 60, 110);
  QPainterPath ribbon;
  ribbon.addRoundedRect(r, 14, 14);
  dieCut(img, ribbon, 10);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, r.top(), 0, r.bottom());
  g.setColorAt(0, QColor(70, 110, 170));
  g.setColorAt(1, QColor(44, 76, 130));
  p.fillPath(ribbon, g);
  // Denim twill.
  p.setClipPath(ribbon);
  p.setPen(QPen(QColor(255, 255, 255, 22), 2));
  // The twill lines are 7 px apart and lean 110 px across the ribbon height. Starting at −200
  // keeps the left end covered.
  for (double x = -200; x < kStripW; x += 7)
    p.drawLine(QPointF(x, r.bottom()), QPointF(x + 110, r.top()));
  p.setClipping(false);
  p.setPen(QPen(QColor(250, 196, 90), 4, Qt::CustomDashLine, Qt::RoundCap));
  QPen stitch = p.pen();
  // Qt measures dash patterns in pen widths. At width 4 this gives 12 px dashes with 10 px gaps.
  stitch.setDashPattern({3.0, 2.5});
  p.setPen(stitch);
  p.drawLine(QPointF(r.left() + 14, r.top() + 14), QPointF(r.right() - 14, r.top() + 14));
  p.drawLine(QPointF(r.left() + 14, r.bottom() - 14), QPointF(r.right() - 14, r.bottom() - 14));
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 7; ++i) {
    const QPointF c(r.left() + r.width() * (i + 0.5) / 7, r.center().y());
    p.setBrush(i % 2 ? QColor(255, 120, 150) : QColor(255, 230, 240));
    // The hearts alternate in colour and tilt, using +0.2 and −0.2 for the third argument.
    p.drawPath(heartPath(c, 44, (i % 2 ? 0.2 : -0.2)));
  }
  return img;
}

// ---- Geometric -----------------------------------------------------------------

constexpr int kGeo = 600;

QImage geoTriangle() {
  QImage img = newImage(kGeo, kGeo);
  const QPainterPath tri = polygonPath(QPointF(300, 330), 230, 3, 0.0);
  dieCut(img, tri, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(100, 120, 500, 520);
  g.setColorAt(0, QColor(255, 92, 140));
  g.setColorAt(0.5, QColor(255, 160, 90));
  g.setColorAt(1, QColor(255, 214, 80));
  p.fillPath(tri, g);
  p.setClipPath(tri);
  p.setPen(QPen(QColor(255, 255, 255, 110), 10));
  // Six parallel stripes, 60 px apart, each rise 120 px across the 600 px width; the clip trims
  // them to the triangle.
  for (int i = 0; i < 6; ++i)
    p.drawLine(QPointF(0, 260 + i * 60), QPointF(600, 140 + i * 60));
  p.setClipping(false);
  // Clipping is off, so the inner triangle is drawn over the stripes.
  p.fillPath(polygonPath(QPointF(300, 360), 70, 3, 0.0), QColor(255, 255, 255, 230));
  return img;
}

QImage geoCircles() {
  QImage img = newImage(kGeo, kGeo);
  QPainterPath disc;
  disc.addEllipse(QPointF(300, 300), 240, 240);
  dieCut(img, disc, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor rings[] = {QColor(46, 70, 160),  QColor(60, 170, 220),  QColor(255, 210, 80),
                          QColor(255, 110, 90), QColor(255, 255, 255), QColor(46, 70, 160)};
  // The discs are drawn largest first, with radii from 240 down to 40, so each smaller one covers
  // the middle of the last and leaves rings 40 px wide.
  for (int i = 0; i < 6; ++i) {
    p.setPen(Qt::NoPen);
    p.setBrush(rings[i]);
    p.drawEllipse(QPointF(300, 300), 240 - i * 40, 240 - i * 40);
  }
  return img;
}

QImage geoSquiggle() {
  QImage img = newImage(kGeo, kGeo);
  QPainterPath wave;
  wave.moveTo(80, 320);
  for (int i = 0; i < 4; ++i)
    wave.cubicTo(120 + i * 110, 170, 150 + i * 110, 470, 190 + i * 110, 320);
  QPainterPathStroker st;
  st.setWidth(64);
  st.setCapStyle(Qt::RoundCap);
  st.setJoinStyle(Qt::RoundJoin);
  // Stroking turns the centre line into a 64 px-wide fillable band, which can then be die-cut and
  // filled like any other shape.
  const QPainterPath band = st.createStroke(wave);
  QPainterPath dots;
  dots.addEllipse(QPointF(140, 150), 34, 34);
  dots.addEllipse(QPointF(470, 470), 26, 26);
  QPainterPath tri = polygonPath(QPointF(470, 150), 42, 3, 0.4);
  QPainterPath all;
  all.setFillRule(Qt::WindingFill);
  all.addPath(band);
  all.addPath(dots);
  all.addPath(tri);
  dieCut(img, all, 14);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(band, QColor(30, 30, 36));
  p.setClipPath(band);
  p.setPen(QPen(QColor(255, 220, 60), 14, Qt::SolidLine, Qt::RoundCap));
  // The yellow line is shifted 8 px up and clipped to the band, so it reads as a highlight stripe
  // inside the black band.
  p.drawPath(wave.translated(0, -8));
  p.setClipping(false);
  p.fillPath(dots, QColor(255, 96, 140));
  p.fillPath(tri, QColor(60, 200, 210));
  return img;
}

QImage geoHalftone() {
  QImage img = newImage(kGeo, kGeo);
  QPainterPath disc;
  disc.addEllipse(QPointF(300, 300), 235, 235);
  dieCut(img, disc, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient g(QPointF(230, 220), 320);
  g.setColorAt(0, QColor(255, 236, 120));
  g.setColorAt(1, QColor(255, 176, 40));
  p.fillPath(disc, g);
  p.setClipPath(disc);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 60, 100));
  // Dots grow toward the lower right, like a shaded comic sphere.
  for (double y = 60; y < 560; y += 22)
    for (double x = 60 + (int(y / 22) % 2) * 11; x < 560; x += 22) {
      // For example, at (300,300), t = 360/700 and r ≈ 5.7. Near (120,120), t is 0, so r ≤ 0.8 and
      // no dot is drawn. At most r reaches 11, which is half the spacing, so the largest dots
      // touch.
      const double t = std::clamp(((x - 120) + (y - 120)) / 700.0, 0.0, 1.0);
      const double r = 11 * t;
      if (r > 0.8)
        p.drawEllipse(QPointF(x, y), r, r);
    }
  return img;
}

QImage geoCube() {
  QImage img = newImage(kGeo, kGeo);
  const QPointF c(300, 310);
  const double s = 210;
  // 0.87 is approximately √3/2, which puts the six hexagon corners of an isometric cube around `c`
  // with edges of length s.
  const QPointF top(c.x(), c.y() - s), upR(c.x() + s * 0.87, c.y() - s / 2),
      upL(c.x() - s * 0.87, c.y() - s / 2), dnR(c.x() + s * 0.87, c.y() + s / 2),
      dnL(c.x() - s * 0.87, c.y() + s / 2), bottom(c.x(), c.y() + s);
  QPainterPath faceTop, faceL, faceR;
  // All three faces meet at `c`, the corner of the cube nearest the viewer.
  faceTop.addPolygon(QPolygonF({top, upR, c, upL}));
  faceTop.closeSubpath();
  faceL.addPolygon(QPolygonF({upL, c, bottom, dnL}));
  faceL.closeSubpath();
  faceR.addPolygon(QPolygonF({c, upR, dnR, bottom}));
  faceR.closeSubpath();
  QPainterPath all;
  all.setFillRule(Qt::WindingFill);
  all.addPath(faceTop);
  all.addPath(faceL);
  all.addPath(faceR);
  dieCut(img, all, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(faceTop, QColor(150, 232, 255));
  p.fillPath(faceL, QColor(70, 150, 240));
  p.fillPath(faceR, QColor(120, 90, 230));
  p.setPen(QPen(QColor(255, 255, 255, 200), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawLine(c, top + (c - top) * 0.0 + QPointF(0, 0));
  p.drawLine(c, upR);
  p.drawLine(c, upL);
  p.drawLine(c, bottom);
  // A small grid on the top face.
  p.setPen(QPen(QColor(255, 255, 255, 90), 3));
  for (int i = 1; i < 4; ++i) {
    const double t = i / 4.0;
    // Each pass joins matching points on opposite edges of the top face at quarter steps, which
    // draws a 4×4 grid parallel to its edges.
    p.drawLine(upL + (top - upL) * t, c + (upR - c) * t);
    p.drawLine(top + (upR - top) * t, upL + (c - upL) * t);
  }
  return img;
}

QImage geoStarburst() {
  QImage img = newImage(kGeo, kGeo);
  const QPainterPath star = starPath(QPointF(300, 300), 250, 150, 8, M_PI / 8);
  dieCut(img, star, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient g(QPointF(300, 300), 260);
  g.setColorAt(0, QColor(255, 246, 150));
  g.setColorAt(0.6, QColor(255, 196, 50));
  g.setColorAt(1, QColor(255, 130, 40));
  p.fillPath(star, g);
  p.setClipPath(star);
  // There are 16 wedges of π/8 each. The odd ones have alpha 0 and paint nothing, so eight light
  // rays alternate with the gradient. The 400 px reach goes past the star and is clipped to it.
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, i % 2 ? 0 : 60));
    p.drawPolygon(QPolygonF(
        {QPointF(300, 300), QPointF(300 + 400 * std::cos(a), 300 + 400 * std::sin(a)),
         QPointF(300 + 400 * std::cos(a + M_PI / 8), 300 + 400 * std::sin(a + M_PI / 8))}));
  }
  p.setClipping(false);
  p.setPen(QPen(QColor(255, 255, 255), 10));
  p.setBrush(QColor(255, 90, 120));
  // The centre badge is drawn with a 10 px white pen, which gives the disc a white ring.
  p.drawEllipse(QPointF(300, 300), 92, 92);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255));
  p.drawPath(starPath(QPointF(300, 302), 58, 24, 5));
  return img;
}

void addOne(JobList &jobs, const QString &name, std::function<QImage()> draw) {
  // `name` and `draw` are captured by value, so the job still works after this function returns.
  // It yields exactly one output, which has the job's name.
  jobs.push_back({name, [name, draw = std::move(draw)] {
                    return std::vector<Output>{{name, draw()}};
                  }});
}

} // namespace

void addStickers(JobList &jobs) {
  const Word words[] = {
      {"WOW", QColor(255, 236, 60), QColor(255, 70, 150), true},
      {"OMG", QColor(90, 230, 255), QColor(150, 80, 255), false},
      {"LOL", QColor(190, 255, 80), QColor(20, 190, 150), true},
      {"YAY", QColor(255, 190, 60), QColor(240, 50, 60), false},
      {"COOL", QColor(120, 240, 255), QColor(40, 110, 240), true},
      {"XOXO", QColor(255, 170, 220), QColor(220, 40, 140), false},
  };
  // These jobs produce a1–a6. Seeds 500+i fix each word's random layout, so reruns match, and each
  // lambda keeps its own copy of the Word.
  for (int i = 0; i < 6; ++i)
    addOne(jobs, QStringLiteral("a%1").arg(i + 1),
           [w = words[i], i] { return graffiti(w, 500u + std::uint32_t(i)); });
  const std::function<QImage()> borders[] = {washiStrip,  polkaRibbon, laceStrip,
                                             fairyLights, banner,      stitchedRibbon};
  for (int i = 0; i < 6; ++i)
    addOne(jobs, QStringLiteral("b%1").arg(i + 1), borders[i]);
  const std::function<QImage()> shapes[] = {geoTriangle, geoCircles, geoSquiggle,
                                            geoHalftone, geoCube,    geoStarburst};
  for (int i = 0; i < 6; ++i)
    addOne(jobs, QStringLiteral("g%1").arg(i + 1), shapes[i]);
}

} // namespace parvello::assetgen
