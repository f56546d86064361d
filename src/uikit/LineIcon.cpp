/*
 * Draws every glyph from vector paths on a 24-unit grid with one round-capped stroke, scaled to
 * the largest square that fits the target rectangle. icon() prefers artwork from Assets for the
 * glyphs that have an asset name and the asset present. Otherwise it renders the path into 1×, 2×
 * and 3× pixmaps. glyphPath only builds geometry; paint sets the transform and pen.
 */
#include "uikit/LineIcon.h"

#include "services/Assets.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace parvello {

namespace {

// Each case builds strokes only, since paint sets no brush, and uses moveTo for separate subpaths;
// a glyph with no case gets an empty path.
QPainterPath glyphPath(LineIcon::Glyph glyph) {
  QPainterPath p;
  switch (glyph) {
  // A chevron from (15,5) to (8,12) and back out to (15,19).
  case LineIcon::Back:
    p.moveTo(15, 5);
    p.lineTo(8, 12);
    p.lineTo(15, 19);
    break;
  case LineIcon::Close:
    p.moveTo(6, 6);
    p.lineTo(18, 18);
    p.moveTo(18, 6);
    p.lineTo(6, 18);
    break;
  // A vertical stem with an arrowhead at its top, over an open box whose top edge leaves a gap
  // around the stem.
  case LineIcon::Share:
    p.moveTo(12, 3);
    p.lineTo(12, 15);
    p.moveTo(8, 7);
    p.lineTo(12, 3);
    p.lineTo(16, 7);
    p.moveTo(9, 10);
    p.lineTo(6, 10);
    p.lineTo(6, 21);
    p.lineTo(18, 21);
    p.lineTo(18, 10);
    p.lineTo(15, 10);
    break;
  // An arrowhead pointing down to y = 15 over an open tray.
  case LineIcon::Save:
    p.moveTo(12, 3);
    p.lineTo(12, 15);
    p.moveTo(7, 10);
    p.lineTo(12, 15);
    p.lineTo(17, 10);
    p.moveTo(4, 15);
    p.lineTo(4, 20);
    p.lineTo(20, 20);
    p.lineTo(20, 15);
    break;
  // A closed slanted outline, plus an inner line across it.
  case LineIcon::Edit:
    p.moveTo(4, 20);
    p.lineTo(4, 16);
    p.lineTo(15, 5);
    p.lineTo(19, 9);
    p.lineTo(8, 20);
    p.closeSubpath();
    p.moveTo(12.5, 7.5);
    p.lineTo(16.5, 11.5);
    break;
  case LineIcon::Gallery:
    p.addRoundedRect(QRectF(3, 4, 18, 16), 2, 2);
    p.moveTo(3, 17);
    p.lineTo(9, 11);
    p.lineTo(14, 16);
    p.lineTo(16, 14);
    p.lineTo(21, 19);
    p.addEllipse(QPointF(15.5, 8.5), 1.5, 1.5);
    break;
  case LineIcon::Frames:
    p.addRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
    p.addRect(QRectF(7, 7, 10, 10));
    break;
  case LineIcon::Filters:
    // Three circles of radius 5 that overlap around the centre.
    p.addEllipse(QPointF(12, 8.5), 5, 5);
    p.addEllipse(QPointF(8.5, 14.5), 5, 5);
    p.addEllipse(QPointF(15.5, 14.5), 5, 5);
    break;
  case LineIcon::Sparkle:
    // Four quadratic curves join (10,3), (17,11), (10,19) and (3,11) with control points near
    // (10,11), followed by two small plus marks.
    p.moveTo(10, 3);
    p.quadTo(10.8, 10.2, 17, 11);
    p.quadTo(10.8, 11.8, 10, 19);
    p.quadTo(9.2, 11.8, 3, 11);
    p.quadTo(9.2, 10.2, 10, 3);
    p.moveTo(18, 3);
    p.lineTo(18, 7);
    p.moveTo(16, 5);
    p.lineTo(20, 5);
    p.moveTo(18, 17);
    p.lineTo(18, 21);
    p.moveTo(16, 19);
    p.lineTo(20, 19);
    break;
  case LineIcon::FlashOff:
    // A closed bolt outline crossed by one diagonal from (4,4) to (20,20).
    p.moveTo(13, 3);
    p.lineTo(6, 13);
    p.lineTo(11, 13);
    p.lineTo(10, 21);
    p.lineTo(18, 10);
    p.lineTo(13, 10);
    p.closeSubpath();
    p.moveTo(4, 4);
    p.lineTo(20, 20);
    break;
  case LineIcon::CameraSwitch:
    p.moveTo(3, 8);
    p.lineTo(7, 8);
    p.lineTo(9, 5);
    p.lineTo(15, 5);
    p.lineTo(17, 8);
    p.lineTo(21, 8);
    p.lineTo(21, 19);
    p.lineTo(3, 19);
    p.closeSubpath();
    p.moveTo(8.5, 13);
    // Each moveTo puts the pen exactly at its arc's start, so arcTo adds no joining line; the arc
    // rectangle centres on (12,13) with radius 3.5.
    p.arcTo(QRectF(8.5, 9.5, 7, 7), 180, -150);
    p.moveTo(15.5, 13);
    p.arcTo(QRectF(8.5, 9.5, 7, 7), 0, -150);
    // Short two-segment arrowheads at the end of each arc.
    p.moveTo(7.3, 11.8);
    p.lineTo(8.5, 13.2);
    p.lineTo(9.9, 12);
    p.moveTo(16.7, 14.2);
    p.lineTo(15.5, 12.8);
    p.lineTo(14.1, 14);
    break;
  case LineIcon::Copy:
    // A rounded front sheet, plus the L-shaped visible edges of a sheet behind it.
    p.addRoundedRect(QRectF(8, 8, 12, 13), 2, 2);
    p.moveTo(5, 16);
    p.lineTo(4, 16);
    p.lineTo(4, 3);
    p.lineTo(15, 3);
    p.lineTo(15, 4);
    break;
  case LineIcon::SaveAs:
    // A closed outline with one cut corner, holding two rectangles.
    p.moveTo(5, 3);
    p.lineTo(16, 3);
    p.lineTo(21, 8);
    p.lineTo(21, 21);
    p.lineTo(3, 21);
    p.lineTo(3, 3);
    p.closeSubpath();
    p.addRect(QRectF(7, 3, 8, 5));
    p.addRect(QRectF(7, 13, 10, 8));
    break;
  case LineIcon::OpenExternal:
    // An open square with a gap at the top right, and an arrow out to that corner.
    p.moveTo(10, 4);
    p.lineTo(4, 4);
    p.lineTo(4, 20);
    p.lineTo(20, 20);
    p.lineTo(20, 14);
    p.moveTo(14, 4);
    p.lineTo(20, 4);
    p.lineTo(20, 10);
    p.moveTo(20, 4);
    p.lineTo(11, 13);
    break;
  case LineIcon::Undo:
    p.moveTo(8, 5);
    p.lineTo(4, 9);
    p.lineTo(8, 13);
    p.moveTo(4, 9);
    p.lineTo(14, 9);
    // Two cubic curves bend the line round into the lower stroke; the Redo case is the same path
    // mirrored as x becomes 24 - x.
    p.cubicTo(17.9, 9, 20, 11.7, 20, 14.5);
    p.cubicTo(20, 17.3, 17.9, 20, 14, 20);
    p.lineTo(9, 20);
    break;
  case LineIcon::Redo:
    p.moveTo(16, 5);
    p.lineTo(20, 9);
    p.lineTo(16, 13);
    p.moveTo(20, 9);
    p.lineTo(10, 9);
    p.cubicTo(6.1, 9, 4, 11.7, 4, 14.5);
    p.cubicTo(4, 17.3, 6.1, 20, 10, 20);
    p.lineTo(15, 20);
    break;
  case LineIcon::Done:
    // A two-segment check mark.
    p.moveTo(5, 12.5);
    p.lineTo(10, 17.5);
    p.lineTo(19.5, 7);
    break;
  case LineIcon::Palette:
    // A ring of radius 8.5 holding three small dots.
    p.addEllipse(QPointF(12, 12), 8.5, 8.5);
    p.addEllipse(QPointF(8.5, 10), 1.2, 1.2);
    p.addEllipse(QPointF(12, 7.5), 1.2, 1.2);
    p.addEllipse(QPointF(15.5, 10), 1.2, 1.2);
    break;
  case LineIcon::AddBackground:
    // A picture with a smaller picture inside it.
    p.addRoundedRect(QRectF(3, 4, 18, 16), 2, 2);
    p.addRoundedRect(QRectF(8, 8.5, 8, 7), 1, 1);
    break;
  case LineIcon::CutOut:
    // Head and shoulders inside a dashed-looking frame corner set.
    p.addEllipse(QPointF(12, 9.5), 3.2, 3.2);
    p.moveTo(6.5, 19);
    p.cubicTo(7, 15.5, 9.2, 14, 12, 14);
    p.cubicTo(14.8, 14, 17, 15.5, 17.5, 19);
    // Each tuple is a corner bracket: it starts at (x,y), runs vertically by dy, then 4 units
    // across toward the centre, so (3,7) goes to (3,3) and then (7,3).
    for (const auto &[x, y, dx, dy] :
         {std::array<qreal, 4>{3, 7, 0, -4}, std::array<qreal, 4>{21, 7, 0, -4},
          std::array<qreal, 4>{3, 17, 0, 4}, std::array<qreal, 4>{21, 17, 0, 4}}) {
      p.moveTo(x, y);
      p.lineTo(x + dx, y + dy);
      p.lineTo(x < 12 ? x + 4 : x - 4, y + dy);
    }
    break;
  case LineIcon::AlignLeft:
  case LineIcon::AlignCenter:
  case LineIcon::AlignRight: {
    // The lengths alternate long and short, with lines at y = 6, 10, 14 and 18. Left starts at 4,
    // right ends at 20, and centred starts at 12 - length / 2: a 16 spans 4 to 20, and a 10 spans
    // 7 to 17.
    const qreal lengths[] = {16, 10, 16, 10};
    for (int line = 0; line < 4; ++line) {
      const qreal length = lengths[line];
      const qreal y = 6 + line * 4;
      const qreal left = glyph == LineIcon::AlignLeft    ? 4
                         : glyph == LineIcon::AlignRight ? 20 - length
                                                         : 12 - length / 2;
      p.moveTo(left, y);
      p.lineTo(left + length, y);
    }
    break;
  }
  case LineIcon::RotateLeft:
    // A photo under an arrow that turns it to the left.
    p.addRoundedRect(QRectF(4, 10, 11, 10), 1.5, 1.5);
    p.moveTo(9, 6);
    p.lineTo(14, 6);
    p.cubicTo(17.3, 6, 20, 8.7, 20, 12);
    p.lineTo(20, 14);
    p.moveTo(11.5, 3.5);
    p.lineTo(9, 6);
    p.lineTo(11.5, 8.5);
    break;
  }
  return p;
}

} // namespace

void LineIcon::paint(QPainter &painter, const QRectF &rect, Glyph glyph, const QColor &colour) {
  // The smaller side sets a square, which is centred in the rectangle.
  const qreal side = qMin(rect.width(), rect.height());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(rect.center() - QPointF(side / 2, side / 2));
  // The pen is set after the scale, so the stroke scales too: a 48-unit square draws a 4-pixel
  // line.
  painter.scale(side / 24.0, side / 24.0);
  QPen pen(colour, kStrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(glyphPath(glyph));
  painter.restore();
}

// Only some glyphs have an artwork name; all others return an empty string and always use the
// drawn vector.
QString LineIcon::assetName(Glyph glyph) {
  switch (glyph) {
  case Back:
    return QStringLiteral("back");
  case Undo:
    return QStringLiteral("undo");
  case Redo:
    return QStringLiteral("redo");
  case Share:
    return QStringLiteral("share");
  case Done:
    return QStringLiteral("done");
  case Close:
    return QStringLiteral("cancel");
  case Palette:
    return QStringLiteral("palette");
  case AddBackground:
    return QStringLiteral("addBackground");
  case CutOut:
    return QStringLiteral("cutOut");
  case AlignLeft:
    return QStringLiteral("alignLeft");
  case AlignCenter:
    return QStringLiteral("alignCenter");
  case AlignRight:
    return QStringLiteral("alignRight");
  default:
    return {};
  }
}

QIcon LineIcon::icon(Glyph glyph, const QColor &colour, int sizePt) {
  const QString art = assetName(glyph);
  // The asset path is checked before loading, and a null load falls through to the vector. Artwork
  // ignores the colour and size arguments.
  if (!art.isEmpty() && !Assets::path(art).isEmpty()) {
    const Image picture = Assets::image(art);
    if (!picture.isNull())
      return QIcon(QPixmap::fromImage(picture.qimage()));
  }
  QIcon icon;
  // For 24 points, the pixmaps are 24, 48 and 72 pixels; setDevicePixelRatio lets QIcon choose the
  // one that suits the screen.
  for (int ratio : {1, 2, 3}) {
    QPixmap pixmap(sizePt * ratio, sizePt * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, QRectF(0, 0, pixmap.width(), pixmap.height()), glyph, colour);
    // The painter is ended before the pixmap's ratio is set and before it is added to the icon.
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    icon.addPixmap(pixmap);
  }
  return icon;
}

} // namespace parvello
