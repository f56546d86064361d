#pragma once

#include "editor/EditorTool.h"
#include "uikit/CollectionViewDataSource.h"
#include "uikit/CollectionViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class QWidget;

namespace parvello {

class BottomConstraint;
class CollectionView;
class EditorCanvas;
class EditorPanel;
class StickerContainer;
class StickerRegistry;
class ThumbnailStrip;
class ThumbnailStripButton;

// What the sticker tool offers: eleven categories of six stickers, and the
// stickers of the shown category. A sticker's name is its thumbnail and its
// picture.
struct StickerParameters {
  QStringList stickCatArr;
  QList<QStringList> sticker2DArray;
  QStringList stickerArray;
};

// Stickers: choosing one in the grid puts a new picture sticker in the
// middle of the canvas. Stickers stay live above the photo and reach the
// picture only when the canvas is flattened.
class StickersTool : public EditorTool,
                     public CollectionViewDataSource,
                     public CollectionViewDelegate {
  Q_OBJECT
public:
  StickersTool(EditorCanvas &canvas, StickerRegistry &stickers, QWidget *screen);

  // Starts making the pictures of the grid's first category in the
  // background, e.g. before the screen is built.
  static void prefetchPictures();

  void open() override;
  void setUpStrips() override;

  const StickerParameters &parameters() const { return parameters_; }
  EditorPanel *panel() const override { return panel_; }
  void cancel() override;
  QWidget *stickerCatView() const { return stickerCatView_; }
  ThumbnailStrip *stickerScrollView() const { return stickerScrollView_; }
  int stickerScrollViewCount() const;
  CollectionView *stickerCollection() const { return stickerCollection_; }
  BottomConstraint *stickerViewBottomConstraint() const;

  // Shows the category of the sender's tag in the grid.
  void stickCatTapped(ThumbnailStripButton *sender);
  // Puts a new picture sticker showing `name` in the middle of the canvas
  // and selects it.
  void placeSticker(const QString &name);
  // Hides the panel; the stickers stay on the canvas.
  void stickerDone();

  // The sticker grid of the shown category.
  int numberOfItemsInSection(CollectionView *collectionView, int section) override;
  CollectionViewCell *cellForItemAtIndex(CollectionView *collectionView, int index) override;
  void didSelectItemAtIndex(CollectionView *collectionView, int index) override;

private:
  EditorCanvas &canvas_;
  StickerRegistry &stickers_;
  StickerParameters parameters_;
  EditorPanel *panel_;
  QWidget *stickerCatView_;
  CollectionView *stickerCollection_;
  ThumbnailStrip *stickerScrollView_ = nullptr;
  // The stickers placed since the panel opened, and the sticker selected
  // before.
  QList<QPointer<StickerContainer>> placed_;
  QPointer<StickerContainer> openedSelection_;
};

} // namespace parvello
