#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace parvello {

// The editor's chrome icons (top bar, panel headers). The artwork named
// `name` is used when the assets hold it; otherwise a line icon of the same
// weight as the tool icons is drawn here, so the chrome never shows a hole.
class EditorIcons {
public:
  enum class Glyph {
    Back,
    Undo,
    Redo,
    Share,
    Done,
    Cancel,
    Palette,
    AddBackground,
    CutOut,
    AlignLeft,
    AlignCenter,
    AlignRight
  };

  static QIcon icon(Glyph glyph, const QColor &color = Qt::white, int sizePt = 24);
  static QString assetName(Glyph glyph);
};

} // namespace parvello
