#pragma once

// The 32 colour looks of the filter strip. Each is a plain function from an
// sRGB colour to an sRGB colour (0..1, gamma encoded); the generator samples it
// into a 64x64x64 lookup image.

#include <QImage>

#include <vector>

namespace parvello::assetgen {

struct Rgb {
  double r, g, b;
};

struct Look {
  const char *title; // what the look does, for review
  Rgb (*apply)(Rgb);
};

// In strip order: entry i is "Parvello" followed by i + 1.
const std::vector<Look> &looks();

// The 512x512 lookup image of a look: an 8x8 grid of 64x64 tiles; tile index =
// blue step, x within a tile = red step, y = green step.
QImage lookupImage(const Look &look);

} // namespace parvello::assetgen
