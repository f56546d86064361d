#pragma once

#include "ui/StripItems.h"

#include <QStringList>

namespace parvello {

// The editor's seven strips: geometry, item looks and tap marking, each made
// from its catalogue list. The tap handler receives the tapped item's tag.
class StripLayouts {
public:
  using TapHandler = StripItems::TapHandler;
  using LookThumbnail = StripItems::LookThumbnail;

  // Starts making the pictures of the frame and background strips in the
  // background, as their layouts do, e.g. before the screen is built.
  static void prefetchPictures(const QStringList &frameThumbsArray, const QStringList &bgArray);

  static StripLayout frames(const QStringList &frameThumbsArray, TapHandler onTap);
  static StripLayout backgrounds(const QStringList &bgArray, TapHandler onTap);
  static StripLayout filters(const QStringList &filterArray, TapHandler onTap,
                             LookThumbnail lookThumbnail = {});
  static StripLayout effectCategories(const QStringList &effectCatArr, TapHandler onTap);
  static StripLayout stickerCategories(const QStringList &stickCatArr, TapHandler onTap);
  static StripLayout textTabs(const QStringList &txtCatArr, TapHandler onTap);
  static StripLayout fonts(const QStringList &fontArr, TapHandler onTap);
};

} // namespace parvello
