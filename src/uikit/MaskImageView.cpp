/*
 * Both constructors only forward to ImageView; the four image fields keep their
 * default-constructed values.
 */
#include "uikit/MaskImageView.h"

namespace parvello {

MaskImageView::MaskImageView(QWidget *parent) : ImageView(parent) {}

MaskImageView::MaskImageView(const Image &image, QWidget *parent) : ImageView(image, parent) {}

} // namespace parvello
