#pragma once

#include <QColor>
#include <QList>
#include <QScrollArea>

class QAbstractButton;

namespace parvello {

// A sideways row of round colour swatches: white, greys and black, then a
// spread of hues from warm to cool in a bright and a deep tone. Tapping a
// swatch rings it and reports its index; the colour is colorAt(index).
class SwatchPicker : public QScrollArea {
  Q_OBJECT
public:
  explicit SwatchPicker(QWidget *parent = nullptr);

  int count() const { return int(colors_.size()); }
  QColor colorAt(int index) const { return colors_.value(index); }
  QAbstractButton *swatch(int index) const { return swatches_.value(index); }
  // The ringed swatch, or -1.
  int selectedIndex() const { return selected_; }
  // How the row presents its swatches: 1 rings the chosen one.
  void setSelectionStyle(int style);

  static constexpr int kSwatchSize = 30;
  static constexpr int kSpacing = 10;

Q_SIGNALS:
  void swatchChosen(int index);

private:
  void choose(int index);
  void restyle();

  QList<QColor> colors_;
  QList<QAbstractButton *> swatches_;
  int selected_ = -1;
  int selectionStyle_ = 1;
};

} // namespace parvello
