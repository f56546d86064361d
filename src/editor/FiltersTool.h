#pragma once

#include "editor/EditorTool.h"
#include "pixels/Image.h"

#include <QStringList>
#include <functional>

class QWidget;

namespace parvello {

class BottomConstraint;
class EditorDocument;
class EditorPanel;
class FullResolutionCommit;
class StickerRegistry;
class ThumbnailStrip;
class ThumbnailStripButton;

// What the filter tool offers: "none", then the 32 colour looks by the name
// of their lookup image.
struct FilterParameters {
  QStringList filterArray;
};

// Filters: one colour look over the whole committed photo, previewed on the
// canvas (rendered from the preview base) until the panel's Done commits it
// at full resolution. Looks never stack: each is applied to the committed
// photo. The strip's thumbnails are the sample photos through their looks.
class FiltersTool : public EditorTool {
  Q_OBJECT
public:
  // Renders look `name` over `photo`; null when it cannot. Runs on the main
  // thread for previews and thumbnails, off it for Done.
  using LookRenderer = std::function<Image(const Image &photo, const QString &name)>;

  FiltersTool(EditorDocument &document, StickerRegistry &stickers, QWidget *screen);

  void open() override;
  bool isBusy() const override;
  void setUpStrips() override;

  // Where the looks are rendered (the lookup-table operation with the
  // look's asset unless told otherwise).
  void setLookRenderer(LookRenderer renderer) {
    lookRenderer_ = std::move(renderer);
    stockRenderer_ = false;
  }

  const FilterParameters &parameters() const { return parameters_; }
  EditorPanel *panel() const override { return panel_; }
  void cancel() override;
  QWidget *filterView() const { return filterView_; }
  ThumbnailStrip *filterScrollView() const { return filterScrollView_; }
  int filterScrollViewCount() const;
  BottomConstraint *filterViewBottomConstraint() const;
  // A look is previewed and not committed yet.
  bool isFilterTapped() const { return isFilterTapped_; }

  // Look of the sender's tag: 0 shows the committed photo again, any other
  // previews that look; stickers stay on top.
  void FilterButtonTapped(ThumbnailStripButton *sender);
  // Hides the panel and commits a pending preview.
  void filterDone();

  // Look `name` over `photo` by the lookup-table operation; null when the
  // lookup image is missing.
  static Image renderLook(const Image &photo, const QString &name);
  // Starts making the stock look thumbnails of `filterArray` in the
  // background: the stock renderer only reads the look's file, so they can be
  // made while the screen is built and the strips fill.
  static void prefetchLookThumbnails(const QStringList &filterArray);

private:
  EditorDocument &document_;
  StickerRegistry &stickers_;
  FilterParameters parameters_;
  LookRenderer lookRenderer_;
  bool stockRenderer_ = true;
  EditorPanel *panel_;
  QWidget *filterView_;
  ThumbnailStrip *filterScrollView_ = nullptr;
  FullResolutionCommit *commit_;
  bool isFilterTapped_ = false;
  QString pendingLook_;
  Image pendingPreview_;
  Image pendingBase_;
};

} // namespace parvello
