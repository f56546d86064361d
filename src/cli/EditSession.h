#pragma once

#include "pixels/Image.h"
#include "services/DeviceProfile.h"

#include <QStringList>
#include <memory>

namespace parvello {

class PhotoFrameView;
class ViewController;

// One tool of an edit from the command line, with what it is given.
struct EditStep {
  enum class Tool { Frame, Look, Effect, Adjust, Background };
  Tool tool;
  QString name;     // frame, look, effect, background ("" keeps "bg1"), adjustment
  double value = 0; // frame opacity or adjustment value
  bool cutout = false;
};

// The editor screen offscreen on one photo, as the app opens it, with its
// tools driven by their own actions.
class EditSession {
public:
  EditSession(const Image &photo, const DeviceProfile &device);
  ~EditSession();

  // Why `step` cannot run (unknown name, value outside the control's
  // range), or an empty string.
  QString check(const EditStep &step) const;
  // Runs the tool and its Done and waits for its work. For a cut-out of a
  // photo without a person, `*noPerson` is set and the photo is kept.
  void run(const EditStep &step, bool *noPerson);
  // What the canvas shows, at the device's scale.
  Image flatten() const;

  // The picked photo as the editor receives it: the largest centred 3 : 4
  // part.
  static Image portraitCrop(const Image &photo);
  // The adjustment tile of a command-line tool name, or -1.
  static int adjustmentIndex(const QString &name);
  static const QStringList &adjustmentNames();

private:
  void settle(const std::function<bool()> &done) const;

  std::unique_ptr<ViewController> root_;
  PhotoFrameView *editor_;
};

} // namespace parvello
