#pragma once

#include "editor/EditorTool.h"
#include "pixels/Image.h"
#include "uikit/CollectionViewDataSource.h"
#include "uikit/CollectionViewDelegate.h"
#include "uikit/ImageView.h"

#include <QList>
#include <QStringList>

class QWidget;

namespace parvello {

class BottomConstraint;
class CollectionView;
class EditorCanvas;
class EditorDocument;
class EditorPanel;
class FullResolutionCommit;
class ThumbnailStrip;
class ThumbnailStripButton;

// What the effect tool offers: seven categories of effect artwork with their
// thumbnails (each list starting with "none"), and the category shown.
struct EffectParameters {
  QStringList effectCatArr;
  QList<QStringList> effect2DArray;
  QList<QStringList> effect2DThumbs;
  QStringList effectArray;  // images of the shown category
  QStringList effectThumbs; // their thumbnails
};

// Effects: artwork fitted over the committed photo (cover, centred,
// overhang cut off) and screened onto it, at the photo's own resolution.
// The preview is rendered from the preview base until the panel's Done
// commits the effect at full resolution; effects replace each other, they
// never stack.
class EffectsTool : public EditorTool,
                    public CollectionViewDataSource,
                    public CollectionViewDelegate {
  Q_OBJECT
public:
  EffectsTool(EditorDocument &document, EditorCanvas &canvas, QWidget *screen);

  // Starts making the pictures of the grid's first category in the
  // background, e.g. before the screen is built.
  static void prefetchPictures();

  void open() override;
  bool isBusy() const override;
  void setUpStrips() override;

  const EffectParameters &parameters() const { return parameters_; }
  EditorPanel *panel() const override { return panel_; }
  void cancel() override;
  QWidget *effectsView() const { return effectsView_; }
  ThumbnailStrip *effectScrollView() const { return effectScrollView_; }
  int effectScrollViewCount() const;
  CollectionView *effectCollection() const { return effectCollection_; }
  BottomConstraint *effectsViewBottomConstraint() const;
  // An effect is previewed and not committed yet.
  bool isEffectTapped() const { return isEffectTapped_; }

  // Shows the category of the sender's tag in the grid; the canvas keeps
  // its preview.
  void effectCatTapped(ThumbnailStripButton *sender);
  // Grid item `index`: 0 shows the committed photo again, any other
  // previews that effect.
  void selectEffect(int index);
  // Hides the panel and commits a pending preview.
  void effectsDone();

  // The effect grid: cells of the shown category's thumbnails.
  int numberOfItemsInSection(CollectionView *collectionView, int section) override;
  CollectionViewCell *cellForItemAtIndex(CollectionView *collectionView, int index) override;
  void didSelectItemAtIndex(CollectionView *collectionView, int index) override;

private:
  // Screens the named artwork over the committed photo as the pending
  // preview.
  void previewEffect(const QString &name);

  EditorDocument &document_;
  EditorCanvas &canvas_;
  EffectParameters parameters_;
  EditorPanel *panel_;
  QWidget *effectsView_;
  CollectionView *effectCollection_;
  ThumbnailStrip *effectScrollView_ = nullptr;
  FullResolutionCommit *commit_;
  bool isEffectTapped_ = false;
  Image pendingArt_;
  Image pendingPreview_;
  Image pendingBase_;
  // How the photo layer placed the photo when the panel opened.
  ImageView::ContentMode openedContentMode_ = ImageView::ContentMode::ScaleToFill;
};

} // namespace parvello
