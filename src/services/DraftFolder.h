#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

class QLockFile;

namespace parvello {

// Where drafts of edits in progress live: one folder each under the app's
// data folder (QStandardPaths::AppDataLocation, "drafts"), holding the
// draft's description, its thumbnail and its pictures. The editor that
// writes a draft holds its folder's lock, so a draft nobody holds was left
// by an editor that ended (a closed window, a crash, a kill). Drafts that
// cannot be read are moved aside to "drafts-set-aside", never deleted.
class DraftFolder {
public:
  static inline const QString kDescriptionFile = QStringLiteral("draft.json");
  static inline const QString kThumbnailFile = QStringLiteral("thumbnail.png");
  static inline const QString kLockFile = QStringLiteral("owner.lock");

  // The folder holding every draft: the environment's PARVELLO_DRAFTS when
  // set, else the app's data folder's "drafts"; `setRoot` moves it.
  static constexpr const char *kRootVariable = "PARVELLO_DRAFTS";
  static QString root();
  static void setRoot(const QString &folder);
  // Where drafts that could not be read go.
  static QString asideRoot();

  struct Entry {
    QString path;
    QDateTime written;
    QString thumbnail;
  };
  // The drafts nobody is editing, newest first.
  static QList<Entry> kept();
  // Moves a draft's folder aside; its new place, or empty (with the reason
  // in `error`) when it could not be moved.
  static QString moveAside(const QString &path, QString *error = nullptr);
  // Deletes a draft's folder with everything in it.
  static bool remove(const QString &path);

  // A new, empty draft folder, locked by this object; check isValid().
  DraftFolder();
  // Takes an existing draft's folder over (Continue, or opening it from the
  // album); invalid when another editor holds it.
  explicit DraftFolder(const QString &path);
  ~DraftFolder();
  DraftFolder(const DraftFolder &) = delete;
  DraftFolder &operator=(const DraftFolder &) = delete;

  bool isValid() const;
  QString path() const { return path_; }
  QString filePath(const QString &name) const;
  // Why the folder could not be made or taken.
  QString errorString() const { return error_; }

private:
  bool takeLock();

  QString path_;
  QString error_;
  std::unique_ptr<QLockFile> lock_;
};

} // namespace parvello
