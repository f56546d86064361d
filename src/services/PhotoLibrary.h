#pragma once

#include "pixels/Image.h"

#include <QObject>
#include <QString>
#include <functional>

namespace parvello {

// The photo library on a desktop: one folder of pictures. Every save adds a new
// file with a name of its own and never replaces another; a file appears
// complete or not at all, even when the process is killed (see StagedFile).
// Pictures with transparent pixels are kept as PNG, all others as JPEG of
// high quality, with the metadata of the photo they were made from (see
// PhotoEncoder). Failures give the file system's reason ("No space left on
// device").
class PhotoLibrary {
public:
  explicit PhotoLibrary(QString folder = current().folder());

  QString folder() const { return folder_; }

  // <Pictures>/Parvello.
  static QString defaultFolder();
  // The library the app saves into (the default folder unless set, e.g. from
  // the command line).
  static PhotoLibrary current();
  static void setCurrentFolder(const QString &folder);

  // Adds `image` as a new file; returns its path, or an empty string and a
  // readable reason in `error`.
  QString save(const Image &image, QString *error = nullptr) const;

  // Adds `image` without blocking: encodes and writes on a worker thread, then
  // calls `done` on the main thread with the new path or the reason it failed.
  // Nothing is called when `context` is gone by then.
  using Completion = std::function<void(const QString &path, const QString &error)>;
  void saveAsync(const Image &image, QObject *context, Completion done) const;

  // Writes `image` to exactly `path`, replacing the file there in one step
  // (a symbolic link keeps its target, which is what is replaced); the format
  // comes from the suffix (jpg/jpeg, png, anything else: by transparency).
  // Only a regular file is replaced, never a device, FIFO or socket.
  static bool writeFile(const Image &image, const QString &path, QString *error = nullptr);

  // The suffix a library file of `image` gets: "png" or "jpg".
  static QString suffixFor(const Image &image);

private:
  QString folder_;
};

} // namespace parvello
