#pragma once

#include "canvas/CanvasDescription.h"
#include "pixels/Image.h"
#include "services/DeviceProfile.h"

#include <QStringList>

namespace parvello {

// One tool of an edit from the command line, with what it is given.
struct EditStep {
  enum class Tool { Frame, Look, Effect, Adjust, Background };
  Tool tool;
  QString name;     // frame, look, effect, background ("" keeps "bg1"), adjustment
  double value = 0; // frame opacity or adjustment value
  bool cutout = false;
};

// An edit of one photo as the editor makes it, without the editor's screen:
// the canvas description the editor would show (its photo, background and
// frame) changed by each tool as the tool and its Done change the editor's
// canvas, and drawn by the canvas renderer.
class EditSession {
public:
  EditSession(const Image &photo, const DeviceProfile &device);

  // Why `step` cannot run (unknown name, value outside the control's
  // range), or an empty string.
  QString check(const EditStep &step) const;
  // Runs the tool and its Done. For a cut-out of a photo without a person,
  // `*noPerson` is set and the photo is kept.
  void run(const EditStep &step, bool *noPerson);

  const CanvasDescription &canvas() const { return canvas_; }
  // The exported picture's scale: the committed photo's pixel density.
  qreal fullScale() const;
  // The canvas at `scale` pixels per point.
  Image render(qreal scale) const;

  // The picked photo as the editor receives it: the largest centred 3 : 4
  // part.
  static Image portraitCrop(const Image &photo);

private:
  void setPhoto(const Image &photo);
  void runBackground(const EditStep &step, bool *noPerson);

  DeviceProfile device_;
  CanvasDescription canvas_;
};

} // namespace parvello
