#pragma once

#include <QString>

#include <span>

namespace parvello {

// One font of the catalogues: the name the editor uses, the freely licensed
// file that stands in for it (in the asset folder's "fonts" directory) and the
// family and style Qt reports for that file. Families often differ from the
// catalogue name, so a face is always asked for by family plus style.
struct FontFace {
  const char *name;
  const char *file;
  const char *family;
  const char *style;
};

// The single table from catalogue font names to font files. Files are
// registered with Qt lazily, once each, on first use.
class FontTable {
public:
  static std::span<const FontFace> all();
  // The entry for a catalogue name (case-sensitive), or nullptr.
  static const FontFace *find(const QString &name);
  // Registers the face's file from `fontDir` with Qt unless done before.
  // False when the file is missing or Qt rejects it (then a later call with
  // another folder may still succeed).
  static bool load(const FontFace &face, const QString &fontDir);
};

} // namespace parvello
