/*
 * Saves a picture through PhotoLibrary in the background and answers with an alert over the given
 * screen. The completion callback decides between success and failure by whether the path is
 * empty. On success the optional saved callback runs before the alert, which shows the file name,
 * its folder and the pixel size. The alert offers a button that opens the folder in the desktop
 * file manager. Text helpers shorten names to fit the alert's width.
 */
#include "uikit/LibrarySave.h"

#include "services/PhotoLibrary.h"
#include "uikit/AlertView.h"
#include "uikit/PhoneStyle.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QUrl>

namespace parvello {

void LibrarySave::save(QWidget *screen, const Image &image, const QString &buttonTitle,
                       std::function<void()> saved) {
  // The pixel size is captured by value, and the saved callback is moved into the completion, so
  // both outlive this call.
  PhotoLibrary::current().saveAsync(
      image, screen,
      [screen, buttonTitle, sizePx = image.sizePx(),
       saved = std::move(saved)](const QString &path, const QString &error) {
        // saved runs only for a non-empty path, and before the alert appears.
        if (!path.isEmpty() && saved)
          saved();
        report(screen, path, error, buttonTitle, sizePx);
      });
}

void LibrarySave::report(QWidget *screen, const QString &path, const QString &error,
                         const QString &buttonTitle, const QSize &sizePx) {
  // An empty path means the save failed; the error text goes into a one-button alert.
  if (path.isEmpty()) {
    showAlert(screen, QStringLiteral("Error while saving !"), error, {buttonTitle});
    return;
  }
  // Where the file went, and a way to it; Return and Esc both just close.
  const QString folder = QFileInfo(path).absolutePath();
  AlertView *alert =
      showAlert(screen, QStringLiteral("Saved!"),
                QStringLiteral("Photo saved to gallery.\n") + locationText(path) +
                    QLatin1Char('\n') + sizeText(sizePx),
                {QCoreApplication::translate("LibrarySave", "Show in Folder"), buttonTitle},
                {[screen, folder] { showFolder(screen, folder); }, {}});
  // Index 1 makes Esc act as the closing button rather than Show in Folder.
  alert->setEscapeButton(1);
}

QString LibrarySave::sizeText(const QSize &sizePx) {
  return QCoreApplication::translate("LibrarySave", "%1 × %2 pixels")
      .arg(sizePx.width())
      .arg(sizePx.height());
}

QString LibrarySave::locationText(const QString &path) {
  const QFileInfo file(path);
  QString folder = QDir::toNativeSeparators(file.absolutePath());
  const QString home = QDir::toNativeSeparators(QDir::homePath());
  // The separator in the test stops a sibling such as /home/meta from matching /home/me;
  // /home/me/Pictures becomes ~/Pictures.
  if (folder == home || folder.startsWith(home + QDir::separator()))
    folder = QStringLiteral("~") + folder.mid(home.size());
  // One line each for the name and the folder; a long one is shortened in
  // the middle to fit the alert's width.
  const QString in = QCoreApplication::translate("LibrarySave", "in %1");
  const QFontMetrics metrics(phone::font(13));
  // The line width is the alert width less 40 points.
  const int width = AlertView::kWidthPt - 40;
  const QString name = metrics.elidedText(file.fileName(), Qt::ElideMiddle, width);
  // The folder's room is reduced by the width of the "in" text with an empty argument, so the
  // whole second line fits.
  folder = metrics.elidedText(folder, Qt::ElideMiddle,
                              width - metrics.horizontalAdvance(in.arg(QString())));
  return name + QLatin1Char('\n') + in.arg(folder);
}

void LibrarySave::showFolder(QWidget *screen, const QString &folder) {
  // A second alert appears only when openUrl reports failure.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
    showAlert(screen, QCoreApplication::translate("LibrarySave", "Can't Show the Folder"),
              QCoreApplication::translate("LibrarySave", "No file manager could open %1.")
                  .arg(QDir::toNativeSeparators(folder)),
              {QStringLiteral("OK")});
}

} // namespace parvello
