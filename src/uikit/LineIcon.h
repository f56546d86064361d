#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QString>

class QPainter;

namespace parvello {

// The app's line icons, the one glyph table of every screen: vectors (crisp
// at any pixel ratio) on a 24-unit grid with one round stroke, the weight of
// the artwork icons.
class LineIcon {
public:
  enum Glyph {
    Back,
    Close,
    Share,
    Save,
    Edit,
    Gallery,
    Frames,
    Filters,
    Sparkle,
    FlashOff,
    CameraSwitch,
    Copy,
    SaveAs,
    OpenExternal,
    Undo,
    Redo,
    Done,
    Palette,
    AddBackground,
    CutOut,
    AlignLeft,
    AlignCenter,
    AlignRight,
    RotateLeft,
  };
  static constexpr qreal kStrokeWidth = 2;

  static void paint(QPainter &painter, const QRectF &rect, Glyph glyph, const QColor &colour);
  // The artwork named assetName(glyph) where the assets hold it, otherwise
  // the glyph drawn here, so a button never shows a hole.
  static QIcon icon(Glyph glyph, const QColor &colour = Qt::white, int sizePt = 24);
  // The artwork that stands for the glyph on the editor's chrome, or empty.
  static QString assetName(Glyph glyph);
};

} // namespace parvello
