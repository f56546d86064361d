#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace parvello {

// An album of the photo picker: a folder of pictures.
struct PhotoAlbum {
  QString title;
  QString folder;      // absolute path
  bool added = false;  // added by the user rather than found on the desktop
  bool drafts = false; // the kept drafts of edits in progress (see DraftFolder)

  bool operator==(const PhotoAlbum &other) const = default;
};

// The albums a desktop offers and what the picker remembers about them. The
// photo library's folder comes first (it is where saves go), then each of
// its sub-folders (one level down) that holds photos, by name, then the
// user's Pictures, Desktop and Downloads folders where they exist, then the
// folders the user added, which are kept in the settings.
class PhotoAlbums {
public:
  static QList<PhotoAlbum> available();
  // The same list built from given folders; folders that are the same place
  // appear once, and standard folders that don't exist are left out.
  static QList<PhotoAlbum> make(const QString &library, const QStringList &standard,
                                const QStringList &added);

  static QStringList addedFolders();
  // Remembers a folder; false when it is not a readable folder.
  static bool addFolder(const QString &folder);

  // The folder of the album opened last, empty before the first time.
  static QString lastSelectedCollection();
  static void setLastSelectedCollection(const QString &folder);

  // The still pictures of a folder, newest first (by modification time, then
  // by name); other files, subfolders and hidden files are skipped.
  static QStringList photosIn(const QString &folder);
  // The sub-folders of `folder` (not hidden, one level down) that hold
  // still pictures, by name.
  static QStringList foldersWithPhotosIn(const QString &folder);
  static bool isStillImage(const QString &fileName);

  static constexpr const char *kAddedFoldersKey = "pickerFolders";
  static constexpr const char *kLastSelectedKey = "lastSelectedCollection";
};

} // namespace parvello
