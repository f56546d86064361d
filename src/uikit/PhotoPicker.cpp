/*
 * Shows the photo picker: a bar, a horizontal row of album chips and a grid of photos. It serves
 * as data source and delegate of both collection views and tells them apart by pointer. Opening an
 * album lists its folder on a worker thread, and a generation counter drops any listing that a
 * newer one overtook. Thumbnails come from a loader sized to the cell in device pixels, whose
 * loaded signal updates the cell on screen; requests for cells scrolled away are dropped. A picked
 * photo is read at full size off the main thread and reported through didPickPhoto, while a draft
 * is reported through didPickDraft.
 */
#include "uikit/PhotoPicker.h"

#include "services/DeviceProfile.h"
#include "services/PhotoLibrary.h"
#include "uikit/AlbumChipCell.h"
#include "uikit/AlertView.h"
#include "uikit/DesktopDialog.h"
#include "uikit/PathWrap.h"
#include "uikit/PhoneStyle.h"
#include "uikit/PhotoGridCell.h"
#include "uikit/TextButton.h"
#include "uikit/ThumbnailLoader.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QThreadPool>
#include <QtMath>

namespace parvello {

namespace {

constexpr int kBarHeight = 44;
constexpr int kAlbumRowHeight = 44;

PhotoPicker::FolderChooser &folderChooser() {
  // Empty unless set, and then chooseFolder uses the file dialog.
  static PhotoPicker::FolderChooser chooser;
  return chooser;
}

// Runs `work` on a worker thread and hands its result to `done` on the main
// thread, unless `context` is gone by then.
template <typename Result>
void inBackground(QObject *context, std::function<Result()> work,
                  std::function<void(const Result &)> done) {
  // Only done is skipped when the context is gone; work runs either way. The queued call on qApp
  // runs done in the main thread's event loop.
  QPointer<QObject> receiver(context);
  QThreadPool::globalInstance()->start([receiver, work = std::move(work), done = std::move(done)] {
    const Result result = work();
    QMetaObject::invokeMethod(
        qApp,
        [receiver, done, result] {
          if (receiver)
            done(result);
        },
        Qt::QueuedConnection);
  });
}

} // namespace

void PhotoPicker::setFolderChooser(FolderChooser chooser) {
  folderChooser() = std::move(chooser);
}

PhotoPicker::PhotoPicker(const QList<PhotoAlbum> &albums, QWidget *parent)
    : ViewController(parent), albums_(albums) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, phone::background());
  setPalette(colours);

  cancelButton = new TextButton(tr("Cancel"), false, this);
  addFolderButton = new TextButton(tr("Add Folder…"), false, this);
  addFolderButton->setToolTip(tr("Add a folder of photos as an album"));
  titleLabel = new QLabel(tr("Photos"), this);
  titleLabel->setFont(phone::font(17, true));
  titleLabel->setAlignment(Qt::AlignCenter);
  titleLabel->setStyleSheet(phone::labelSheet(phone::text()));
  connect(cancelButton, &QPushButton::clicked, this, &PhotoPicker::cancel);
  connect(addFolderButton, &QPushButton::clicked, this, &PhotoPicker::chooseFolder);

  albumCollection = new CollectionView(this);
  albumCollection->collectionViewLayout()->setScrollDirection(Qt::Horizontal);
  albumCollection->collectionViewLayout()->setMinimumLineSpacing(8);
  albumCollection->collectionViewLayout()->setSectionInset(QMarginsF(12, 0, 12, 0));
  albumCollection->registerClass<AlbumChipCell>(AlbumChipCell::kReuseIdentifier);
  albumCollection->setDataSource(this);
  albumCollection->setDelegate(this);

  photoCollection = new CollectionView(this);
  photoCollection->collectionViewLayout()->setMinimumLineSpacing(kSpacing);
  photoCollection->collectionViewLayout()->setMinimumInteritemSpacing(kSpacing);
  photoCollection->collectionViewLayout()->setJustifiesLines(false);
  photoCollection->registerClass<PhotoGridCell>(PhotoGridCell::kReuseIdentifier);
  photoCollection->setDataSource(this);
  photoCollection->setDelegate(this);
  // Scrolling prunes the thumbnail requests to what is still on screen.
  connect(photoCollection, &CollectionView::contentOffsetChanged, this,
          &PhotoPicker::keepVisibleRequests);

  emptyLabel = new QLabel(this);
  emptyLabel->setFont(phone::font(14));
  emptyLabel->setAlignment(Qt::AlignCenter);
  emptyLabel->setWordWrap(true);
  emptyLabel->setStyleSheet(phone::labelSheet(phone::hintText()));
  // Clicks pass through the empty-album message to the grid beneath.
  emptyLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  emptyLabel->hide();
  addKeyCommand(QKeySequence(Qt::Key_Escape), [this] { cancel(); });
}

PhotoPicker::~PhotoPicker() = default;

void PhotoPicker::viewDidLoad() {
  layoutViews();
  // Cell side in points times the device scale, rounded up: 97 pt at scale 2.5 asks for 243 px
  // thumbnails.
  const int sidePx = qCeil(cellSidePt() * DeviceProfile::current().scale);
  thumbnails_ = new ThumbnailLoader(sidePx, this);
  connect(thumbnails_, &ThumbnailLoader::loaded, this, &PhotoPicker::thumbnailLoaded);
  albumCollection->reloadData();
  int first = 0;
  for (int i = 0; i < albums_.size(); ++i)
    if (albums_[i].folder == lastSelectedCollection)
      first = i;
  openAlbum(first);
}

void PhotoPicker::layoutViews() {
  const int w = width();
  const int top = DeviceProfile::current().safeTopPt();
  cancelButton->setGeometry(4, top, 84, kBarHeight);
  addFolderButton->setGeometry(w - 124, top, 120, kBarHeight);
  // Fills the space between the two buttons: from 92 to w − 128, which ends 4 before the add
  // button at w − 124.
  titleLabel->setGeometry(92, top, w - 220, kBarHeight);
  const int albumTop = top + kBarHeight;
  albumCollection->setGeometry(0, albumTop, w, kAlbumRowHeight);
  const int gridTop = albumTop + kAlbumRowHeight + 4;
  photoCollection->setGeometry(0, gridTop, w, height() - gridTop);
  // The last row can scroll clear of the home indicator.
  photoCollection->collectionViewLayout()->setSectionInset(
      QMarginsF(0, 0, 0, DeviceProfile::current().safeBottomPt()));
  emptyLabel->setGeometry(24, gridTop, w - 48, qMin(200, height() - gridTop));
}

qreal PhotoPicker::cellSidePt() const {
  // Columns plus the gaps between them must fit the width. Rounding down keeps a fraction from
  // pushing the last column onto a new line. For instance, 3 columns 2 apart on a width of 390
  // give floor(386 / 3) = 128.
  return std::floor((width() - (kColumns - 1) * kSpacing) / kColumns);
}

void PhotoPicker::addDraftsAlbum() {
  // Lists the kept drafts synchronously and adds the album, after all others, only when there is
  // at least one draft.
  if (!DraftFolder::kept().isEmpty())
    albums_.append({tr("Drafts"), DraftFolder::root(), false, true});
}

void PhotoPicker::deleteDraft(int index) {
  if (index < 0 || index >= drafts_.size())
    return;
  const QString folder = drafts_[index].path;
  // The alert can answer after the picker is gone. Reopening the current album lists again, so the
  // deleted draft leaves the grid.
  QPointer<PhotoPicker> picker(this);
  AlertView *alert =
      showAlert(this, tr("Delete Draft?"), tr("The edit kept in this draft is deleted for good."),
                {tr("Delete"), tr("Cancel")},
                {[picker, folder] {
                   DraftFolder::remove(folder);
                   if (picker)
                     picker->openAlbum(picker->currentAlbum());
                 },
                 {}});
  // Escape answers with Cancel, the second button.
  alert->setEscapeButton(1);
}

void PhotoPicker::openAlbum(int index) {
  if (index < 0 || index >= albums_.size())
    return;
  current_ = index;
  albumCollection->selectItem(index);
  albumCollection->scrollToItem(index);
  const PhotoAlbum album = albums_[index];
  // Emitted on every opening, so the last album is always remembered.
  Q_EMIT collectionOpened(album.folder);

  // The grid empties at once, so the old album's photos don't linger while the new listing runs.
  photos_.clear();
  photoIndex_.clear();
  photoCollection->reloadData();
  photoCollection->setContentOffset({0, 0});
  emptyLabel->hide();
  listing_ = true;
  // The value this listing must still match when its result arrives.
  const int generation = ++generation_;
  const QString folder = album.folder;
  drafts_.clear();
  // Drafts lead photos_, so an index below drafts_.size() marks a draft cell, and its photo is the
  // draft's thumbnail.
  if (album.drafts) {
    inBackground<QList<DraftFolder::Entry>>(
        this, [] { return DraftFolder::kept(); },
        [this, generation, folder](const QList<DraftFolder::Entry> &drafts) {
          // Checked before drafts_ is written; showPhotos checks only afterwards, so without this
          // an overtaken listing would replace the newer album's drafts.
          if (generation != generation_)
            return;
          drafts_ = drafts;
          QStringList thumbnails;
          for (const DraftFolder::Entry &draft : drafts)
            thumbnails << draft.thumbnail;
          showPhotos(generation, folder, thumbnails);
        });
    return;
  }
  inBackground<QStringList>(
      this, [folder] { return PhotoAlbums::photosIn(folder); },
      [this, generation, folder](const QStringList &photos) {
        showPhotos(generation, folder, photos);
      });
}

void PhotoPicker::showPhotos(int generation, const QString &folder, const QStringList &photos) {
  // A listing overtaken by another album's is dropped.
  if (generation != generation_)
    return;
  listing_ = false;
  photos_ = photos;
  photoIndex_.clear();
  photoIndex_.reserve(photos.size());
  // Maps each path to its row, for thumbnail updates and deletes. If a path is listed twice, its
  // last row wins.
  for (int i = 0; i < photos.size(); ++i)
    photoIndex_.insert(photos[i], i);
  photoCollection->reloadData();
  if (photos.isEmpty()) {
    // Three cases: no drafts, a folder that exists but has no photos, and a folder that is missing
    // or unreadable.
    const QString why = albums_[current_].drafts ? tr("No drafts kept.")
                        : QFileInfo(folder).isDir()
                            ? tr("No photos in “%1” yet.").arg(albums_[current_].title)
                            : tr("The folder “%1” doesn't exist or can't be read.")
                                  .arg(QDir::toNativeSeparators(folder));
    // Sized to the label's width, so a long path in the message breaks at its separators.
    emptyLabel->setText(PathWrap::forLabel(why, emptyLabel->font(), emptyLabel->width()));
    emptyLabel->show();
  }
  // Emitted for empty albums too.
  Q_EMIT albumListed();
}

int PhotoPicker::numberOfItemsInSection(CollectionView *collectionView, int) {
  return int(collectionView == albumCollection ? albums_.size() : photos_.size());
}

CollectionViewCell *PhotoPicker::cellForItemAtIndex(CollectionView *collectionView, int index) {
  if (collectionView == albumCollection) {
    auto *chip = static_cast<AlbumChipCell *>(
        collectionView->dequeueReusableCell(AlbumChipCell::kReuseIdentifier, index));
    chip->setTitle(albums_[index].title, QDir::toNativeSeparators(albums_[index].folder));
    return chip;
  }
  auto *cell = static_cast<PhotoGridCell *>(
      collectionView->dequeueReusableCell(PhotoGridCell::kReuseIdentifier, index));
  const QString &path = photos_[index];
  // Null while the thumbnail is loading. The cell is marked unreadable only when it is null and
  // the loader reports that the path failed.
  const QImage thumbnail = thumbnails_->thumbnail(path);
  cell->setPhoto(path, thumbnail, thumbnail.isNull() && thumbnails_->failed(path));
  const bool draft = index < drafts_.size();
  cell->setCaption(
      draft ? QLocale().toString(drafts_[index].written.toLocalTime(), QLocale::ShortFormat)
            : QString());
  cell->setDeletable(draft);
  // Drops the connection from this cell's previous use; otherwise a recycled cell could delete a
  // draft through a stale connection or fire twice.
  cell->disconnect(this);
  if (draft)
    connect(cell, &PhotoGridCell::deleteRequested, this,
            [this, cell] { deleteDraft(int(photoIndex_.value(cell->path(), -1))); });
  return cell;
}

std::optional<QSizeF> PhotoPicker::sizeForItemAtIndex(CollectionView *collectionView,
                                                      CollectionViewFlowLayout *, int index) {
  if (collectionView == albumCollection)
    return QSizeF(AlbumChipCell::widthFor(albums_[index].title), AlbumChipCell::kHeight);
  const qreal side = cellSidePt();
  return QSizeF(side, side);
}

void PhotoPicker::didSelectItemAtIndex(CollectionView *collectionView, int index) {
  if (collectionView == albumCollection) {
    // Tapping the open album again does not list it again.
    if (index != current_)
      openAlbum(index);
    return;
  }
  pickPhoto(index);
}

void PhotoPicker::thumbnailLoaded(const QString &path, const QImage &thumbnail, bool final) {
  const int index = photoIndex_.value(path, -1);
  // A thumbnail for a path not in this album's listing is ignored.
  if (index < 0)
    return;
  if (auto *cell = static_cast<PhotoGridCell *>(photoCollection->cellForItem(index)))
    cell->setPhoto(path, thumbnail, final && thumbnail.isNull());
}

void PhotoPicker::keepVisibleRequests() {
  // Photos flung past are not decoded any more.
  QSet<QString> wanted;
  for (const int index : photoCollection->indexesForVisibleItems())
    wanted.insert(photos_.value(index));
  thumbnails_->keepOnly(wanted);
}

void PhotoPicker::pickPhoto(int index) {
  // reading_ blocks a second pick while a photo is still being read.
  if (reading_ || index < 0 || index >= photos_.size())
    return;
  // Drafts are not read here; the listener resumes them from their folder.
  if (index < drafts_.size()) {
    Q_EMIT didPickDraft(drafts_[index].path);
    return;
  }
  reading_ = true;
  photoCollection->selectItem(index);
  // The selection and busy cursor show the read in progress until photoRead.
  setCursor(Qt::BusyCursor);
  const QString path = photos_[index];
  struct Read {
    Image photo;
    QString error;
  };
  inBackground<Read>(
      this,
      [path] {
        Read read;
        read.photo = Image::fromFile(path, &read.error);
        return read;
      },
      [this, path](const Read &read) { photoRead(path, read.photo, read.error); });
}

void PhotoPicker::photoRead(const QString &path, const Image &photo, const QString &error) {
  reading_ = false;
  unsetCursor();
  if (photo.isNull()) {
    // The selection is cleared, so the failed photo doesn't stay marked.
    photoCollection->deselectItem(photoCollection->selectedIndex());
    showAlert(this, tr("Can't Open Photo"), error, {tr("OK")});
    return;
  }
  Q_EMIT didPickPhoto(path, photo);
}

bool PhotoPicker::addFolder(const QString &folder) {
  if (!PhotoAlbums::addFolder(folder)) {
    showAlert(this, tr("Can't Add Folder"),
              tr("“%1” is not a folder Parvello can read.").arg(QDir::toNativeSeparators(folder)),
              {tr("OK")});
    return false;
  }
  // The folder exists by now, since PhotoAlbums::addFolder checked it, so its canonical path is
  // not empty.
  const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  const QString key = QFileInfo(path).canonicalFilePath();
  for (int i = 0; i < albums_.size(); ++i) {
    // A folder that is already an album, by canonical path, is opened rather than shown twice.
    if (QFileInfo(albums_[i].folder).canonicalFilePath() == key) {
      openAlbum(i);
      return true;
    }
  }
  // Builds the one added album, with its title and added flag, exactly as the full list would.
  albums_.append(PhotoAlbums::make({}, {}, {path}).value(0));
  albumCollection->reloadData();
  openAlbum(int(albums_.size()) - 1);
  return true;
}

void PhotoPicker::chooseFolder() {
  QString folder;
  if (folderChooser()) {
    folder = folderChooser()(window());
  } else {
    // It starts in the photo library, where the user's albums are.
    const QString library = PhotoLibrary::current().folder();
    QFileDialog dialog(window(), tr("Add Folder"),
                       QFileInfo(library).isDir() ? library : QDir::homePath());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    DesktopDialog::placeOver(&dialog, window());
    // Only an accepted dialog with a selection yields a folder; otherwise nothing is added.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      folder = dialog.selectedFiles().first();
  }
  if (!folder.isEmpty())
    addFolder(folder);
}

void PhotoPicker::cancel() {
  // Only reports; dismissing the picker is left to the listener.
  Q_EMIT didCancel();
}

} // namespace parvello
