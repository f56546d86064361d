#pragma once

#include "ui/ThumbnailStrip.h"
#include "uikit/LineIcon.h"

#include <QString>

class QToolButton;
class QWidget;

namespace parvello {

class CollectionView;
class Label;
class Slider;

// The small pieces the editor's screen and its tool panels are built from,
// so that every panel looks alike.
class EditorWidgets {
public:
  // A flat round icon button of the top bar and the panels.
  static QToolButton *barButton(LineIcon::Glyph glyph, const QString &name, QWidget *parent);
  // A white medium-weight caption.
  static Label *caption(const QString &text, QWidget *parent, int pixelSize = 12);
  static Slider *slider(const QString &name, QWidget *parent);
  // Gives a slider the "thumbCircle" thumb, "thumbCircle1" while touched.
  static void setThumbs(Slider *slider);
  // A sideways list filling `host`, lying on its panel's sheet, with items
  // of `itemSize` set `spacing` apart (lines and items of a line alike).
  static CollectionView *collection(const QString &name, QWidget *host, const QSizeF &itemSize,
                                    qreal spacing);
  // A thumbnail strip filling `host`, lying on its panel's sheet; it starts
  // filling after the current turn.
  static ThumbnailStrip *strip(QWidget *host, const StripLayout &layout);
};

} // namespace parvello
