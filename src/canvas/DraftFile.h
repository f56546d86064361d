#pragma once

#include "canvas/Draft.h"

#include <QString>

namespace parvello {

// A draft's files in its folder (see DraftFolder): the description, written
// in one step so a kill leaves the previous one whole, and the pictures,
// each written once under a name of its own and never changed.
class DraftFile {
public:
  enum class Problem { None, Damaged, Newer, MissingFile };
  struct Loaded {
    std::optional<Draft> draft;
    Problem problem = Problem::None;
    // Why it was refused, for the user.
    QString message;
  };

  // The draft in `folder`, refused when its description is damaged, from a
  // newer version, or names a picture that is not there.
  static Loaded read(const QString &folder);
  // Writes the description; false with the reason in `error` otherwise.
  static bool write(const QString &folder, const Draft &draft, QString *error);
  // Writes a picture under `name` unless a file has that name already.
  static bool writePicture(const QString &folder, const QString &name, const Image &picture,
                           QString *error);
  static Image readPicture(const QString &folder, const QString &name, QString *error = nullptr);
  // The pictures of `folder` that `draft` does not name.
  static QStringList unusedPictures(const QString &folder, const Draft &draft);
};

} // namespace parvello
