/*
 * Builds the picker's list of albums and lists the still photos in a folder. The list holds the
 * library folder, its sub-folders that hold photos, the standard desktop folders and the folders
 * the user added, which are kept in the settings. Folders are compared by canonical path, so one
 * place reached through different spellings or links appears once. A file counts as a photo by its
 * suffix alone, checked against still formats the reader can open.
 */
#include "uikit/PhotoAlbums.h"

#include "services/PhotoLibrary.h"
#include "services/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

namespace parvello {

namespace {

// Formats of still photos; animated and vector formats are not photos.
const QSet<QString> &stillSuffixes() {
  // Built once on the first call. The result keeps only still formats that are also readable; a
  // format such as "jxl" stays only if an image plugin reports it.
  static const QSet<QString> suffixes = [] {
    const QSet<QString> still{"jpg",  "jpeg", "png",  "webp", "bmp", "tif",
                              "tiff", "heic", "heif", "avif", "jxl"};
    // The photo reader reads phone formats itself.
    QSet<QString> readable{"heic", "heif", "avif"};
    for (const QByteArray &format : QImageReader::supportedImageFormats())
      readable.insert(QString::fromLatin1(format).toLower());
    return still & readable;
  }();
  return suffixes;
}

QString canonical(const QString &folder) {
  const QString path = QFileInfo(folder).canonicalFilePath();
  // canonicalFilePath is empty for a path that doesn't exist. The cleaned absolute path then still
  // gives a stable key, e.g. "/x/../pics/" becomes "/pics".
  return path.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : path;
}

QString titleFor(const QString &folder) {
  const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
  // The name is empty for a root such as "/", so the native path serves as the title.
  return name.isEmpty() ? QDir::toNativeSeparators(folder) : name;
}

} // namespace

QList<PhotoAlbum> PhotoAlbums::available() {
  QStringList standard;
  for (const auto location : {QStandardPaths::PicturesLocation, QStandardPaths::DesktopLocation,
                              QStandardPaths::DownloadLocation}) {
    const QString folder = QStandardPaths::writableLocation(location);
    // Some desktops point these at the home folder itself; that is no album.
    if (!folder.isEmpty() && canonical(folder) != canonical(QDir::homePath()))
      standard.append(folder);
  }
  return make(PhotoLibrary::current().folder(), standard, addedFolders());
}

QList<PhotoAlbum> PhotoAlbums::make(const QString &library, const QStringList &standard,
                                    const QStringList &added) {
  QList<PhotoAlbum> albums;
  QSet<QString> seen;
  // The first folder to reach a key wins. Because the library is added first, a standard or added
  // folder that is the same place is dropped, and an added folder that repeats an earlier one
  // keeps added false.
  auto add = [&](const QString &folder, bool isAdded) {
    const QString key = canonical(folder);
    if (folder.isEmpty() || seen.contains(key))
      return;
    seen.insert(key);
    albums.append(
        {titleFor(folder), QDir::cleanPath(QFileInfo(folder).absoluteFilePath()), isAdded});
  };
  // The library is listed even before its folder exists: saves will make it.
  add(library, false);
  // foldersWithPhotosIn is called only when a library folder is set.
  if (!library.isEmpty())
    for (const QString &folder : foldersWithPhotosIn(library))
      add(folder, false);
  // Standard folders that are not directories are left out. Added folders are kept even when
  // missing, and the picker then explains why they are empty.
  for (const QString &folder : standard)
    if (QFileInfo(folder).isDir())
      add(folder, false);
  for (const QString &folder : added)
    add(folder, true);
  return albums;
}

QStringList PhotoAlbums::addedFolders() {
  return Settings::stringList(QString::fromLatin1(kAddedFoldersKey));
}

bool PhotoAlbums::addFolder(const QString &folder) {
  const QFileInfo info(folder);
  // Nothing is stored when the folder is empty, missing or unreadable.
  if (folder.isEmpty() || !info.isDir() || !info.isReadable())
    return false;
  QStringList folders = addedFolders();
  const QString path = QDir::cleanPath(info.absoluteFilePath());
  // Duplicates are found by exact cleaned path. The settings are written only for a new folder,
  // but a folder already present still returns true.
  if (!folders.contains(path)) {
    folders.append(path);
    Settings::setStringList(QString::fromLatin1(kAddedFoldersKey), folders);
  }
  return true;
}

QString PhotoAlbums::lastSelectedCollection() {
  return Settings::string(QString::fromLatin1(kLastSelectedKey));
}

void PhotoAlbums::setLastSelectedCollection(const QString &folder) {
  Settings::setString(QString::fromLatin1(kLastSelectedKey), folder);
}

QStringList PhotoAlbums::foldersWithPhotosIn(const QString &folder) {
  QStringList folders;
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name);
  for (const QFileInfo &entry : entries) {
    const QString path = entry.absoluteFilePath();
    const QStringList files = QDir(path).entryList(QDir::Files | QDir::Readable);
    // One file with a still suffix is enough to keep the sub-folder.
    if (std::any_of(files.begin(), files.end(),
                    [](const QString &name) { return isStillImage(name); }))
      folders << QDir::cleanPath(path);
  }
  return folders;
}

bool PhotoAlbums::isStillImage(const QString &fileName) {
  // Only the text after the last dot counts, compared in lower case: "a.tar.JPG" gives "jpg" and
  // matches. A name without a dot has an empty suffix and never matches.
  return stillSuffixes().contains(QFileInfo(fileName).suffix().toLower());
}

QStringList PhotoAlbums::photosIn(const QString &folder) {
  QDir dir(folder);
  // NoSort, because the list is sorted below by its own key.
  const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::NoSort);
  struct Entry {
    QString path;
    QString name;
    qint64 modified;
  };
  std::vector<Entry> photos;
  photos.reserve(entries.size());
  // Regular files only (links followed): a FIFO or a device is no photo.
  for (const QFileInfo &info : entries)
    if (info.isFile() && isStillImage(info.fileName()))
      photos.push_back(
          {info.absoluteFilePath(), info.fileName(), info.lastModified().toMSecsSinceEpoch()});
  std::sort(photos.begin(), photos.end(), [](const Entry &a, const Entry &b) {
    // Newest first. Files with the same time go by name ascending, so a.png comes before b.png,
    // which keeps the order stable.
    return a.modified != b.modified ? a.modified > b.modified : a.name < b.name;
  });
  QStringList paths;
  paths.reserve(qsizetype(photos.size()));
  for (const Entry &entry : photos)
    paths.append(entry.path);
  return paths;
}

} // namespace parvello
