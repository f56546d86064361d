#pragma once

#include <QImage>
#include <QSize>

namespace parvello::test {

// A head-and-shoulders portrait drawn in code at any size: a textured wall
// behind, dark hair with strands, a face and neck of skin with pores and
// blotches, eyes, brows and lips, and a knitted top with white lettering.
// Everything is laid out and textured in proportion to the picture, so two
// sizes show the same scene. Opaque.
QImage portraitScene(QSize size);

// Where the portrait's skin is, well inside (1) or well away from it (2),
// with a margin of 2 % of the width between; 0 in the margins. One byte per
// pixel (Format_Grayscale8).
QImage portraitRegions(QSize size);

// A wall of one skin colour with a fine plaster texture.
QImage skinColouredWall(QSize size);

// A scene without skin: sky, grass and grey stone, with texture.
QImage sceneWithoutSkin(QSize size);

} // namespace parvello::test
