#pragma once

#include "pixels/Image.h"

#include <QObject>
#include <functional>

class QWidget;

namespace parvello {

class BackgroundRender;
class EditorDocument;

// A tool's Done: renders the chosen tool once at the document's full
// resolution and commits that. When the preview was already made at full
// resolution it is committed at once; otherwise the work runs off the main
// thread behind the progress overlay, which blocks input at once and shows
// itself when the work takes longer than kOverlayDelayMs.
class FullResolutionCommit : public QObject {
  Q_OBJECT
public:
  using Recipe = std::function<Image(const Image &photo)>;
  static constexpr int kOverlayDelayMs = 150;

  FullResolutionCommit(EditorDocument &document, QWidget *screen);

  // Commits `recipe` applied to currentImg. `preview` is the recipe's
  // result on `previewBase`; it is committed as it is when that base was
  // currentImg itself. Nothing is committed when the result is empty.
  void commit(const Recipe &recipe, const Image &preview = {}, const Image &previewBase = {});
  bool isBusy() const;

Q_SIGNALS:
  // A commit finished: true when it entered the history.
  void finished(bool committed);

private:
  EditorDocument &document_;
  QWidget *screen_;
  BackgroundRender *render_;
};

} // namespace parvello
