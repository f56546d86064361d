/*
 * Mirrors the editor's state into a draft folder. Releases of mouse, key or touch and history
 * changes go through schedule, which folds them into one update after the current event. update
 * asks describe for a Draft, with every picture named by pictureName or stateName, and skips it
 * when it equals the last one; otherwise it hands it to the DraftWriter, making the folder only
 * once the editor has edits. wrote, reached from the writer's written signal, points history
 * states at their files, so later drafts name those files instead of carrying pixels. restore
 * reads a draft back into the editor and records it as the last draft; discard and end drop the
 * folder and every name.
 */
#include "editor/EditorDraft.h"

#include "canvas/DraftFile.h"
#include "canvas/DraftWriter.h"
#include "canvas/LosslessPictureFile.h"
#include "editor/CanvasImageView.h"
#include "editor/CanvasView.h"
#include "editor/EditorDocument.h"
#include "editor/HistorySlot.h"
#include "editor/PhotoFrameView.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/TextStickerView.h"
#include "services/DraftFolder.h"
#include "uikit/AlertView.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>

namespace parvello {

namespace {

// Tries the four modes in turn and returns the first whose fit equals `fit`; a fit none of them
// gives comes back as ScaleToFill.
CanvasImageView::ContentMode contentMode(PictureFit fit) {
  using Mode = CanvasImageView::ContentMode;
  for (Mode mode : {Mode::ScaleToFill, Mode::AspectFit, Mode::AspectFill, Mode::Center})
    if (CanvasImageView::fit(mode) == fit)
      return mode;
  return Mode::ScaleToFill;
}

// The stickers on the canvas, bottom to top.
QList<StickerContainer *> stickersInOrder(const PhotoFrameView &editor) {
  QList<StickerContainer *> stickers;
  // Only stickers still in a scene and visible enter the draft; stable_sort keeps the registry's
  // order among stickers with equal z-values.
  for (StickerContainer *sticker : editor.stickerRegistry().allStickerView())
    if (sticker->scene() && sticker->isVisible())
      stickers << sticker;
  std::stable_sort(stickers.begin(), stickers.end(),
                   [](auto *a, auto *b) { return a->zValue() < b->zValue(); });
  return stickers;
}

} // namespace

// session_ is a random 32-bit number written in base 36; it prefixes every picture name, so names
// from this object differ from those another session gave, whose counter also starts at 0.
EditorDraft::EditorDraft(PhotoFrameView &editor)
    : QObject(&editor), editor_(editor), writer_(new DraftWriter(this)),
      session_(QString::number(QRandomGenerator::global()->generate(), 36)) {
  connect(writer_, &DraftWriter::written, this, &EditorDraft::wrote);
  connect(writer_, &DraftWriter::failed, this,
          [this](const QString &, const QString &error) { reportFailure(error); });
  connect(&editor.document(), &EditorDocument::historyChanged, this, &EditorDraft::schedule);
  // Filtering the whole application lets eventFilter see the end of every click, key or touch,
  // wherever it lands.
  qApp->installEventFilter(this);
}

EditorDraft::~EditorDraft() {
  writer_->finish();
}

QString EditorDraft::folder() const {
  return folder_ ? folder_->path() : QString();
}

bool EditorDraft::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::MouseButtonRelease:
  case QEvent::KeyRelease:
  case QEvent::TouchEnd:
    schedule();
    break;
  default:
    break;
  }
  // The base class's answer is returned, so events are only watched, never consumed.
  return QObject::eventFilter(watched, event);
}

void EditorDraft::schedule() {
  // After the event has done its work.
  if (scheduled_)
    return;
  // One flag per event-loop turn: a release that also emits historyChanged still runs update once.
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before update runs, so any event after this point schedules a new turn.
    scheduled_ = false;
    update();
  });
}

QString EditorDraft::pictureName(const Image &image,
                                 std::vector<std::pair<QString, Image>> &pictures) {
  if (image.isNull())
    return {};
  // Pictures are keyed by pixels and scale: the same QImage at 1× and 2× gets two names, while a
  // copy of an unchanged QImage shares its cacheKey and so its name.
  const std::pair key(image.qimage().cacheKey(), double(image.scale()));
  QString &name = names_[key];
  // operator[] above inserted an empty name for a new key; e.g. session "k3x" with counter 4 gives
  // picture-k3x-4 followed by LosslessPictureFile::kSuffix.
  if (name.isEmpty())
    name = QStringLiteral("picture-%1-%2%3")
               .arg(session_)
               .arg(nextName_++)
               .arg(LosslessPictureFile::kSuffix);
  // Carried every time: the writer skips it when its file is there, and
  // writes it again if a draft dropped it and a later one needs it.
  pictures.emplace_back(name, image);
  return name;
}

QString EditorDraft::stateName(const HistoryImage &state,
                               std::vector<std::pair<QString, Image>> &pictures) {
  // A state already on disk is named by its file, and its pixels are not carried.
  if (const QString file = state.draftFile(); !file.isEmpty())
    return QFileInfo(file).fileName();
  for (const auto &[name, slot] : states_)
    if (!slot.owner_before(state.handle()) && !state.handle().owner_before(slot)) {
      // Named already, its file not written yet: carried until it is.
      pictures.emplace_back(name, state.image());
      return name;
    }
  const QString name = pictureName(state.image(), pictures);
  // Remembered by its slot until wrote records the written file.
  states_[name] = state.handle();
  return name;
}

Draft EditorDraft::describe(std::vector<std::pair<QString, Image>> &pictures) {
  const EditorDocument &document = editor_.document();
  // Entries whose history slot no longer exists are dropped first, so they match no state below.
  std::erase_if(states_, [](const auto &each) { return each.second.expired(); });
  Draft draft;
  draft.canvasPt = editor_.canvasSize();
  draft.exportScale = editor_.exportScale();
  draft.photo = pictureName(document.selectedImage(), pictures);
  draft.metadata = document.selectedImage().metadata();
  const auto names = [&](const QList<HistoryImage> &states) {
    QStringList list;
    for (const HistoryImage &state : states)
      list << stateName(state, pictures);
    return list;
  };
  // A state named by more than one list gets one name: its second visit matches through states_ or
  // its file.
  draft.undo = names(document.Doneundoarray());
  draft.redo = names(document.Doneredoarray());
  draft.snapshot = names(document.Doneredolastimage());
  draft.current = pictureName(document.currentImg(), pictures);
  // Shared by the three fixed layers and by picture stickers; opacity is the effective one, as
  // seen on the canvas.
  const auto layer = [&](const CanvasImageView *view) {
    DraftItem item;
    item.picture = pictureName(view->image(), pictures);
    item.boundsPt = view->boundingRect();
    item.toCanvas = view->sceneTransform();
    item.fit = CanvasImageView::fit(view->contentMode());
    item.opacity = view->effectiveOpacity();
    item.visible = view->isVisible();
    item.center = view->center();
    item.transform = view->affineTransform();
    return item;
  };
  draft.background = layer(editor_.rearImageView1());
  draft.photoLayer = layer(editor_.rearImageView());
  draft.frame = layer(editor_.frontImageView());
  for (const StickerContainer *sticker : stickersInOrder(editor_)) {
    QGraphicsItem *content = sticker->contentView();
    DraftItem item;
    if (auto *picture = dynamic_cast<CanvasImageView *>(content)) {
      item = layer(picture);
    } else if (auto *text = dynamic_cast<TextStickerView *>(content)) {
      item.text = text->style();
      item.boundsPt = text->boundingRect();
      item.toCanvas = text->sceneTransform();
      item.opacity = text->effectiveOpacity();
    } else {
      // Contents other than pictures and text are left out of the draft.
      continue;
    }
    // stickersInOrder kept only visible stickers; the container's center and the content's own
    // transform replace what layer() took from the view.
    item.visible = true;
    item.center = sticker->center();
    item.transform = content->transform();
    item.rotation = sticker->rotation();
    item.scale = sticker->scale();
    draft.stickers.push_back(std::move(item));
  }
  return draft;
}

void EditorDraft::update() {
  // After end no draft is ever written again.
  if (ended_)
    return;
  std::vector<std::pair<QString, Image>> pictures;
  Draft draft = describe(pictures);
  // describe still ran, but its pictures are dropped with it.
  if (lastDraft_ && draft == *lastDraft_)
    return;
  if (!folder_) {
    // After a failure has been reported, no new folder is tried.
    if (!editor_.hasEdits() || reportedFailure_)
      return; // nothing worth keeping yet, or nowhere to keep it
    auto folder = std::make_unique<DraftFolder>();
    if (!folder->isValid()) {
      reportFailure(folder->errorString());
      return;
    }
    folder_ = std::move(folder);
  }
  // Stored before the write time is set, so the next comparison is not thrown off by the clock.
  lastDraft_ = draft;
  draft.written = QDateTime::currentDateTimeUtc();
  writer_->submit({folder_->path(), std::move(draft), std::move(pictures),
                   editor_.containerView()->describe()});
}

void EditorDraft::finish() {
  // The final state is queued before waiting, so it reaches the disk too.
  update();
  writer_->finish();
}

void EditorDraft::discard() {
  // Pending writes are cancelled before their folder goes.
  writer_->cancel();
  if (folder_) {
    const QString path = folder_->path();
    folder_.reset(); // the lock goes first
    DraftFolder::remove(path);
  }
  // With no last draft and no names, the next edit writes every picture into a new folder;
  // nextName_ keeps counting.
  lastDraft_.reset();
  names_.clear();
  states_.clear();
}

void EditorDraft::end() {
  // Set before discard, so an update already scheduled finds it and writes nothing.
  ended_ = true;
  discard();
}

void EditorDraft::wrote(const QString &folder, const QStringList &pictures) {
  if (folder != this->folder())
    return; // a draft discarded since
  for (const QString &name : pictures)
    if (const auto state = states_.find(name); state != states_.end()) {
      HistoryImage::fromHandle(state->second).setDraftFile(folder + QLatin1Char('/') + name);
      states_.erase(state);
    }
  Q_EMIT written();
}

void EditorDraft::reportFailure(const QString &error) {
  // failed is emitted for every failure, the alert only for the first.
  Q_EMIT failed(error);
  if (reportedFailure_)
    return;
  reportedFailure_ = true;
  showAlert(&editor_, tr("Drafts Can't Be Kept"),
            tr("Parvello could not write the draft of this edit in %1 (%2). You can go on "
               "editing, but if Parvello ends before you save, the edit is lost.")
                .arg(QDir::toNativeSeparators(DraftFolder::root()), error),
            {tr("OK")});
}

bool EditorDraft::restore(const Draft &draft, const QString &folder, QString *error) {
  // Taking the folder fails when it cannot be held (another editor has it); nothing has changed
  // yet.
  auto taken = std::make_unique<DraftFolder>(folder);
  if (!taken->isValid()) {
    if (error)
      *error = taken->errorString();
    return false;
  }
  // Each picture is read once; the rest of the history stays on disk until
  // undo or redo asks for it.
  QHash<QString, Image> read;
  // The editor was opened on the draft's photo.
  EditorDocument &document = editor_.document();
  // The photo is already loaded, so it is not read from the folder.
  read.insert(draft.photo, document.selectedImage());
  // An empty name gives a null image; a failed read is cached as null, and only the first
  // failure's reason fills `error`.
  const auto picture = [&](const QString &name) -> Image {
    if (name.isEmpty())
      return {};
    if (!read.contains(name)) {
      QString why;
      Image image = DraftFile::readPicture(folder, name, &why);
      if (image.isNull() && error && error->isEmpty())
        *error = why;
      read.insert(name, image);
    }
    return read.value(name);
  };
  const Image current = picture(draft.current);
  const Image shown = picture(draft.photoLayer.picture);
  const Image background = picture(draft.background.picture);
  const Image frame = picture(draft.frame.picture);
  std::vector<Image> stickerPictures;
  for (const DraftItem &item : draft.stickers)
    stickerPictures.push_back(item.text ? Image() : picture(item.picture));
  // Every picture is read before anything changes, so a failure leaves the editor as it was
  // opened.
  if (error && !error->isEmpty())
    return false;

  QHash<QString, HistoryImage> states;
  const auto history = [&](const QStringList &names) {
    QList<HistoryImage> list;
    for (const QString &name : names) {
      // One HistoryImage per name, shared by every list naming it; names not read above get a null
      // image and the store gets only their path.
      if (!states.contains(name))
        states.insert(name, document.historyStore().restore(folder + QLatin1Char('/') + name,
                                                            read.value(name)));
      list << states.value(name);
    }
    return list;
  };
  document.restoreHistory(history(draft.undo), history(draft.redo), history(draft.snapshot),
                          current);

  const auto place = [](CanvasImageView *view, const DraftItem &item, const Image &image) {
    view->setImage(image);
    view->setContentMode(contentMode(item.fit));
    view->setAlpha(item.opacity);
    view->setHidden(!item.visible);
    view->setCenter(item.center);
    view->setAffineTransform(item.transform);
  };
  place(editor_.rearImageView1(), draft.background, background);
  editor_.containerView()->placePhoto(draft.photoLayer.center, draft.photoLayer.transform);
  place(editor_.rearImageView(), draft.photoLayer, shown);
  place(editor_.frontImageView(), draft.frame, frame);

  StickerRegistry &registry = editor_.stickerRegistry();
  // Stickers are rebuilt bottom to top in draft order; index i matches stickerPictures.
  for (std::size_t i = 0; i < draft.stickers.size(); ++i) {
    const DraftItem &item = draft.stickers[i];
    QGraphicsItem *content = nullptr;
    if (item.text) {
      content = new TextStickerView(item.boundsPt.width(), *item.text);
    } else {
      auto *view = new CanvasImageView(item.boundsPt.size());
      view->setImage(stickerPictures[i]);
      view->setContentMode(contentMode(item.fit));
      content = view;
    }
    content->setData(0, registry.count());
    auto *container = new StickerContainer(content);
    container->setCenter(item.center);
    container->setRotation(item.rotation);
    container->setScale(item.scale);
    content->setTransform(item.transform);
    registry.place(container,
                   item.text ? StickerRegistry::Kind::Text : StickerRegistry::Kind::Picture);
  }
  // The restore ends with no sticker selected.
  registry.selectSticker(nullptr);

  // What is now on the canvas is the draft: nothing to write until it changes.
  folder_ = std::move(taken);
  // Names of the pictures read are seeded by their pixels, so describing the same pixels again
  // reuses these names instead of adding new files.
  for (const QString &name : draft.pictures()) {
    const Image image = read.value(name);
    if (!image.isNull())
      names_.insert({image.qimage().cacheKey(), double(image.scale())}, name);
  }
  std::vector<std::pair<QString, Image>> unused;
  // The restored state becomes the last draft, so update writes nothing until the canvas changes;
  // the pictures it gathers are not needed.
  lastDraft_ = describe(unused);
  return true;
}

} // namespace parvello
