#include "uikit/LibrarySave.h"

#include "services/PhotoLibrary.h"
#include "uikit/AlertView.h"

namespace parvello {

void LibrarySave::save(QWidget *screen, const Image &image, const QString &buttonTitle) {
  PhotoLibrary::current().saveAsync(
      image, screen, [screen, buttonTitle](const QString &path, const QString &error) {
        report(screen, path, error, buttonTitle);
      });
}

void LibrarySave::report(QWidget *screen, const QString &path, const QString &error,
                         const QString &buttonTitle) {
  if (path.isEmpty())
    showAlert(screen, QStringLiteral("Error while saving !"), error, {buttonTitle});
  else
    showAlert(screen, QStringLiteral("Saved!"), QStringLiteral("Photo saved to gallery."),
              {buttonTitle});
}

} // namespace parvello
