// The seven sideways strips of the editor's panels. Each is filled once, one
// item per main-thread turn, and tells the editor the tag of a tapped item;
// the strip itself marks the tapped item.
#include "editor/BackgroundTool.h"
#include "editor/EditorDocument.h"
#include "editor/EffectsTool.h"
#include "editor/FiltersTool.h"
#include "editor/FramesTool.h"
#include "editor/PhotoFrameView.h"
#include "editor/StickerRegistry.h"
#include "editor/StripLayouts.h"
#include "ui/ThumbnailStrip.h"

namespace parvello {

void PhotoFrameView::setUpStrips() {
  struct Strip {
    ThumbnailStrip *PhotoFrameView::*strip;
    int PhotoFrameView::*counter;
    QWidget *host;
    StripLayout layout;
  };
  auto tap = [this](void (PhotoFrameView::*action)(ThumbnailStripButton *),
                    ThumbnailStrip *PhotoFrameView::*strip) {
    return [this, action, strip](int tag) { (this->*action)((this->*strip)->item(tag)); };
  };
  frames_->setUpStrips();
  effects_->setUpStrips();
  filters_->setUpStrips();
  background_->setUpStrips();
  const Strip strips[] = {
      {&PhotoFrameView::stickerScrollView, &PhotoFrameView::stickerScrollViewCount, stickerCatView,
       StripLayouts::stickerCategories(
           stickCatArr, tap(&PhotoFrameView::stickCatTapped, &PhotoFrameView::stickerScrollView))},
      {&PhotoFrameView::txtCatScrollView, &PhotoFrameView::txtCatScrollViewCount, textCatView,
       StripLayouts::textTabs(
           txtCatArr, tap(&PhotoFrameView::txtCatbuttonTapped, &PhotoFrameView::txtCatScrollView))},
      {&PhotoFrameView::fontScrollView, &PhotoFrameView::fontScrollViewCount, fontView,
       StripLayouts::fonts(
           fontArr, tap(&PhotoFrameView::fontbuttonTapped, &PhotoFrameView::fontScrollView))},
  };
  for (const Strip &each : strips) {
    ThumbnailStrip *strip = ThumbnailStrip::setUp(each.host, each.layout);
    strip->setObjectName(each.host->objectName() + QStringLiteral("Strip"));
    // The strip lies on its panel's sheet.
    strip->setFrameShape(QFrame::NoFrame);
    strip->setAutoFillBackground(false);
    strip->viewport()->setAutoFillBackground(false);
    if (strip->widget())
      strip->widget()->setAutoFillBackground(false);
    this->*each.strip = strip;
    connect(strip, &ThumbnailStrip::itemBuilt, this,
            [this, counter = each.counter](int index) { this->*counter = index; });
  }
}

void PhotoFrameView::stickCatTapped(ThumbnailStripButton *sender) {
  if (!sender)
    return;
  stickerArray = sticker2DArray.value(sender->tag());
  stickerCollection->reloadData();
}

void PhotoFrameView::txtCatbuttonTapped(ThumbnailStripButton *sender) {
  if (!sender)
    return;
  selectTextTab(sender->tag());
}

void PhotoFrameView::fontbuttonTapped(ThumbnailStripButton *) {
  // The strip recolours the chosen sample; the selected text sticker's font
  // follows with the text tools.
}

} // namespace parvello
