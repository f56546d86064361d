#pragma once

#include "ui/ThumbnailStrip.h"

#include <QFont>
#include <QStringList>

namespace parvello {

// The editor's seven strips: geometry, item looks and tap marking, each made
// from its catalogue list. The tap handler receives the tapped item's tag.
class StripLayouts {
public:
  using TapHandler = std::function<void(int tag)>;
  // A look thumbnail for filter index i (i ≥ 1), or a null Image for none yet.
  using LookThumbnail = std::function<Image(int index)>;

  static StripLayout frames(const QStringList &frameThumbsArray, TapHandler onTap);
  static StripLayout backgrounds(const QStringList &bgArray, TapHandler onTap);
  static StripLayout filters(const QStringList &filterArray, TapHandler onTap,
                             LookThumbnail lookThumbnail = {});
  static StripLayout effectCategories(const QStringList &effectCatArr, TapHandler onTap);
  static StripLayout stickerCategories(const QStringList &stickCatArr, TapHandler onTap);
  static StripLayout textTabs(const QStringList &txtCatArr, TapHandler onTap);
  static StripLayout fonts(const QStringList &fontArr, TapHandler onTap);

  // The camera's own strips: one step more content, one point tall, a touch
  // highlight on every item and a black mark.
  static StripLayout cameraFrames(const QStringList &frameThumbsArray, TapHandler onTap);
  static StripLayout cameraOverlays(const QStringList &overlayThumbsArray, TapHandler onTap);
  static StripLayout cameraLooks(const QStringList &filterArray, TapHandler onTap,
                                 LookThumbnail lookThumbnail = {});
  // Caption colour of the camera's look thumbnail `index` (one per eight).
  static QColor cameraLookCaptionColor(int index);

  // The sample photo a look's thumbnail is made on: "model1" for 0 … 8,
  // then one more per eight looks, "model6" from 41 on.
  static QString filterSampleName(int index);
  // The title font of the strips, `sizePt` points.
  static QFont systemFont(int sizePt, QFont::Weight weight);
  // An asset picture reduced to what an item of `sizePt` shows.
  static Image thumbnail(const QString &name, const QSizeF &sizePt);

  static inline const QString kFontSample = QStringLiteral(" Parvello ");
  static constexpr int kCaptionFontPt = 12;
};

} // namespace parvello
