#pragma once

#include "pixels/Image.h"
#include "uikit/LineIcon.h"

#include <QAbstractButton>

namespace parvello {

// A round-cornered icon button with an optional caption below it, the buttons
// of the shell's screens. The icon is an artwork image when one is given, else
// one of the shell's line icons. A prominent button sits on an accent disc.
class IconButton : public QAbstractButton {
  Q_OBJECT
public:
  IconButton(LineIcon::Glyph glyph, const QString &caption, QWidget *parent = nullptr);

  void setGlyph(LineIcon::Glyph glyph);
  // Artwork shown instead of the line icon (a null Image returns to the glyph).
  void setArtwork(const Image &artwork);
  void setProminent(bool prominent);
  void setIconSize(int sizePt);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  LineIcon::Glyph glyph_;
  Image artwork_;
  bool prominent_ = false;
  int iconSize_ = 26;
};

} // namespace parvello
