#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

namespace parvello {

// The style panel's tabs, in the order of its tab strip.
enum class TextTab { Text, Stroke, Shadow, Background, Align, Spacing };

// The text tool's settings, shared by every text sticker and kept for the
// editor's lifetime: the style tabs and fonts offered, the active tab,
// whether the entry makes a new sticker, and the style values a colour or
// stroke change starts from. Each sticker keeps its own TextStyle; these
// values are what the next change applies, on any text sticker.
struct TextStyleParameters {
  QStringList txtCatArr; // " TEXT ", " STROKE ", " SHADOW ", " BG ", " ALIGN ", " SPACING "
  QStringList fontArr;
  TextTab tab = TextTab::Text;
  bool isTextNew = false;
  int strokeWidth = 0; // as last set by the stroke slider, truncated
  QColor strokeColor = Qt::white;
  QColor txtColor = Qt::white;
  QColor lblBgColor = Qt::black;
  double bgcolorOpacity = 1.0;
  QFont selectedFont;
};

} // namespace parvello
