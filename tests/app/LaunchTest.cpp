/*
 * Checks the app's launch: the Application opening a fixed-size phone window with the camera as
 * root, scene connection limited to the default configuration, one tracking request, the lines
 * each tracking status prints, and command-line parsing with its error exit. Photo arguments and
 * dropped files are followed as well: readable ones into the cropper and editor, unreadable ones
 * into a one-button alert over the camera. Each fixture test points Settings at a file in its own
 * temporary directory and clears that name again afterwards. FakeTracking answers on a separate
 * thread but joins it, so each answer has arrived before the request call returns.
 */
#include "app/AppDelegate.h"
#include "app/Application.h"
#include "app/SceneDelegate.h"
#include "camera/CameraPreviewView.h"
#include "camera/CameraViewController.h"
#include "editor/EditorDocument.h"
#include "editor/PhotoFrameView.h"
#include "services/Settings.h"
#include "services/TrackingAuthorization.h"
#include "uikit/AlertView.h"
#include "uikit/ImageCropper.h"
#include "uikit/PhoneWindow.h"
#include "uikit/ScreenRegistry.h"

#include "TestSupport.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <thread>

using namespace parvello;

namespace {

// A tracking service that answers with a fixed status from another thread, as
// a phone's does.
class FakeTracking : public TrackingAuthorization {
public:
  FakeTracking(bool available, int status) : available_(available), status_(status) {}
  bool isAvailable() const override { return available_; }
  void requestTrackingAuthorization(std::function<void(int)> completion) override {
    ++requests;
    // join() makes the request synchronous: the completion has run, on the other thread, before
    // this returns, so tests can read the request count and the printed lines straight after.
    std::thread([completion, status = status_] { completion(status); }).join();
  }
  // A fixed identifier, which the cases below expect printed for the authorized status.
  QString advertisingIdentifier() const override {
    return QStringLiteral("6D92078A-8246-4BA4-AE5B-76104861E7DC");
  }
  int requests = 0;

private:
  bool available_;
  int status_;
};

class LaunchTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(settingsDir.isValid());
    // Every launch in these tests then reads and writes settings in this test's own file.
    Settings::setFileName(settingsDir.filePath("Parvello.conf"));
  }
  void TearDown() override { Settings::setFileName({}); }

  static LaunchOptions options(const QString &photo = {}) {
    LaunchOptions result;
    result.device = *DeviceProfile::parse("375x667@2");
    result.photo = photo;
    return result;
  }

  static AlertView *alertOver(QWidget *screen) {
    AlertView *alert = nullptr;
    // The alert can come up after the launch returns, so events are processed until one is a child
    // of `screen`, with a limit of 3000 passed; the result is null if none came.
    test::processEventsUntil([&] { return (alert = screen->findChild<AlertView *>()); }, 3000);
    return alert;
  }

  QTemporaryDir settingsDir;
};

} // namespace

TEST_F(LaunchTest, EachLaunchResetsTheLookKeyAndShowsTheCameraInAPhoneWindow) {
  // A stored value other than the reset one, so the check after the launch shows the reset
  // happened.
  ASSERT_TRUE(Settings::setString("imgName", "Parvello17"));
  Application app(options());
  EXPECT_TRUE(app.launch());
  EXPECT_EQ(Settings::string("imgName"), "Parvello1");

  PhoneWindow *window = app.window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window, app.sceneDelegate()->window.data());
  EXPECT_EQ(window->windowTitle(), "Parvello");
  EXPECT_EQ(window->size(), QSize(375, 667));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  auto *camera = qobject_cast<CameraViewController *>(window->rootViewController());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->geometry(), window->rect());
  // The preview is 375 wide and 500 = 375 * 4 / 3 tall, a 3:4 area starting 64 pixels down.
  EXPECT_EQ(camera->previewView()->geometry(), QRect(0, 64, 375, 500));
}

TEST_F(LaunchTest, OnlyTheDefaultSceneIsConnected) {
  AppDelegate delegate(std::make_shared<FakeTracking>(false, 0));
  SceneDelegate scene;
  // A scene of any other name is ignored, leaving the delegate without a window.
  scene.willConnect(&delegate, "Some Other Scene");
  EXPECT_TRUE(delegate.window.isNull());
  scene.willConnect(&delegate, delegate.configurationForConnectingSceneSession());
  EXPECT_FALSE(delegate.window.isNull());
}

TEST(Tracking, EachStatusPrintsItsLines) {
  // Statuses 0 to 3 each print their own name, and only 3 adds the identifier; 4 and -1, outside
  // that range, both print Unknown.
  const struct {
    int status;
    QStringList lines;
  } cases[] = {
      {0, {"Not Determined"}}, {1, {"Restricted"}},
      {2, {"Denied"}},         {3, {"Authorized", "6D92078A-8246-4BA4-AE5B-76104861E7DC"}},
      {4, {"Unknown"}},        {-1, {"Unknown"}},
  };
  for (const auto &c : cases) {
    auto service = std::make_shared<FakeTracking>(true, c.status);
    QStringList printed;
    // requestAndReport passes each printed line to the callback, which collects them here in
    // order.
    TrackingAuthorization::requestAndReport(service, [&](const QString &line) { printed << line; });
    EXPECT_EQ(service->requests, 1);
    EXPECT_EQ(printed, c.lines) << "status " << c.status;
  }
}

TEST(Tracking, WithoutAServiceNothingIsAskedAndNothingPrinted) {
  auto service = std::make_shared<FakeTracking>(false, 3);
  QStringList printed;
  // An available service with status 3 would have printed two lines, so an empty result shows the
  // request was skipped.
  TrackingAuthorization::requestAndReport(service, [&](const QString &line) { printed << line; });
  EXPECT_EQ(service->requests, 0);
  EXPECT_TRUE(printed.isEmpty());
}

TEST_F(LaunchTest, TheLaunchAsksForTrackingOnce) {
  auto service = std::make_shared<FakeTracking>(true, 2);
  AppDelegate delegate(service);
  EXPECT_TRUE(delegate.didFinishLaunchingWithOptions());
  EXPECT_EQ(service->requests, 1);
}

TEST(LaunchOptions, ParsesOptionsAndRejectsBadOnes) {
  const auto good = LaunchOptions::parse(
      {"parvello", "--device", "414x736@3", "--library", "/tmp/x", "photo.jpg"});
  ASSERT_EQ(good.outcome, LaunchOptions::Outcome::Run) << good.text.toStdString();
  EXPECT_EQ(good.options.device.toString(), "414x736@3");
  EXPECT_EQ(good.options.libraryDir, "/tmp/x");
  EXPECT_TRUE(good.options.photo.endsWith("/photo.jpg"));

  const auto defaults = LaunchOptions::parse({"parvello"});
  EXPECT_EQ(defaults.outcome, LaunchOptions::Outcome::Run);
  EXPECT_EQ(defaults.options.device.toString(), "375x812@3");
  EXPECT_TRUE(defaults.options.photo.isEmpty());

  EXPECT_EQ(LaunchOptions::parse({"parvello", "--help"}).outcome, LaunchOptions::Outcome::ShowHelp);

  // --camera takes an existing file, made absolute.
  const QString clip = test::fixturePath("astronaut.jpg");
  const auto camera = LaunchOptions::parse({"parvello", "--camera", clip});
  ASSERT_EQ(camera.outcome, LaunchOptions::Outcome::Run) << camera.text.toStdString();
  EXPECT_EQ(camera.options.cameraFile, QFileInfo(clip).absoluteFilePath());
  EXPECT_TRUE(defaults.options.cameraFile.isEmpty());

  // Each is an error: a device without a scale, a device that is no size, a missing value, an
  // unknown option, an absent assets folder, two photos, a library that is no folder, and a camera
  // file that is missing or is a folder.
  const QList<QStringList> bad{
      {"parvello", "--device", "375x812"},
      {"parvello", "--device", "big"},
      {"parvello", "--device"},
      {"parvello", "--frobnicate"},
      {"parvello", "--assets", "/nonexistent"},
      {"parvello", "one.jpg", "two.jpg"},
      {"parvello", "--library", "/dev/null"},
      {"parvello", "--camera", "/nonexistent/clip.mp4"},
      {"parvello", "--camera", "/tmp"},
  };
  for (const QStringList &arguments : bad) {
    const auto parsed = LaunchOptions::parse(arguments);
    EXPECT_EQ(parsed.outcome, LaunchOptions::Outcome::Error) << arguments.join(' ').toStdString();
    EXPECT_FALSE(parsed.text.isEmpty());
  }
}

TEST(LaunchOptions, ABadCommandLineExitsWithStatusTwo) {
  QByteArray program("parvello"), option("--device"), value("12x@9");
  // argv ends with a null pointer as C requires, while argc 3 counts only the three arguments;
  // "12x@9" has no height.
  char *argv[] = {program.data(), option.data(), value.data(), nullptr};
  EXPECT_EQ(Application::main(3, argv), 2);
}

TEST_F(LaunchTest, AnUnreadablePhotoArgumentGivesAnAlertAndTheAppRunsOn) {
  QTemporaryDir dir;
  QFile corrupt(dir.filePath("broken.jpg"));
  ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
  // A .jpg file whose content is no readable picture, tried along with a file that does not exist.
  corrupt.write("\xff\xd8\xff\xe0 not a picture at all");
  corrupt.close();
  for (const QString &photo : {dir.filePath("missing.jpg"), corrupt.fileName()}) {
    Application app(options(photo));
    ASSERT_TRUE(app.launch());
    PhoneWindow *window = app.window();
    AlertView *alert = alertOver(window->rootViewController());
    ASSERT_NE(alert, nullptr) << photo.toStdString();
    EXPECT_FALSE(alert->message().isEmpty());
    // The alert has one button, whose trigger(0) closes it while the window and the camera stay.
    EXPECT_EQ(alert->buttonTitles().size(), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->topViewController(), window->rootViewController());
    alert->trigger(0);
    EXPECT_TRUE(alert->isHidden());
  }
}

TEST_F(LaunchTest, APhotoArgumentIsCroppedAndOpensTheEditorOverTheCamera) {
  QTemporaryDir dir;
  const QString photo = dir.filePath("photo.png");
  ASSERT_TRUE(test::makeTestPhoto(80, 60).save(photo));
  Application app(options(photo));
  ASSERT_TRUE(app.launch());
  PhoneWindow *window = app.window();
  ImageCropper *cropper = nullptr;
  ASSERT_TRUE(test::processEventsUntil([&] {
    cropper = dynamic_cast<ImageCropper *>(window->topViewController());
    // Position (0, 0) means the cropper's slide up from below has ended, so it takes clicks again.
    return cropper && cropper->pos() == QPoint(0, 0);
  }));
  EXPECT_EQ(cropper->presentingViewController(), window->rootViewController());
  cropper->doneButton->click();
  PhotoFrameView *editor = nullptr;
  ASSERT_TRUE(test::processEventsUntil(
      [&] { return (editor = dynamic_cast<PhotoFrameView *>(window->topViewController())); }));
  EXPECT_EQ(editor->presentingViewController(), window->rootViewController());
  // The photo is not stretched: the editor gets its 3:4 middle.
  EXPECT_EQ(editor->document().selectedImage().sizePx(), QSize(45, 60));
  // For the 80x60 photo, 60 * 3 / 4 = 45, so the editor's image is 45x60; isFirst() also reports
  // true.
  EXPECT_EQ(editor->isFirst(), std::optional<bool>(true));

  // Back from the editor returns to the camera, which is still there.
  QPointer<PhotoFrameView> guard(editor);
  // backBtn is called directly with a null argument rather than through a click.
  editor->backBtn(nullptr);
  // The editor is still filling its strips; on a busy machine that takes a while.
  ASSERT_TRUE(test::processEventsUntil(
      [&] { return window->topViewController() == window->rootViewController(); }, 20000));
  // Dismissal deletes the screen with deleteLater, so the deferred deletes are run before the
  // guard is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

TEST_F(LaunchTest, DroppingAFileOnTheCameraOpensIt) {
  Application app(options());
  ASSERT_TRUE(app.launch());
  auto *camera = qobject_cast<CameraViewController *>(app.window()->rootViewController());
  ASSERT_NE(camera, nullptr);
  QTemporaryDir dir;
  QFile text(dir.filePath("notes.txt"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("hello");
  text.close();

  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(text.fileName())});
  // A drag carrying a text file is still accepted on entering; the refusal comes only at the drop,
  // as an alert.
  QDragEnterEvent enter(QPoint(100, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(camera, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(100, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(camera, &drop);
  AlertView *alert = alertOver(camera);
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(camera->presentedViewController(), nullptr);
}
