/*
 * Checks EffectCell's selection style: a 5-point corner radius always, plus a 2-point white border
 * while selected. It also renders the cell over black to show the thumbnail is clipped to the
 * rounded corners and the border is drawn above it.
 */
#include "ui/EffectCell.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace parvello {
namespace {

TEST(EffectCellTest, SelectionGivesAWhiteBorderAndTheCornersStayRounded) {
  EffectCell cell;
  EXPECT_EQ(cell.reuseIdentifier(), "EffectCell");
  EXPECT_EQ(cell.layerStyle().cornerRadius, 5);
  EXPECT_EQ(cell.layerStyle().borderWidth, 0);

  cell.setSelected(true);
  EXPECT_EQ(cell.layerStyle().cornerRadius, 5);
  EXPECT_EQ(cell.layerStyle().borderWidth, 2);
  EXPECT_EQ(cell.layerStyle().borderColor, QColor(Qt::white));

  cell.setSelected(false);
  EXPECT_EQ(cell.layerStyle().cornerRadius, 5);
  EXPECT_EQ(cell.layerStyle().borderWidth, 0);
  EXPECT_EQ(cell.layerStyle().borderColor.alpha(), 0);

  EXPECT_EQ(cell.effectImageView->layerStyle().cornerRadius, 5);
  EXPECT_TRUE(cell.effectImageView->layerStyle().masksToBounds);
}

TEST(EffectCellTest, TheBorderIsDrawnOverTheThumbnail) {
  EffectCell cell;
  cell.resize(59, 78);
  cell.show();
  // The thumbnail is the same size as the cell, so any pixel not red or black comes from the
  // border.
  QImage red(59, 78, QImage::Format_ARGB32_Premultiplied);
  red.fill(Qt::red);
  cell.effectImageView->setImage(Image(red));
  auto render = [&] {
    QImage out(cell.size(), QImage::Format_ARGB32_Premultiplied);
    // A black background makes the pixels cut away by the rounded corners show up as black.
    out.fill(Qt::black);
    cell.render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
    return out;
  };
  // (30, 0) lies mid-way along the top edge, inside the rounding, so it shows the thumbnail while
  // nothing is selected.
  EXPECT_EQ(render().pixelColor(30, 0), QColor(Qt::red));
  EXPECT_EQ(render().pixelColor(0, 0), QColor(Qt::black)); // rounded corner
  cell.setSelected(true);
  const QImage selected = render();
  // Once selected, the top edge and the left edge at (0, 40) turn white while the centre stays
  // red.
  EXPECT_EQ(selected.pixelColor(30, 0), QColor(Qt::white));
  EXPECT_EQ(selected.pixelColor(0, 40), QColor(Qt::white));
  EXPECT_EQ(selected.pixelColor(30, 40), QColor(Qt::red));
}

} // namespace
} // namespace parvello
