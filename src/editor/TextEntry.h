#pragma once

#include <QTextEdit>

namespace parvello {

// The text tool's entry: plain text whose paragraphs, those typed later
// too, and whose placeholder all take one alignment, the alignment of the
// text sticker it writes.
class TextEntry : public QTextEdit {
  Q_OBJECT
public:
  explicit TextEntry(QWidget *parent = nullptr);

  // Aligns every paragraph, the new ones and the placeholder.
  void setEntryAlignment(Qt::Alignment alignment);
  Qt::Alignment entryAlignment() const { return alignment_; }
  // Shows `text` for editing, aligned so, with the caret at its end.
  void editText(const QString &text, Qt::Alignment alignment);

  // What an empty entry shows, aligned like the text.
  void setPlaceholder(const QString &text);
  QString placeholder() const { return placeholder_; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  Qt::Alignment alignment_ = Qt::AlignHCenter;
  QString placeholder_;
};

} // namespace parvello
