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
class StickerRegistry;
class ThumbnailStrip;
class ThumbnailStripButton;

// What the filter tool offers: "none", then the 32 colour looks by the name
// of their lookup image.
struct FilterParameters {
  QStringList filterArray;
};

// Filters: one colour look over the whole committed photo, previewed on the
// canvas until the panel's Done commits it. Looks never stack: each is
// applied to the committed photo.
class FiltersTool : public EditorTool {
  Q_OBJECT
public:
  // Renders look `name` over `photo`; null when it cannot.
  using LookRenderer = std::function<Image(const Image &photo, const QString &name)>;

  FiltersTool(EditorDocument &document, StickerRegistry &stickers, QWidget *screen);

  void open() override;
  void setUpStrips() override;

  // Where the looks are rendered. Until one is set, choosing a look leaves
  // the canvas as it is.
  void setLookRenderer(LookRenderer renderer) { lookRenderer_ = std::move(renderer); }

  const FilterParameters &parameters() const { return parameters_; }
  EditorPanel *panel() const { return panel_; }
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

private:
  EditorDocument &document_;
  StickerRegistry &stickers_;
  FilterParameters parameters_;
  LookRenderer lookRenderer_;
  EditorPanel *panel_;
  QWidget *filterView_;
  ThumbnailStrip *filterScrollView_ = nullptr;
  bool isFilterTapped_ = false;
};

} // namespace parvello
