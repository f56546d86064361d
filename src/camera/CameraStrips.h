#pragma once

#include "ui/StripItems.h"

#include <QStringList>

namespace parvello {

// The camera's strips: one step more content than the editor's, one point
// tall, a touch highlight on every item and a black mark.
class CameraStrips {
public:
  using TapHandler = StripItems::TapHandler;
  using LookThumbnail = StripItems::LookThumbnail;

  static StripLayout frames(const QStringList &frameThumbsArray, TapHandler onTap);
  static StripLayout overlays(const QStringList &overlayThumbsArray, TapHandler onTap);
  static StripLayout looks(const QStringList &filterArray, TapHandler onTap,
                           LookThumbnail lookThumbnail = {});
  // Caption colour of the look thumbnail `index` (one per eight).
  static QColor lookCaptionColor(int index);
};

} // namespace parvello
