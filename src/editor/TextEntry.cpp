/*
 * A plain-text editor that keeps one horizontal alignment on every paragraph and paints its own
 * placeholder. setEntryAlignment stores the alignment, puts it in the document's default option
 * for paragraphs typed later and merges it into every existing block. editText aligns only after
 * setPlainText has made the new blocks, and paintEvent draws the placeholder with the same
 * alignment.
 */
#include "editor/TextEntry.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace parvello {

TextEntry::TextEntry(QWidget *parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  setEntryAlignment(alignment_);
}

void TextEntry::setEntryAlignment(Qt::Alignment alignment) {
  // Only the horizontal bits are kept, so AlignHCenter | AlignVCenter is stored as AlignHCenter
  // and paintEvent can add AlignTop without a vertical conflict.
  alignment_ = alignment & Qt::AlignHorizontal_Mask;
  // New paragraphs take the document's default; the ones there take it as
  // their own format.
  QTextOption option = document()->defaultTextOption();
  option.setAlignment(alignment_);
  document()->setDefaultTextOption(option);
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  QTextBlockFormat format;
  format.setAlignment(alignment_);
  all.mergeBlockFormat(format);
  viewport()->update();
}

void TextEntry::editText(const QString &text, Qt::Alignment alignment) {
  setPlainText(text);
  setEntryAlignment(alignment);
  moveCursor(QTextCursor::End);
}

void TextEntry::setPlaceholder(const QString &text) {
  placeholder_ = text;
  viewport()->update();
}

void TextEntry::paintEvent(QPaintEvent *event) {
  QTextEdit::paintEvent(event);
  // The placeholder is drawn over the base paint, and only while it is set and the document holds
  // no text.
  if (placeholder_.isEmpty() || !document()->isEmpty())
    return;
  // Where the first line of text would start.
  QPainter painter(viewport());
  painter.setFont(document()->defaultFont());
  painter.setPen(palette().placeholderText().color());
  // The inset by the document margin puts the placeholder where the first line of typed text would
  // begin.
  const int margin = int(document()->documentMargin());
  painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                   int(alignment_ | Qt::AlignTop) | Qt::TextWordWrap, placeholder_);
}

} // namespace parvello
