/*
 * Checks the collection cells. Each cell reports its own class name as its reuse identifier,
 * directly and after a CollectionView registers and dequeues it. The menu and adjust cells lay out
 * an icon above a title, and a sticker cell fits its picture inside itself.
 */
#include "ui/AdjustCell.h"
#include "ui/EffectCell.h"
#include "ui/MainBtnsCell.h"
#include "ui/StickerCell.h"
#include "uikit/CollectionView.h"

#include <gtest/gtest.h>
#include <memory>

namespace parvello {
namespace {

// Each cell class is registered and dequeued under its own class name.
TEST(CellsTest, ReuseIdentifierIsTheClassName) {
  struct Case {
    std::function<CollectionViewCell *()> make;
    QString name;
  };
  // Each factory is used twice: called directly, and registered with the view as the cell maker.
  const Case cases[] = {{[] { return new MainBtnsCell; }, "MainBtnsCell"},
                        {[] { return new AdjustCell; }, "AdjustCell"},
                        {[] { return new StickerCell; }, "StickerCell"},
                        {[] { return new EffectCell; }, "EffectCell"}};
  for (const Case &c : cases) {
    std::unique_ptr<CollectionViewCell> cell(c.make());
    EXPECT_EQ(cell->reuseIdentifier(), c.name);
    CollectionView view;
    view.registerCell(c.name, c.make);
    // The view is fresh, so dequeueing has to go through the registered factory; the test owns the
    // returned cell.
    std::unique_ptr<CollectionViewCell> dequeued(view.dequeueReusableCell(c.name, 0));
    EXPECT_EQ(dequeued->reuseIdentifier(), c.name);
    // className includes the namespace, hence the prefix.
    EXPECT_EQ(dequeued->metaObject()->className(), "parvello::" + c.name);
  }
}

// Icon above title, both inside the cell, at the list's item sizes.
TEST(CellsTest, IconAndTitleCellsKeepTheirSubviewsInside) {
  MainBtnsCell menu;
  menu.resize(68, 69);
  // Each cell is shown at its item size before its subviews' geometry is read.
  menu.show();
  AdjustCell adjust;
  adjust.resize(74, 69);
  adjust.show();
  const std::pair<QWidget *, std::pair<QWidget *, QWidget *>> cells[] = {
      {&menu, {menu.btnImageView, menu.btnTextLbl}},
      {&adjust, {adjust.adjustImageView, adjust.adjustLblName}}};
  for (const auto &[cell, views] : cells) {
    const auto [icon, title] = views;
    EXPECT_TRUE(cell->rect().contains(icon->geometry()));
    EXPECT_TRUE(cell->rect().contains(title->geometry()));
    EXPECT_LE(icon->geometry().bottom(), title->geometry().top());
    // The icon is centred horizontally in the cell.
    EXPECT_EQ(icon->geometry().center().x(), cell->rect().center().x());
  }
  EXPECT_EQ(menu.btnTextLbl->textColor(), QColor(Qt::white));
  // A long title shrinks to its width instead of being cut.
  menu.btnTextLbl->setText("A VERY LONG TOOL TITLE");
  // A fitted font under 10 pixels shows the title was shrunk to fit the cell's width.
  EXPECT_LT(menu.btnTextLbl->fittedFont().pixelSize(), 10);
}

TEST(CellsTest, StickerCellShowsTheWholeSticker) {
  StickerCell cell;
  cell.resize(78, 78);
  cell.show();
  EXPECT_EQ(cell.stickerImageView->contentMode(), ImageView::ContentMode::AspectFit);
  EXPECT_TRUE(cell.rect().contains(cell.stickerImageView->geometry()));
  EXPECT_EQ(cell.stickerImageView->parentWidget(), &cell);
}

} // namespace
} // namespace parvello
