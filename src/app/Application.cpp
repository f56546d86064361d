/*
 * Application owns its AppDelegate and SceneDelegate as Qt children. launch pushes the options
 * into global services, runs the delegate's launch, and lets the scene delegate give the delegate
 * its window. It then shows that window and queues either draft recovery or opening the
 * command-line photo. main parses the arguments and creates QApplication only for a run.
 */
#include "app/Application.h"

#include "app/AppDelegate.h"
#include "app/DraftRecovery.h"
#include "app/SceneDelegate.h"
#include "app/ScreenCatalogue.h"
#include "camera/CameraFilterPipeline.h"
#include "camera/CameraViewController.h"
#include "editor/HistoryStore.h"
#include "services/Assets.h"
#include "services/DesktopTrackingAuthorization.h"
#include "services/PhotoLibrary.h"
#include "services/Settings.h"
#include "services/TerminationSignals.h"
#include "uikit/PhoneWindow.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace parvello {

Application::Application(const LaunchOptions &options,
                         std::shared_ptr<TrackingAuthorization> tracking, QObject *parent)
    : QObject(parent), options_(options) {
  // A null service is replaced, so the delegate always has one to ask.
  if (!tracking)
    tracking = std::make_shared<DesktopTrackingAuthorization>();
  delegate_ = new AppDelegate(std::move(tracking), this);
  scene_ = new SceneDelegate(this);
}

Application::~Application() = default;

PhoneWindow *Application::window() const {
  return delegate_->window;
}

bool Application::launch() {
  // Set before the screens are registered and the launch runs, so everything built afterwards sees
  // this device, folder, assets and camera file.
  DeviceProfile::setCurrent(options_.device);
  if (!options_.libraryDir.isEmpty())
    PhotoLibrary::setCurrentFolder(options_.libraryDir);
  if (!options_.assetsDir.isEmpty())
    Assets::setRoot(options_.assetsDir);
  if (!options_.cameraFile.isEmpty())
    CameraFilterPipeline::useFile(options_.cameraFile);
  ScreenCatalogue::registerAll();

  const bool launched = delegate_->didFinishLaunchingWithOptions();
  scene_->willConnect(delegate_, delegate_->configurationForConnectingSceneSession());
  PhoneWindow *phone = window();
  // With no window, nothing is shown or queued, and the launch result is still returned.
  if (!phone)
    return launched;
  phone->show();
  // The zero-delay timers fire once the event loop runs after show. With the phone as their
  // context, they are dropped if the window is destroyed first.
  if (options_.photo.isEmpty()) {
    // Once the window is up: an edit an earlier run left is offered back.
    QTimer::singleShot(0, phone, [phone] {
      DraftRecovery::offerOnStart(phone->rootViewController()->topmostViewController());
    });
  } else {
    // Once the window is up, exactly as if the photo had been picked.
    const QString photo = options_.photo;
    QTimer::singleShot(0, phone, [phone, photo] {
      // Only a camera root screen opens the photo; any other root ignores it.
      if (auto *camera = qobject_cast<CameraViewController *>(phone->rootViewController()))
        camera->openPhoto(photo);
    });
  }
  return launched;
}

int Application::main(int argc, char **argv) {
  // The command line is read before the GUI starts, so that --help and a bad
  // option work without a display.
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments.append(QString::fromLocal8Bit(argv[i]));
  const LaunchOptions::Parsed parsed = LaunchOptions::parse(arguments);
  // Only Run goes on: a bad option exits 2, and help or version exits 0 without a display.
  switch (parsed.outcome) {
  case LaunchOptions::Outcome::Error:
    std::fprintf(stderr, "parvello: %s\nTry 'parvello --help' for the options.\n",
                 qPrintable(parsed.text));
    return 2;
  case LaunchOptions::Outcome::ShowHelp:
    std::fputs(qPrintable(parsed.text), stdout);
    return 0;
  case LaunchOptions::Outcome::ShowVersion:
    std::printf("Parvello %s\n", PARVELLO_VERSION);
    return 0;
  case LaunchOptions::Outcome::Run:
    break;
  }

  // Installed before QApplication exists, so a termination signal during start-up is also handled.
  TerminationSignals::install(TerminationSignals::Response::QuitEventLoop);
  // What an earlier run killed outright left behind.
  HistoryStore::sweepAbandoned();
  // Stays 1 when the launch returns false and the event loop never runs.
  int code = 1;
  {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QString::fromLatin1(Settings::kOrganization));
    QApplication::setApplicationName(QString::fromLatin1(Settings::kApplication));
    QApplication::setApplicationVersion(QStringLiteral(PARVELLO_VERSION));
    Application parvello(parsed.options);
    if (parvello.launch())
      code = QApplication::exec();
  }
  return TerminationSignals::finish(code);
}

} // namespace parvello
