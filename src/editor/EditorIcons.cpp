/*
 * Supplies the editor's chrome icons. icon uses the artwork named by assetName when the assets
 * have it, and otherwise strokes the glyph's path from glyphPath. Every path is drawn on a 24-unit
 * grid, scaled to the requested size and painted at device pixel ratios 1, 2 and 3, so one QIcon
 * serves each screen density.
 */
#include "editor/EditorIcons.h"

#include "platform/Assets.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace parvello {

namespace {

// Paths on a 24 × 24 grid, stroked 2 units wide with round caps.
QPainterPath glyphPath(EditorIcons::Glyph glyph) {
  QPainterPath path;
  switch (glyph) {
  case EditorIcons::Glyph::Back:
    path.moveTo(15, 5);
    path.lineTo(8, 12);
    path.lineTo(15, 19);
    break;
  // An arrow head at the left, a shaft to x 14, then two curves turning down to y 20 and back to x
  // 9.
  case EditorIcons::Glyph::Undo:
    path.moveTo(8, 5);
    path.lineTo(4, 9);
    path.lineTo(8, 13);
    path.moveTo(4, 9);
    path.lineTo(14, 9);
    path.cubicTo(17.9, 9, 20, 11.7, 20, 14.5);
    path.cubicTo(20, 17.3, 17.9, 20, 14, 20);
    path.lineTo(9, 20);
    break;
  // Undo mirrored about x 12: each x becomes 24 − x, e.g. 4 → 20 and 17.9 → 6.1.
  case EditorIcons::Glyph::Redo:
    path.moveTo(16, 5);
    path.lineTo(20, 9);
    path.lineTo(16, 13);
    path.moveTo(20, 9);
    path.lineTo(10, 9);
    path.cubicTo(6.1, 9, 4, 11.7, 4, 14.5);
    path.cubicTo(4, 17.3, 6.1, 20, 10, 20);
    path.lineTo(15, 20);
    break;
  // An upward arrow over an open box whose top edges stop at x 8 and 16, leaving a gap for the
  // shaft.
  case EditorIcons::Glyph::Share:
    path.moveTo(12, 3);
    path.lineTo(12, 15);
    path.moveTo(8, 7);
    path.lineTo(12, 3);
    path.lineTo(16, 7);
    path.moveTo(8, 11);
    path.lineTo(6, 11);
    path.lineTo(6, 21);
    path.lineTo(18, 21);
    path.lineTo(18, 11);
    path.lineTo(16, 11);
    break;
  case EditorIcons::Glyph::Done:
    path.moveTo(5, 12.5);
    path.lineTo(10, 17.5);
    path.lineTo(19.5, 7);
    break;
  case EditorIcons::Glyph::Cancel:
    path.moveTo(6, 6);
    path.lineTo(18, 18);
    path.moveTo(18, 6);
    path.lineTo(6, 18);
    break;
  // Stroked, not filled: a ring with three small rings for paint wells.
  case EditorIcons::Glyph::Palette:
    path.addEllipse(QPointF(12, 12), 8.5, 8.5);
    path.addEllipse(QPointF(8.5, 10), 1.2, 1.2);
    path.addEllipse(QPointF(12, 7.5), 1.2, 1.2);
    path.addEllipse(QPointF(15.5, 10), 1.2, 1.2);
    break;
  case EditorIcons::Glyph::AddBackground:
    // A picture with a smaller picture inside it.
    path.addRoundedRect(QRectF(3, 4, 18, 16), 2, 2);
    path.addRoundedRect(QRectF(8, 8.5, 8, 7), 1, 1);
    break;
  case EditorIcons::Glyph::CutOut:
    // Head and shoulders inside a dashed-looking frame corner set.
    path.addEllipse(QPointF(12, 9.5), 3.2, 3.2);
    path.moveTo(6.5, 19);
    path.cubicTo(7, 15.5, 9.2, 14, 12, 14);
    path.cubicTo(14.8, 14, 17, 15.5, 17.5, 19);
    // Each corner starts on its side and turns inward 4 units, e.g. (3,7) → (3,3) → (7,3), and
    // (21,7) → (21,3) → (17,3).
    for (const auto &[x, y, dx, dy] :
         {std::array<qreal, 4>{3, 7, 0, -4}, std::array<qreal, 4>{21, 7, 0, -4},
          std::array<qreal, 4>{3, 17, 0, 4}, std::array<qreal, 4>{21, 17, 0, 4}}) {
      path.moveTo(x, y);
      path.lineTo(x + dx, y + dy);
      path.lineTo(x < 12 ? x + 4 : x - 4, y + dy);
    }
    break;
  case EditorIcons::Glyph::AlignLeft:
  case EditorIcons::Glyph::AlignCenter:
  case EditorIcons::Glyph::AlignRight: {
    // Four lines at y 6, 10, 14 and 18, long and short in turn; left ones start at x 4, right ones
    // end at x 20, centered ones sit around x 12, e.g. length 10 from 7 to 17.
    const qreal lengths[] = {16, 10, 16, 10};
    for (int line = 0; line < 4; ++line) {
      const qreal length = lengths[line];
      const qreal y = 6 + line * 4;
      const qreal left = glyph == EditorIcons::Glyph::AlignLeft    ? 4
                         : glyph == EditorIcons::Glyph::AlignRight ? 20 - length
                                                                   : 12 - length / 2;
      path.moveTo(left, y);
      path.lineTo(left + length, y);
    }
    break;
  }
  }
  return path;
}

} // namespace

// The names under which icon looks for artwork; a value outside the enum gets an empty name.
QString EditorIcons::assetName(Glyph glyph) {
  switch (glyph) {
  case Glyph::Back:
    return QStringLiteral("back");
  case Glyph::Undo:
    return QStringLiteral("undo");
  case Glyph::Redo:
    return QStringLiteral("redo");
  case Glyph::Share:
    return QStringLiteral("share");
  case Glyph::Done:
    return QStringLiteral("done");
  case Glyph::Cancel:
    return QStringLiteral("cancel");
  case Glyph::Palette:
    return QStringLiteral("palette");
  case Glyph::AddBackground:
    return QStringLiteral("addBackground");
  case Glyph::CutOut:
    return QStringLiteral("cutOut");
  case Glyph::AlignLeft:
    return QStringLiteral("alignLeft");
  case Glyph::AlignCenter:
    return QStringLiteral("alignCenter");
  case Glyph::AlignRight:
    return QStringLiteral("alignRight");
  }
  return {};
}

QIcon EditorIcons::icon(Glyph glyph, const QColor &color, int sizePt) {
  // Artwork is used only when it exists and decodes; `color` and `sizePt` do not apply to it.
  if (!Assets::path(assetName(glyph)).isEmpty()) {
    const Image art = Assets::image(assetName(glyph));
    if (!art.isNull())
      return QIcon(QPixmap::fromImage(art.qimage()));
  }
  QIcon icon;
  for (int ratio : {1, 2, 3}) {
    // e.g. sizePt 24 at ratio 3 gives a 72-pixel pixmap and a scale of 3 from the 24-unit grid.
    QPixmap pixmap(sizePt * ratio, sizePt * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(sizePt * ratio / 24.0, sizePt * ratio / 24.0);
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(glyphPath(glyph));
    // The painter is ended before the pixmap is handed to the icon.
    painter.end();
    // With its ratio set, each pixmap lays out at sizePt points and QIcon can pick the one for the
    // screen.
    pixmap.setDevicePixelRatio(ratio);
    icon.addPixmap(pixmap);
  }
  return icon;
}

} // namespace parvello
