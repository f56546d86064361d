#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

namespace parvello {

// Everything a text sticker shows, in one record: a change sets one field
// and the sticker is drawn again from the whole record, so no earlier
// styling is lost. Lengths are in points.
struct TextStyle {
  QString text;
  // Family and size (see pointSize()).
  QFont font;
  QColor fill = Qt::white;
  QColor strokeColor = Qt::white;
  // Outline width in percent of the point size: negative keeps the glyphs'
  // fill and lays the outline around them, positive draws only the outline
  // centred on their edges, 0 only fills them.
  double strokeWidth = 0;
  // Space added after every character.
  double kerning = 0;
  // Space added between lines.
  double lineSpacing = 0;
  Qt::Alignment alignment = Qt::AlignHCenter;
  // Alpha of the whole sticker: text, background and shadow.
  double opacity = 1;
  // A shadow of everything drawn, blurred by shadowRadius; invisible until
  // its opacity is raised.
  QColor shadowColor = Qt::black;
  double shadowOpacity = 0;
  QPointF shadowOffset{0, -3};
  double shadowRadius = 3;
  // The label's background over its whole frame (clear by default).
  QColor background = Qt::transparent;

  // Font sizes are in points taken as canvas units, which the font keeps
  // as its pixel size.
  qreal pointSize() const {
    return font.pixelSize() > 0 ? font.pixelSize() : qMax(1.0, font.pointSizeF());
  }
  void setPointSize(qreal size) { font.setPixelSize(qMax(1, qRound(size))); }

  bool operator==(const TextStyle &) const = default;
};

} // namespace parvello
