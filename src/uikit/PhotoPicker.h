#pragma once

#include "pixels/Image.h"
#include "services/DraftFolder.h"
#include "uikit/CollectionView.h"
#include "uikit/PhotoAlbums.h"
#include "uikit/ViewController.h"

#include <functional>

class QLabel;
class QPushButton;

namespace parvello {

class ThumbnailLoader;

// The photo picker of a desktop: albums are folders (see PhotoAlbums), shown
// as a row of album chips over a grid of square thumbnails, newest first.
// Still images only, one photo. A tap reads the photo at full size off the
// main thread; a photo that can't be read gets an alert and the picker stays.
// Where the caller can resume drafts, a last "Drafts" album lists the kept
// drafts (thumbnail and date): a tap reports the draft, its delete button
// deletes it after asking.
// The picker reports the album the user opens, the picked photo and Cancel;
// the screen that presented it dismisses it.
class PhotoPicker : public ViewController,
                    public CollectionViewDataSource,
                    public CollectionViewDelegate {
  Q_OBJECT
public:
  explicit PhotoPicker(const QList<PhotoAlbum> &albums = PhotoAlbums::available(),
                       QWidget *parent = nullptr);
  ~PhotoPicker() override;

  // The folder of the album to open first; set before the picker is shown.
  // An album that is gone opens the first album instead.
  QString lastSelectedCollection;

  QPushButton *cancelButton = nullptr;
  QPushButton *addFolderButton = nullptr;
  QLabel *titleLabel = nullptr;
  CollectionView *albumCollection = nullptr;
  CollectionView *photoCollection = nullptr;
  // Says why the grid is empty.
  QLabel *emptyLabel = nullptr;

  QList<PhotoAlbum> albums() const { return albums_; }
  int currentAlbum() const { return current_; }
  // The photos of the open album, newest first (empty while they are listed).
  QStringList photos() const { return photos_; }
  bool isListing() const { return listing_; }
  bool isReadingPhoto() const { return reading_; }
  ThumbnailLoader *thumbnails() const { return thumbnails_; }

  void viewDidLoad() override;

  // Adds the Drafts album when drafts are kept (before the picker loads).
  void addDraftsAlbum();
  // The drafts the open Drafts album lists, newest first.
  QList<DraftFolder::Entry> drafts() const { return drafts_; }
  // Asks, then deletes draft `index` of the Drafts album.
  void deleteDraft(int index);

  void openAlbum(int index);
  // What a tap on photo `index` does.
  void pickPhoto(int index);
  // Adds `folder` as an album (remembered in the settings) and opens it.
  bool addFolder(const QString &folder);
  void cancel();

  // Asks for a folder to add; a folder dialog unless replaced (tests).
  using FolderChooser = std::function<QString(QWidget *parent)>;
  static void setFolderChooser(FolderChooser chooser);

  // ---- Data source and delegate of both collections ----
  int numberOfItemsInSection(CollectionView *collectionView, int section) override;
  CollectionViewCell *cellForItemAtIndex(CollectionView *collectionView, int index) override;
  std::optional<QSizeF> sizeForItemAtIndex(CollectionView *collectionView,
                                           CollectionViewFlowLayout *layout, int index) override;
  void didSelectItemAtIndex(CollectionView *collectionView, int index) override;

  static constexpr int kColumns = 4;
  static constexpr qreal kSpacing = 2;

Q_SIGNALS:
  void collectionOpened(const QString &folder);
  // The open album's photos are listed and the grid shows them.
  void albumListed();
  void didPickPhoto(const QString &path, const Image &photo);
  void didPickDraft(const QString &folder);
  void didCancel();

private:
  void layoutViews();
  void chooseFolder();
  void showPhotos(int generation, const QString &folder, const QStringList &photos);
  void photoRead(const QString &path, const Image &photo, const QString &error);
  void thumbnailLoaded(const QString &path, const QImage &thumbnail, bool final);
  void keepVisibleRequests();
  qreal cellSidePt() const;

  QList<PhotoAlbum> albums_;
  QList<DraftFolder::Entry> drafts_;
  int current_ = -1;
  QStringList photos_;
  QHash<QString, int> photoIndex_;
  bool listing_ = false;
  bool reading_ = false;
  int generation_ = 0;
  ThumbnailLoader *thumbnails_ = nullptr;
};

} // namespace parvello
