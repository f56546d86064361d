#pragma once

#include <QImage>
#include <QStringList>

namespace parvello {

// The segmentation network's input: one picture under the feature name
// "ImageTensor__0".
class DeeplabInput {
public:
  explicit DeeplabInput(const QImage &pixelBuffer) : ImageTensor__0(pixelBuffer) {}

  QStringList featureNames() const { return {QStringLiteral("ImageTensor__0")}; }
  // The picture for "ImageTensor__0"; a null image for any other name.
  QImage featureValueForName(const QString &name) const {
    return name == QLatin1String("ImageTensor__0") ? ImageTensor__0 : QImage();
  }

  const QImage ImageTensor__0;
};

} // namespace parvello
