// Small control pictures: the slider thumb (normal and highlighted), the
// "no decoration" tile and the round handles of a sticker.

#include "Jobs.h"
#include "Paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace parvello::assetgen {

namespace {

// Accent colour shared by the highlighted thumb's ring and centre dot and by the close handle's
// fill.
const QColor kAccent(242, 32, 108);

// A soft drop shadow under a disc.
void discShadow(QPainter &p, QPointF c, double r, double strength) {
  // The shadow is drawn on a separate image the size of the painter's device, then blurred and
  // composited at the origin, so callers must call this before painting the disc it sits under.
  QImage shadow = newImage(p.device()->width(), p.device()->height());
  {
    // The inner painter lives in its own scope so it has finished with the image before blur and
    // drawImage use it.
    QPainter s(&shadow);
    s.setRenderHint(QPainter::Antialiasing);
    s.setPen(Qt::NoPen);
    // Shadow opacity scales with strength, e.g. 0.45 gives int(114.75) = 114 alpha.
    s.setBrush(QColor(0, 0, 0, int(255 * strength)));
    // The disc is nudged down by a tenth of the radius, e.g. 3.3 px for r = 33, so the shadow
    // shows mostly below the body.
    s.drawEllipse(c + QPointF(0, r * 0.1), r, r);
  }
  // Blur radius is 12 % of the disc radius: about 3.96 px for the 33 px thumb.
  blur(shadow, r * 0.12);
  p.drawImage(0, 0, shadow);
}

// The 84 px canvas around a 33 px radius disc leaves a 9 px margin on each side for the blurred
// shadow.
QImage sliderThumb(bool highlighted) {
  const int size = 84; // 28 points at 3x
  const QPointF c(size / 2.0, size / 2.0);
  const double r = 33; // 22-point disc
  QImage img = newImage(size, size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  discShadow(p, c, r, highlighted ? 0.45 : 0.35);
  QLinearGradient body(0, c.y() - r, 0, c.y() + r);
  body.setColorAt(0, QColor(255, 255, 255));
  body.setColorAt(1, QColor(236, 236, 240));
  p.setBrush(body);
  // A pen's stroke is centred on the path, so the ellipse radius below is pulled in by half the
  // pen width (3 for the 6 px accent ring, 0.75 for the 1.5 px rim) to keep the outer edge exactly
  // at r.
  p.setPen(highlighted ? QPen(kAccent, 6) : QPen(QColor(0, 0, 0, 40), 1.5));
  p.drawEllipse(c, highlighted ? r - 3 : r - 0.75, highlighted ? r - 3 : r - 0.75);
  if (highlighted) {
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    // Centre dot radius is 30 % of r, about 9.9 px.
    p.drawEllipse(c, r * 0.3, r * 0.3);
  }
  return img;
}

// A dark gradient tile with a white ring crossed by a slash, sized to the thumbnail constants.
QImage noneTile() {
  QImage img = newImage(kThumbW, kThumbH);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient bg(0, 0, 0, kThumbH);
  bg.setColorAt(0, QColor(62, 64, 70));
  bg.setColorAt(1, QColor(40, 41, 46));
  p.setPen(Qt::NoPen);
  p.setBrush(bg);
  p.drawRect(img.rect());
  const QPointF c(kThumbW / 2.0, kThumbH / 2.0);
  // Ring radius is 26 % of the tile width.
  const double r = kThumbW * 0.26;
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 235), 7, Qt::SolidLine, Qt::RoundCap));
  p.drawEllipse(c, r, r);
  // d = r·√0.5 places both slash ends at 45° on the ring; with y growing downward, (-d, d) is
  // lower left and (d, -d) upper right.
  const double d = r * std::sqrt(0.5);
  p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
  return img;
}

enum class Glyph { Close, Rotate, Flip };

// The 90 px canvas with a 38 px radius leaves a 7 px margin for the shadow; the body is drawn 2 px
// inside r.
QImage handle(Glyph glyph) {
  const int size = 90; // 30 points at 3x
  const QPointF c(size / 2.0, size / 2.0);
  const double r = 38;
  QImage img = newImage(size, size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  discShadow(p, c, r, 0.4);
  const bool close = glyph == Glyph::Close;
  // Close is an accent disc with a 4 px white rim and white ink; Rotate and Flip are white discs
  // with a faint dark rim and dark ink.
  p.setPen(QPen(close ? QColor(255, 255, 255) : QColor(0, 0, 0, 50), close ? 4 : 1.5));
  p.setBrush(close ? kAccent : QColor(255, 255, 255));
  p.drawEllipse(c, r - 2, r - 2);
  const QColor ink = close ? QColor(255, 255, 255) : QColor(34, 34, 38);
  const double stroke = 6.5;
  switch (glyph) {
  case Glyph::Close: {
    // Cross arms reach 36 % of r from the centre, about 13.7 px.
    const double d = r * 0.36;
    p.setPen(QPen(ink, stroke, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
    p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
    break;
  }
  case Glyph::Rotate: {
    // An open circular arrow, clockwise.
    const double a = r * 0.46;
    // The arrow's arc has radius 46 % of r, about 17.5 px.
    const QRectF box(c.x() - a, c.y() - a, 2 * a, 2 * a);
    p.setPen(QPen(ink, stroke, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, so this spans 290° and leaves a 70° gap between
    // 30° and 100°.
    p.drawArc(box, 100 * 16, 290 * 16);     // counter-clockwise from 100 degrees
    const double end = 30.0 * M_PI / 180.0; // the arc ends at 390 = 30 degrees
    // Screen y grows downward, so the sine term is subtracted to match Qt's on-screen
    // counter-clockwise arc angles.
    const QPointF tip(c.x() + a * std::cos(end), c.y() - a * std::sin(end));
    const QPointF tangent(-std::sin(end), -std::cos(end)); // direction of travel on screen
    // Unit vector pointing radially outward at the arc's end, used to spread the head's base
    // across the stroke.
    const QPointF normal(std::cos(end), -std::sin(end));
    QPainterPath head;
    head.moveTo(tip + tangent * 10.0);
    head.lineTo(tip - tangent * 4.0 + normal * 9.5);
    head.lineTo(tip - tangent * 4.0 - normal * 9.5);
    head.closeSubpath();
    // The head is filled and also outlined with a thin round-joined pen, which rounds its three
    // corners.
    p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    p.drawPath(head);
    break;
  }
  case Glyph::Flip: {
    // Two mirrored triangles either side of a dashed axis.
    const double h = r * 0.42, w = r * 0.36, gap = 5;
    p.setPen(QPen(ink, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    // Each triangle has a vertical edge beside the axis and its right angle at the lower outer
    // corner; the left one is filled and the right one only outlined.
    QPolygonF left({c + QPointF(-gap, -h), c + QPointF(-gap, h), c + QPointF(-gap - w, h)});
    p.drawPolygon(left);
    p.setBrush(Qt::NoBrush);
    QPolygonF right({c + QPointF(gap, -h), c + QPointF(gap, h), c + QPointF(gap + w, h)});
    p.drawPolygon(right);
    p.setPen(QPen(ink, 2.5, Qt::DashLine, Qt::FlatCap));
    // The dashed axis extends 6 px past both triangle tips.
    p.drawLine(c + QPointF(0, -h - 6), c + QPointF(0, h + 6));
    break;
  }
  }
  return img;
}

} // namespace

// Each job pairs a name with a lambda that renders its pictures only when called; the first output
// name matches the job name, and one job may yield several outputs, e.g. both thumb states.
void addControls(JobList &jobs) {
  jobs.push_back({QStringLiteral("thumbCircle"), [] {
                    return std::vector<Output>{{QStringLiteral("thumbCircle"), sliderThumb(false)},
                                               {QStringLiteral("thumbCircle1"), sliderThumb(true)}};
                  }});
  jobs.push_back({QStringLiteral("none"), [] {
                    return std::vector<Output>{{QStringLiteral("none"), noneTile()}};
                  }});
  jobs.push_back({QStringLiteral("Close"), [] {
                    return std::vector<Output>{{QStringLiteral("Close"), handle(Glyph::Close)},
                                               {QStringLiteral("Rotate"), handle(Glyph::Rotate)},
                                               {QStringLiteral("Flip"), handle(Glyph::Flip)}};
                  }});
}

} // namespace parvello::assetgen
