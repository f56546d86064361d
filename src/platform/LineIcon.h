#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace parvello {

// The shell's own line icons, drawn as vectors (crisp at any pixel ratio) on a
// 24-unit grid with a 2-unit round stroke, the weight of the artwork icons.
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
  };

  static void paint(QPainter &painter, const QRectF &rect, Glyph glyph, const QColor &colour);
};

} // namespace parvello
