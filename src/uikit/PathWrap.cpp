#include "uikit/PathWrap.h"

#include <QFontMetrics>
#include <QRegularExpression>

namespace parvello {

namespace {

bool isSeparator(QChar c) {
  return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Scripts whose letters a line may break between.
bool breaksBetweenLetters(QChar c) {
  switch (c.script()) {
  case QChar::Script_Han:
  case QChar::Script_Hiragana:
  case QChar::Script_Katakana:
  case QChar::Script_Hangul:
  case QChar::Script_Thai:
  case QChar::Script_Lao:
  case QChar::Script_Khmer:
  case QChar::Script_Myanmar:
    return true;
  default:
    return false;
  }
}

// Whether a line might break between two characters of a name: anywhere
// but inside a run of letters and digits of a script that keeps words
// whole, and never inside a character (its two halves, its accents).
bool mayBreakBetween(QChar before, QChar after) {
  if (after.isLowSurrogate() || after.isMark())
    return false;
  if (before.isHighSurrogate() || before.isLowSurrogate() || after.isHighSurrogate())
    return true;
  return !(before.isLetterOrNumber() && after.isLetterOrNumber()) || breaksBetweenLetters(before) ||
         breaksBetweenLetters(after);
}

// One path: names joined so they never break, a break allowed after each
// separator.
QString wrapPath(const QString &path, const QFontMetrics &metrics, int lineWidth) {
  QString out;
  QString name;
  const auto flush = [&](bool separatorFollows) {
    if (name.isEmpty())
      return;
    if (metrics.horizontalAdvance(name) > lineWidth)
      name = metrics.elidedText(name, Qt::ElideMiddle, lineWidth);
    for (qsizetype i = 0; i < name.size(); ++i) {
      if (i > 0 && mayBreakBetween(name[i - 1], name[i]))
        out += QChar(PathWrap::kJoiner);
      out += name[i] == QLatin1Char(' ') ? QChar(0x00A0) : name[i];
    }
    if (separatorFollows)
      out += QChar(PathWrap::kJoiner);
    name.clear();
  };
  for (const QChar c : path) {
    if (isSeparator(c)) {
      flush(true);
      out += c;
      out += QChar(PathWrap::kBreak);
    } else {
      name += c;
    }
  }
  flush(false);
  return out;
}

} // namespace

QString PathWrap::forLabel(const QString &text, const QFont &font, int lineWidth) {
  // A quoted span holding a separator, or a word that starts like a path
  // (its closing punctuation left out).
  static const QRegularExpression paths(
      QStringLiteral(R"re((?<=["“])[^"”\n]*[/\\][^"”\n]*(?=["”])|)re"
                     R"re((?<![\w/\\])(?:~?/|[A-Za-z]:\\)\S*[^\s.,;:!?)])re"));
  const QFontMetrics metrics(font);
  QString out;
  qsizetype at = 0;
  for (auto match = paths.globalMatch(text); match.hasNext();) {
    const QRegularExpressionMatch path = match.next();
    out += text.mid(at, path.capturedStart() - at);
    out += wrapPath(path.captured(), metrics, lineWidth);
    at = path.capturedEnd();
  }
  out += text.mid(at);
  return out;
}

} // namespace parvello
