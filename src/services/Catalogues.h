#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace parvello {

// The editor's fixed, ordered choices. An item's index is its position in a
// collection and the tag of its strip button; the tools look the full asset up
// by that same index. Thumbnail lists run parallel to their full lists. Lists
// that begin with "none" use index 0 for "no decoration". Names are exact and
// case-sensitive; nothing here changes at run time.
class Catalogues {
public:
  // Tool menu: titles, icons and selected icons.
  static const QStringList &commonTextArr();
  static const QStringList &commonImgArr();
  static const QStringList &commonImg1Arr();

  // Frames: "none", "frame1" … "frame19" and their thumbnails.
  static const QStringList &frameArray();
  static const QStringList &frameThumbsArray();

  // Backgrounds: "none", "bg1" … "bg20" (the name is its own thumbnail).
  static const QStringList &bgArray();

  // Camera overlays: "none", "overlay1" … "overlay17" and their thumbnails.
  static const QStringList &overlayArray();
  static const QStringList &overlayThumbsArray();

  // Colour looks: "none", "Parvello1" … "Parvello32" (lookup images).
  static const QStringList &filterArray();
  // Sample photos the look thumbnails are computed on: "model1" … "model6".
  static const QStringList &filterModelArray();

  // Effects: seven categories; every list starts with "none".
  static const QStringList &effectCatArr();
  static const QList<QStringList> &effect2DArray();
  static const QList<QStringList> &effect2DThumbs();

  // Stickers: eleven categories of six (no "none"); titles keep their blanks.
  static const QStringList &stickCatArr();
  static const QList<QStringList> &sticker2DArray();

  // Adjustment tools: icons, selected icons, titles.
  static const QStringList &adjustbtnArr();
  static const QStringList &adjustbtntoggleArr();
  static const QStringList &adjustbtnTEXTArr();

  // Text-style tabs (titles keep their blanks) and the 64 fonts.
  static const QStringList &txtCatArr();
  static const QStringList &fontArr();

  // Other artwork and fonts the editor names.
  static inline const QString kThumbCircle = QStringLiteral("thumbCircle");
  static inline const QString kThumbCircleHighlighted = QStringLiteral("thumbCircle1");
  static inline const QString kCloseHandle = QStringLiteral("Close");
  static inline const QString kRotateHandle = QStringLiteral("Rotate");
  static inline const QString kFlipHandle = QStringLiteral("Flip");
  static inline const QString kMenuFont = QStringLiteral("Poppins-Medium");
  static inline const QString kTextBoxFont = QStringLiteral("Helvetica Neue");
  static inline const QString kNone = QStringLiteral("none");

  // prefix1 … prefixN, optionally led by "none".
  static QStringList numbered(const QString &prefix, int last, bool leadingNone);
};

} // namespace parvello
