#pragma once

#include <QObject>
#include <QPointer>

namespace parvello {

class AppDelegate;
class PhoneWindow;

// The scene's delegate: when the scene connects it builds the window with the
// camera screen as root and hands the window to the application's delegate.
class SceneDelegate : public QObject {
  Q_OBJECT
public:
  explicit SceneDelegate(QObject *parent = nullptr);
  ~SceneDelegate() override;

  // The scene's window, owned here; empty until the scene connects.
  QPointer<PhoneWindow> window;

  // Connects the scene of configuration `configuration`. Only the app's one
  // window scene ("Default Configuration") is built; any other is ignored and
  // the application's delegate keeps its window.
  void willConnect(AppDelegate *application, const QString &configuration);
};

} // namespace parvello
