#pragma once

#include "pixels/Image.h"
#include "uikit/CollectionView.h"
#include "uikit/ViewController.h"

#include <QKeySequence>
#include <QList>
#include <QStringList>
#include <optional>

class QAbstractButton;
class QAction;

namespace parvello {

class AdjustmentsTool;
class BackgroundTool;
class BottomConstraint;
class CanvasImageView;
class CanvasView;
class EditorDocument;
class EditorDraft;
class EditorPanel;
class EffectsTool;
class FiltersTool;
class FramesTool;
class GalleryTool;
class PhotoGestures;
class StickerRegistry;
class StickersTool;
class TextTool;

// The tool menu's items, in order.
enum class ToolMenuItem { Frames, Effects, Filters, Tools, Background, Text, Sticker, Gallery };

// The editor screen: the top bar, the canvas, the tool menu and the tools,
// each tool owning its panel and settings. The document (photo, working
// images, history) lives in EditorDocument. The screen's methods are spread
// over one source file per concern (layout, history, tool menu, tool menu
// collection, export).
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
  // The edit in progress on disk (made on load).
  EditorDraft &draft() const { return *draft_; }
  // Unset until the editor is handed a photo; true until the first tool is
  // chosen, which the tool menu marks only from then on.
  std::optional<bool> isFirst() const { return isFirst_; }
  void setIsFirst(bool first) { isFirst_ = first; }

  // ---- Canvas ----
  CanvasView *containerView() const { return containerView_; }
  CanvasImageView *rearImageView1() const; // background picture
  CanvasImageView *rearImageView() const;  // working photo
  CanvasImageView *frontImageView() const; // frame
  StickerRegistry &stickerRegistry() const { return *stickerRegistry_; }

  // ---- Tool menu and top bar ----
  CollectionView *mainCollection() const { return mainCollection_; }
  // The tool chosen last.
  ToolMenuItem mainCollectBtnIndex() const { return mainCollectBtnIndex_; }
  BottomConstraint *overlayViewBottomConstraint() const;
  QAbstractButton *backButton() const { return backButton_; }
  QAbstractButton *undoButton() const { return undoButton_; }
  QAbstractButton *redoButton() const { return redoButton_; }
  QAbstractButton *shareButton() const { return shareButton_; }
  // The top bar's commands; their buttons trigger them and so do their
  // keyboard shortcuts while the editor is the screen on top.
  QAction *backAction() const { return backAction_; }
  QAction *undoAction() const { return undoAction_; }
  QAction *redoAction() const { return redoAction_; }
  QAction *shareAction() const { return shareAction_; }

  // ---- Life of the screen ----
  void viewDidLoad() override;

  // Makes another photo the subject of the document (the gallery flow).
  void replaceDocumentPhoto(const Image &photo);

  // ---- History ----
  void undoBtn(QObject *sender);
  void redoBtn(QObject *sender);

  // ---- Tool menu and panels ----
  void chooseTool(ToolMenuItem tool);
  void showPanel(BottomConstraint *constraint);

  // ---- The tool menu's collection (its data source and delegate) ----
  int numberOfItemsInSection(CollectionView *collectionView, int section) override;
  CollectionViewCell *cellForItemAtIndex(CollectionView *collectionView, int index) override;
  void didSelectItemAtIndex(CollectionView *collectionView, int index) override;

  // ---- Tools ----
  FramesTool &frames() const { return *frames_; }
  EffectsTool &effects() const { return *effects_; }
  FiltersTool &filters() const { return *filters_; }
  AdjustmentsTool &adjustments() const { return *adjustments_; }
  BackgroundTool &background() const { return *background_; }
  StickersTool &stickers() const { return *stickers_; }
  TextTool &text() const { return *text_; }
  GalleryTool &gallery() const { return *gallery_; }
  // Moving, zooming and turning the photo on the canvas.
  PhotoGestures &photoGestures() const { return *photoGestures_; }

  // ---- Export and leaving ----
  // The canvas at the device's pixel scale.
  Image flattenCanvas() const;
  // Pixels per point of the exported picture (ExportSize, from the
  // committed photo).
  qreal exportScale() const;
  // The canvas as Share hands it on: at exportScale().
  Image exportPicture() const;
  void shareBtn(QObject *sender);
  // Leaves the editor; when there are edits, asks first whether to drop them.
  void backBtn(QObject *sender);
  // Whether leaving now would drop anything the user did: a commit or an
  // undo, a pending preview, a frame, a sticker, a moved or zoomed photo.
  bool hasEdits() const;
  // Edits that no save holds: a save from the share screen covers them
  // while the canvas shows exactly what was saved.
  bool hasUnsavedEdits() const;
  // Closing the window with unsaved edits asks as Back does.
  QWidget *askBeforeClosing(const std::function<void()> &close) override;
  void presentedScreenSavedPicture() override;

  // The canvas size in points.
  QSizeF canvasSize() const;

  // The tool menu's height where the screen has room for it.
  static constexpr int kToolMenuHeight = 84;

  // What the GALLERY item starts: the gallery tool's picker unless a test
  // replaces it.
  std::function<void()> openPhotoPicker;

protected:
  // A tap on the canvas away from every sticker clears the selection.
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // Layout: builds every outlet of the screen.
  void buildLayout();
  void buildTopBar();
  // A top-bar command with its shortcuts, triggered by `button` too.
  QAction *addBarAction(QAbstractButton *button, const QString &name,
                        const QList<QKeySequence> &shortcuts, std::function<void()> run);
  void buildToolMenu();
  void buildPanels();
  void placeCanvas();
  // Keyboard: the commands, the panel they answer, and its Done or Cancel.
  void setUpKeyCommands();
  EditorPanel *openPanel() const;
  void answerOpenPanel(bool done);
  void leaveEditor();
  // "Discard your edits?" over `screen`; Discard runs `discard`, Esc keeps
  // editing.
  QWidget *askToDiscard(QWidget *screen, const QString &message, std::function<void()> discard);
  void setUpStrips();

  EditorDocument *document_;
  EditorDraft *draft_ = nullptr;
  std::optional<bool> isFirst_;
  std::optional<QPoint> canvasPress_;
  ToolMenuItem mainCollectBtnIndex_ = ToolMenuItem::Frames;
  // The tool menu's titles and icons, filled on load.
  QStringList commonTextArr_, commonImgArr_, commonImg1Arr_;
  CollectionView *mainCollection_ = nullptr;
  EditorPanel *overlayPanel_ = nullptr;
  QAbstractButton *backButton_ = nullptr;
  QAbstractButton *undoButton_ = nullptr;
  QAbstractButton *redoButton_ = nullptr;
  QAbstractButton *shareButton_ = nullptr;
  QAction *backAction_ = nullptr;
  QAction *undoAction_ = nullptr;
  QAction *redoAction_ = nullptr;
  QAction *shareAction_ = nullptr;
  CanvasView *containerView_ = nullptr;
  FramesTool *frames_ = nullptr;
  EffectsTool *effects_ = nullptr;
  FiltersTool *filters_ = nullptr;
  AdjustmentsTool *adjustments_ = nullptr;
  BackgroundTool *background_ = nullptr;
  StickersTool *stickers_ = nullptr;
  TextTool *text_ = nullptr;
  GalleryTool *gallery_ = nullptr;
  PhotoGestures *photoGestures_ = nullptr;
  StickerRegistry *stickerRegistry_ = nullptr;
  // What the canvas showed when its picture was last saved.
  Image savedCanvas_;
};

} // namespace parvello
