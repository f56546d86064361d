#pragma once

#include "pixels/Deeplab.h"
#include "pixels/Image.h"

#include <QSize>
#include <array>
#include <optional>

namespace parvello {

// Person masks from photos: the network's hard mask, and the soft mask the
// background replacement cuts the photo with.
class Segmentation {
public:
  // Classes counted as foreground: cat, dog and person (PASCAL VOC numbering).
  static constexpr std::array<int, 3> personClassIndices{8, 12, 15};
  // Width of the soft mask in points, whatever the photo's size.
  static constexpr int kMaskWidthPt = 500;

  // The hard mask: S × S opaque pixels, white where the network sees a
  // person, cat or dog, black elsewhere; row 0 is the top of the photo.
  // Nothing when the model is missing or broken or the photo is null.
  static Image coarseSegmentationMask(const Image &photo, const QString &modelPath);

  // The network's answer for a photo: the hard mask, and per position how
  // sure the network is of a person there (see personMarginFromOutput).
  // Nothing when the model is missing or broken or the photo is null.
  struct Answer {
    Image mask;
    cv::Mat personMargin;
  };
  static std::optional<Answer> segment(const Image &photo, const QString &modelPath);

  // Per position, the best person class's score less the best other
  // class's: 0 or more where the network sees a person, the more the
  // surer. S × S floats; empty unless the output holds class scores.
  static cv::Mat personMarginFromOutput(DeeplabOutput &output);

  // The reduction behind the hard mask: every position takes the class with
  // the greatest score truncated toward zero, ties going to the lower class.
  // Nothing unless the output holds class scores of shape [C, H, W].
  static Image coarseMaskFromOutput(DeeplabOutput &output);

  // The photo stretched over width × height pixels (aspect ratio not kept),
  // drawn at full opacity over black, in the 32-bit xRGB format the network
  // reads. Null for a null photo or an empty size.
  static QImage pixelBuffer(const Image &photo, int width, int height);

  // The soft mask: the hard mask stretched back to the photo's aspect ratio
  // at 500 points wide and screenScale pixels per point, blurred and
  // thresholded again so the outline becomes a narrow soft edge. Opaque grey,
  // white on the person, at screenScale. Nothing when the hard mask cannot be
  // made.
  static Image segmentationMask(const Image &photo, int screenScale, const QString &modelPath);

  // Pixel size of the soft mask for a photo of the given size in points; an
  // empty size for a photo that has no width or would need an absurd mask.
  static QSize maskSizePx(const QSizeF &photoPt, int screenScale);
};

} // namespace parvello
