/*
 * Builds the one phone window when the default scene connects and shares it with the application's
 * delegate. The QPointer both holds the window for deletion here and empties itself if the window
 * is destroyed first.
 */
#include "app/SceneDelegate.h"

#include "app/AppDelegate.h"
#include "camera/CameraViewController.h"
#include "uikit/PhoneWindow.h"

namespace parvello {

SceneDelegate::SceneDelegate(QObject *parent) : QObject(parent) {}

SceneDelegate::~SceneDelegate() {
  // Deleting a null QPointer's data does nothing, so a delegate that never connected is destroyed
  // without effect.
  delete window.data();
}

void SceneDelegate::willConnect(AppDelegate *application, const QString &configuration) {
  if (configuration != QLatin1String("Default Configuration"))
    return;
  if (!window) {
    window = new PhoneWindow(DeviceProfile::current());
    window->setRootViewController(new CameraViewController);
  }
  if (application)
    application->window = window;
}

} // namespace parvello
