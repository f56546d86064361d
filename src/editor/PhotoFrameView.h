#pragma once

#include "pixels/Image.h"
#include "uikit/CollectionView.h"
#include "uikit/ViewController.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <optional>

class QAbstractButton;
class QTextEdit;
class QPushButton;

namespace parvello {

class AdjustmentsTool;
class BackgroundTool;
class BottomConstraint;
class CanvasImageView;
class CanvasView;
class EditorDocument;
class EditorPanel;
class EffectsTool;
class FiltersTool;
class FramesTool;
class Label;
class Slider;
class StickerContainer;
class StickerRegistry;
class ThumbnailStrip;
class ThumbnailStripButton;

// The editor screen. It owns the whole editing document while it is open: the
// photo it was handed, the working images the tools produce, the undo and
// redo history, the layered canvas the picture is composed on and the state of
// every tool. Its methods are spread over one source file per concern
// (document, layout, history, tool menu, collections, strips, frames,
// background, export).
class PhotoFrameView : public ViewController,
                       public CollectionViewDataSource,
                       public CollectionViewDelegate {
  Q_OBJECT
public:
  explicit PhotoFrameView(QWidget *parent = nullptr);
  ~PhotoFrameView() override;

  static inline const QString kIdentifier = QStringLiteral("PhotoFrameView");
  // Makes the screen available to ScreenRegistry under its identifier.
  static void registerScreen();

  // The photo, the working images and the history.
  EditorDocument &document() const { return *document_; }
  std::optional<bool> isFirst;

  // ---- Canvas ----
  CanvasView *containerView() const { return containerView_; }
  CanvasImageView *rearImageView1() const; // background picture
  CanvasImageView *rearImageView() const;  // working photo
  CanvasImageView *frontImageView() const; // frame
  StickerRegistry &stickerRegistry() const { return *stickerRegistry_; }

  // ---- Tool state ----
  int mainCollectBtnIndex = 0;
  int catBtnTag = 0;
  bool isTextNew = false;
  int strokeWidth = 0;
  QColor strokeColor = Qt::white;
  QColor txtColor = Qt::white;
  QColor lblBgColor = Qt::black;
  double bgcolorOpacity = 1.0;
  QFont selectedFont;

  // ---- Catalogues copied at creation ----
  QStringList txtCatArr, fontArr;
  QList<QStringList> sticker2DArray;
  QStringList stickCatArr;
  // ... and filled on load.
  QStringList commonTextArr, commonImgArr, commonImg1Arr;
  QStringList stickerArray;

  // ---- Views the editor creates ----
  QTextEdit *textBox = nullptr;
  ThumbnailStrip *stickerScrollView = nullptr;
  ThumbnailStrip *txtCatScrollView = nullptr;
  ThumbnailStrip *fontScrollView = nullptr;
  int stickerScrollViewCount = 0;
  int txtCatScrollViewCount = 0;
  int fontScrollViewCount = 0;

  // ---- Outlets (built by buildLayout, the screen's layout) ----
  CollectionView *mainCollection = nullptr;
  CollectionView *stickerCollection = nullptr;
  // Strip hosts and panel areas.
  QWidget *overlayView = nullptr;
  QWidget *stickerCatView = nullptr;
  QWidget *textView = nullptr;
  QWidget *textCatView = nullptr;
  QWidget *fontView = nullptr;
  QWidget *colorView = nullptr;
  QWidget *colorOpacityView = nullptr;
  QWidget *alignView = nullptr;
  QWidget *spacingView = nullptr;
  BottomConstraint *overlayViewBottomConstraint = nullptr;
  BottomConstraint *stickerViewBottomConstraint = nullptr;
  BottomConstraint *textAdjustViewBottomConstraint = nullptr;
  Slider *mainSlider = nullptr;
  Slider *characterSpacingSlider = nullptr;
  Slider *lineSpacingSlider = nullptr;
  Label *sliderLbl = nullptr;
  QAbstractButton *leftAlignBtn = nullptr;
  QAbstractButton *centerAlignBtn = nullptr;
  QAbstractButton *rightAlignBtn = nullptr;
  // Top bar and the panels' own buttons.
  QAbstractButton *backButton = nullptr;
  QAbstractButton *undoButton = nullptr;
  QAbstractButton *redoButton = nullptr;
  QAbstractButton *shareButton = nullptr;
  EditorPanel *overlayPanel = nullptr;
  EditorPanel *stickerPanel = nullptr;
  EditorPanel *textAdjustPanel = nullptr;

  // ---- Life of the screen ----
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool prefersLightStatusBar() const { return true; }

  // Makes another photo the subject of the document (the gallery flow).
  void replaceDocumentPhoto(const Image &photo);

  // ---- History ----
  void undoBtn(QObject *sender);
  void redoBtn(QObject *sender);

  // ---- Tool menu and panels ----
  void chooseTool(int index);
  void showPanel(BottomConstraint *constraint);
  void hidePanel(BottomConstraint *constraint, qreal value, int durationMs);
  void stickerDone(QObject *sender);
  void txtAdjustDone(QObject *sender);
  void txtAdjustCross(QObject *sender);
  void textviewcrossBtn(QObject *sender);
  void textviewdoneBtn(QObject *sender);

  // ---- Collections (data source and delegate of all four) ----
  int numberOfItemsInSection(CollectionView *collectionView, int section) override;
  CollectionViewCell *cellForItemAtIndex(CollectionView *collectionView, int index) override;
  std::optional<QSizeF> sizeForItemAtIndex(CollectionView *collectionView,
                                           CollectionViewFlowLayout *layout, int index) override;
  std::optional<qreal> minimumLineSpacingForSection(CollectionView *collectionView,
                                                    CollectionViewFlowLayout *layout,
                                                    int section) override;
  std::optional<qreal> minimumInteritemSpacingForSection(CollectionView *collectionView,
                                                         CollectionViewFlowLayout *layout,
                                                         int section) override;
  void didSelectItemAtIndex(CollectionView *collectionView, int index) override;

  // Puts a new picture sticker in the middle of the canvas and selects it.
  void placeSticker(const QString &name);

  // ---- Strips ----
  void stickCatTapped(ThumbnailStripButton *sender);
  void txtCatbuttonTapped(ThumbnailStripButton *sender);
  void fontbuttonTapped(ThumbnailStripButton *sender);
  // Shows text style tab `index` (0 … 5) with its controls.
  void selectTextTab(int index);

  // ---- Tools ----
  FramesTool &frames() const { return *frames_; }
  EffectsTool &effects() const { return *effects_; }
  FiltersTool &filters() const { return *filters_; }
  AdjustmentsTool &adjustments() const { return *adjustments_; }
  BackgroundTool &background() const { return *background_; }

  // ---- Background ----

  // ---- Export and leaving ----
  Image flattenCanvas() const;
  void shareBtn(QObject *sender);
  void backBtn(QObject *sender);

  // The canvas size in points.
  QSizeF canvasSize() const;

  // Tests and the later tools hook in here: the photo picker of the gallery
  // tool and the filter/effect renderers come from their own modules.
  std::function<void()> openPhotoPicker;

private:
  // Layout: builds every outlet of the screen.
  void buildLayout();
  void buildTopBar();
  void buildToolMenu();
  void buildPanels();
  void buildTextEntry();
  void placeCanvas();
  void setUpStrips();
  void setUpCollections();
  void markAlignButton(QAbstractButton *button);
  void setUpTextBox();
  // The text style panel follows an activated sticker.
  void followSticker(StickerContainer *container);

  EditorDocument *document_;
  CanvasView *containerView_ = nullptr;
  FramesTool *frames_ = nullptr;
  EffectsTool *effects_ = nullptr;
  FiltersTool *filters_ = nullptr;
  AdjustmentsTool *adjustments_ = nullptr;
  BackgroundTool *background_ = nullptr;
  StickerRegistry *stickerRegistry_ = nullptr;
};

} // namespace parvello
