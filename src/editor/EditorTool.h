#pragma once

#include <QObject>

namespace parvello {

class EditorPanel;

// One tool of the editor's tool menu. A tool builds and owns its panel (or
// overlay), its strips and lists and its settings, and works on the
// document and the canvas through their interfaces.
class EditorTool : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  // The tool was chosen in the tool menu: its immediate steps, then its
  // panel slides in (0.5 s, ease-in).
  virtual void open() = 0;
  // Starts filling the tool's strips; they fill after the current turn.
  virtual void setUpStrips() {}
  // Work the tool started (a full-resolution Done, a cut-out) is still
  // running; its result lands on the main thread.
  virtual bool isBusy() const { return false; }
  // The tool's panel; null for a tool without one.
  virtual EditorPanel *panel() const { return nullptr; }
  // Esc on the tool's panel: the panel slides down and the canvas is left
  // as it was when the panel opened; nothing enters the history.
  virtual void cancel() {}
};

} // namespace parvello
