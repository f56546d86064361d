#pragma once

#include "pixels/Image.h"

#include <QSize>
#include <QString>
#include <functional>

class QWidget;

namespace parvello {

// The save both save screens share: adds a picture to the photo library in
// the background and reports the outcome with an alert over the screen.
class LibrarySave {
public:
  // The alert's one button reads `buttonTitle`; `saved` runs when the
  // picture is in the library.
  static void save(QWidget *screen, const Image &image, const QString &buttonTitle,
                   std::function<void()> saved = {});
  // The alert for a finished save: the new file and the picture's size,
  // or the reason it failed.
  static void report(QWidget *screen, const QString &path, const QString &error,
                     const QString &buttonTitle, const QSize &sizePx);
  // A picture's size as the save screens show it: "3024 × 4032 pixels".
  static QString sizeText(const QSize &sizePx);
  // The file's name, and "in FOLDER" on a line of its own, each shortened to
  // fit an alert.
  static QString locationText(const QString &path);
  // Opens `folder` in the desktop's file manager; tells when that fails.
  static void showFolder(QWidget *screen, const QString &folder);
};

} // namespace parvello
