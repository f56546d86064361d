#pragma once

#include "pixels/Image.h"

#include <QFont>
#include <QString>

#include <optional>

namespace parvello {

// Resolves catalogue names to artwork and fonts. Artwork lives in one folder:
// the folder given with --assets (setRoot), else PARVELLO_ASSETS from the
// environment, else the "assets" folder next to the binary. A missing name
// yields nothing (and one line in the debug log), never a crash.
//
// Artwork files are NAME.png, NAME.jpg or NAME.svg. Bitmaps are drawn for 3x
// screens and come back with their pixels untouched (lookup images are data,
// not pictures to resample); vector art is rendered at the requested scale
// from its nominal size in points. Decoded pictures are cached, so asking
// again is cheap.
class Assets {
public:
  static void setRoot(const QString &dir);
  static QString root();
  // The person segmentation network, Deeplab.onnx in the asset folder.
  static QString segmentationModelPath();
  // The face detectors that confirm a person: the "detectors" folder.
  static QString detectorFolder();

  // The picture named `name` with the given scale (pixels per point), or a
  // null Image when there is none.
  static Image image(const QString &name, qreal scale = 3.0);
  // The picture named `name` shrunk to the smallest size that covers
  // `coverPx` with its aspect ratio kept, decoded at about that size (JPEGs
  // shrink while decoding, vector art is drawn at that size) and smoothed
  // down the rest of the way. A picture no larger than coverPx in either
  // direction comes as image() gives it. Its size in points is the asset's.
  // Safe from any thread; the shrunk picture is not cached.
  static Image reduced(const QString &name, const QSize &coverPx, qreal scale = 3.0);
  // Path of the file behind a name, or empty.
  static QString path(const QString &name);
  // Where the build puts a reduced copy of a large bitmap for strips and
  // grids (a PNG in the "strip-pictures" folder of the assets), whether or
  // not there is one; empty for what can be no asset's name. Full-size use
  // always reads the asset itself.
  static QString reducedCopyPath(const QString &name);
  static inline const QString kReducedCopyFolder = QStringLiteral("strip-pictures");

  // The catalogue font `name` at `size` points of the phone screen (one
  // logical pixel each, so the font's pixel size is `size`). An unknown or
  // missing font gives the application's default font at that size.
  static QFont font(const QString &name, qreal size);
  // The catalogue font, or nothing when the name is unknown or its file is
  // missing.
  static std::optional<QFont> findFont(const QString &name, qreal size);

  // Forgets cached pictures (after the artwork on disk changed).
  static void clearCache();
};

} // namespace parvello
