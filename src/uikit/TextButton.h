#pragma once

#include <QPushButton>

namespace parvello {

// A borderless word button of a bar (Cancel, Done, Add Folder…): white text,
// or the accent colour for the primary action of its bar.
class TextButton : public QPushButton {
  Q_OBJECT
public:
  TextButton(const QString &text, bool primary, QWidget *parent = nullptr);
};

} // namespace parvello
