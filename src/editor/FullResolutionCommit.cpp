/*
 * Commits a tool's result at full resolution. When the preview's base shares the current image's
 * cacheKey, the preview is committed at once. Otherwise the recipe runs on the photo in the
 * background behind the progress overlay. Both paths emit finished with the document's commit
 * result.
 */
#include "editor/FullResolutionCommit.h"

#include "editor/BackgroundRender.h"
#include "editor/EditorDocument.h"
#include "editor/ProgressOverlay.h"

#include <QWidget>

namespace parvello {

FullResolutionCommit::FullResolutionCommit(EditorDocument &document, QWidget *screen)
    : QObject(screen), document_(document), screen_(screen), render_(new BackgroundRender(this)) {}

bool FullResolutionCommit::isBusy() const {
  return render_->isBusy();
}

void FullResolutionCommit::commit(const Recipe &recipe, const Image &preview,
                                  const Image &previewBase) {
  const Image &photo = document_.currentImg();
  if (!preview.isNull() && !photo.isNull() &&
      previewBase.qimage().cacheKey() == photo.qimage().cacheKey()) {
    Q_EMIT finished(document_.commit(preview));
    return;
  }
  ProgressOverlay *overlay = ProgressOverlay::of(screen_);
  overlay->showStatus(tr("Please wait"), kOverlayDelayMs);
  // The photo is captured by value for the background run.
  render_->render([recipe, photo] { return recipe(photo); },
                  [this, overlay](const Image &result) {
                    overlay->dismiss();
                    Q_EMIT finished(document_.commit(result));
                  });
}

} // namespace parvello
