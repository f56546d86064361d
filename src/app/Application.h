#pragma once

#include "app/LaunchOptions.h"

#include <QObject>
#include <memory>

namespace parvello {

class AppDelegate;
class PhoneWindow;
class SceneDelegate;
class TrackingAuthorization;

// One run of the app inside an existing QApplication: applies the options,
// runs the launch sequence, connects the scene and shows its window, then
// opens the photo of the command line, if any.
class Application : public QObject {
  Q_OBJECT
public:
  explicit Application(const LaunchOptions &options,
                       std::shared_ptr<TrackingAuthorization> tracking = {},
                       QObject *parent = nullptr);
  ~Application() override;

  // Returns what the launch sequence returns.
  bool launch();

  AppDelegate *delegate() const { return delegate_; }
  SceneDelegate *sceneDelegate() const { return scene_; }
  PhoneWindow *window() const;

  // The process entry: parses the arguments, runs the app and returns the exit
  // status (2 for a bad command line).
  static int main(int argc, char **argv);

private:
  LaunchOptions options_;
  AppDelegate *delegate_ = nullptr;
  SceneDelegate *scene_ = nullptr;
};

} // namespace parvello
