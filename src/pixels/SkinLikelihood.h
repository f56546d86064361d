#pragma once

#include <QRgb>

#include <cstdint>

namespace parvello {

// How much a colour looks like skin, from 0 (not at all) to 255, judged in
// CIELAB (D65) where skin of every tone shares one narrow band of hues and
// a moderate chroma and differs mostly in lightness: hue angles of about
// 15° to 80° (warm, between red and yellow), chroma of about 8 to 45 (greys,
// whites, black hair and the whites of eyes fall below; saturated oranges,
// reds and lips' strongest reds above), lightness of about 25 to 95 (dark
// brown and black hair fall below, the darkest skin tones lie above 28). The
// edges of each range are smooth steps, so the likelihood is soft. Colours
// are looked up at 6 bits per channel in a table made on first use.
class SkinLikelihood {
public:
  // Of an opaque (or unpremultiplied) colour; alpha is ignored.
  static inline uint8_t of(QRgb rgb) {
    return table()[((qRed(rgb) >> 2) << 12) | ((qGreen(rgb) >> 2) << 6) | (qBlue(rgb) >> 2)];
  }

  // Interpolated between the table's entries (trilinear), so it changes
  // smoothly with the colour: for a colour of 0..255 channels, 0 … 1.
  static float smooth(float red, float green, float blue);

  // Computed, not looked up: for a colour of 0..255 channels.
  static float exact(float red, float green, float blue);

  // 64 × 64 × 64 entries, red most significant.
  static const uint8_t *table();
  // The same entries as floats (0 … 255), for vector gathers.
  static const float *floatTable();
};

} // namespace parvello
