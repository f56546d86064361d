#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

namespace parvello {

class PhoneWindow;
class TrackingAuthorization;

// The application's delegate: runs the launch sequence and holds the window of
// the scene that connected last.
class AppDelegate : public QObject {
  Q_OBJECT
public:
  explicit AppDelegate(std::shared_ptr<TrackingAuthorization> tracking, QObject *parent = nullptr);
  ~AppDelegate() override;

  // The window of the connected scene; empty until a scene connects.
  QPointer<PhoneWindow> window;

  // The launch: asks for tracking permission where the system has such a
  // service (the answer is printed when it comes), then seeds the camera's
  // look key "imgName" with "Parvello1". Returns true.
  bool didFinishLaunchingWithOptions();

  // The name of the scene configuration for a connecting scene.
  QString configurationForConnectingSceneSession() const;

private:
  std::shared_ptr<TrackingAuthorization> tracking_;
};

} // namespace parvello
