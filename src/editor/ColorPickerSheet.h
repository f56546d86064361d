#pragma once

#include <QColor>
#include <QObject>

class QColorDialog;
class QWidget;

namespace parvello {

class EditorPanel;

// The system colour picker presented inside the phone window: a sheet that
// slides up from the bottom edge holding Qt's colour dialog, trimmed to the
// picker, the brightness bar and the value fields, and styled dark. Every
// colour the user moves to is reported at once; ✓ reports the final colour,
// ✕ cancels.
class ColorPickerSheet : public QObject {
  Q_OBJECT
public:
  explicit ColorPickerSheet(QWidget *screen);

  // Slides the sheet up with `initial` selected.
  void present(const QColor &initial);
  bool isPresented() const { return presented_; }
  // Made when the sheet is first presented; null before.
  QColorDialog *dialog() const { return dialog_; }
  EditorPanel *panel() const { return panel_; }

Q_SIGNALS:
  void colorSelected(const QColor &color);
  void finished(const QColor &color);
  void cancelled();

private:
  void makeDialog();
  void close();

  EditorPanel *panel_;
  QWidget *area_;
  QColorDialog *dialog_ = nullptr;
  bool presented_ = false;
};

} // namespace parvello
