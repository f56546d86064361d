#pragma once

#include "editor/EditorTool.h"
#include "pixels/Image.h"
#include "pixels/PersonCutout.h"
#include "uikit/ImageView.h"

#include <QStringList>
#include <QTransform>

class QAbstractButton;
class QWidget;

namespace parvello {

class BackgroundRender;
class BottomConstraint;
class EditorCanvas;
class EditorDocument;
class EditorPanel;
class Label;
class StickerRegistry;
class ThumbnailStrip;
class ThumbnailStripButton;

// What the background tool offers: "none", then the background pictures.
struct BackgroundParameters {
  QStringList bgArray;
};

// The background tool: a picture behind the photo. While its panel is open
// the photo is shrunk to 80 % so the background shows around it. Both modes
// work on the committed photo: in the add-background mode the photo keeps
// its own background; in the change-background mode the person cut out of
// it is shown over the background. The cut-out runs off the main thread
// behind the progress overlay and is kept until the committed photo
// changes. Done flattens what the canvas shows, without the frame and the
// live stickers, at the photo's resolution into the working photo, which
// then fills the canvas unmoved, and records it in the history.
class BackgroundTool : public EditorTool {
  Q_OBJECT
public:
  BackgroundTool(EditorDocument &document, EditorCanvas &canvas, StickerRegistry &stickers,
                 QWidget *screen);

  // Marks the add-background mode, slides the panel in and shrinks the
  // photo (the pure scale replaces any rotation or zoom; the photo stays
  // where it is).
  void open() override;
  bool isBusy() const override;
  void setUpStrips() override;

  const BackgroundParameters &parameters() const { return parameters_; }
  EditorPanel *panel() const override { return panel_; }
  void cancel() override;
  QAbstractButton *addBgBtn() const { return addBgBtn_; }
  QAbstractButton *changeBgBtn() const { return changeBgBtn_; }
  Label *addBgLbl() const { return addBgLbl_; }
  Label *changeBGLbl() const { return changeBGLbl_; }
  QWidget *bgView() const { return bgView_; }
  ThumbnailStrip *bgScrollView() const { return bgScrollView_; }
  int bgScrollViewCount() const;
  BottomConstraint *bgViewBottomConstraint() const;

  // The add-background mode: the photo as it was handed over.
  void addBgBtnTapped();
  // The change-background mode: the person cut out of the photo; a photo
  // without a person stays as it is and a message says so.
  void changeBgBtnTapped();
  // Shows the background of the sender's tag (0: none), fitted.
  void bgButtonTapped(ThumbnailStripButton *sender);
  // Flattens the canvas into the working photo (the canvas looks the same
  // afterwards) and hides the panel.
  void bgDone();

  // The photo both modes work on: the committed photo when the panel
  // opened.
  const Image &basePhoto() const { return basePhoto_; }

  static inline const QString kNoPersonTitle = QStringLiteral("No Person Found");

private:
  void markBgMode(bool changeMode);
  void showCutOut(const Image &cut);
  void cutOutArrived(PersonCutout::Outcome outcome, const Image &cut);

  EditorDocument &document_;
  EditorCanvas &canvas_;
  StickerRegistry &stickers_;
  BackgroundParameters parameters_;
  EditorPanel *panel_;
  QAbstractButton *addBgBtn_;
  QAbstractButton *changeBgBtn_;
  Label *addBgLbl_;
  Label *changeBGLbl_;
  QWidget *bgView_;
  ThumbnailStrip *bgScrollView_ = nullptr;
  QWidget *screen_;
  BackgroundRender *cutOut_;
  Image basePhoto_;
  // The canvas when the panel opened: the committed and the shown photo,
  // the photo's placement and the background picture.
  struct Opened {
    Image current;
    Image shown;
    QTransform photoTransform;
    Image background;
    ImageView::ContentMode backgroundMode = ImageView::ContentMode::ScaleToFill;
  } opened_;
};

} // namespace parvello
