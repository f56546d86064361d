#pragma once

#include <QFont>
#include <QString>

namespace parvello {

// Text that names files, made ready for a word-wrapping label: a path breaks
// only right after a separator, never at a space, a hyphen or anywhere else
// inside a name, and a name too wide for a line is shortened in its middle.
// Paths are the quoted parts that hold a separator and the words that start
// like one ("/", "~/", "C:\").
class PathWrap {
public:
  static QString forLabel(const QString &text, const QFont &font, int lineWidth);

  // Keeps the characters on either side on one line; draws nothing.
  static constexpr char16_t kJoiner = u'\u2060';
  // Lets a line break here; draws nothing.
  static constexpr char16_t kBreak = u'\u200B';
};

} // namespace parvello
