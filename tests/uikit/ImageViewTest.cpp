/*
 * Checks how ImageView places a picture in each content mode, that it lays out in points (pixels
 * divided by the image's scale), and how it draws rounded clipping, a border, alpha, large
 * pictures reduced smoothly and an empty view. render() draws the view into a transparent ARGB
 * image, so an alpha of 0 at a pixel means nothing was painted there.
 */
#include "uikit/ImageView.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace parvello {
namespace {

using Mode = ImageView::ContentMode;

Image solid(QSize size, QColor colour, qreal scale = 1) {
  QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
  pixels.fill(colour);
  return Image(pixels, scale);
}

// Draws the view and its children onto a transparent image of the view's own size.
QImage render(QWidget &view) {
  QImage out(view.size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  view.render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
  return out;
}

TEST(ImageViewTest, ContentModesPlaceThePicture) {
  struct Case {
    QSizeF image;
    Mode mode;
    QRectF expected;
  };
  const QRectF bounds(0, 0, 100, 100);
  // For 200 x 100 in 100 x 100: AspectFit scales by 0.5 to 100 x 50 and centres it at y 25;
  // AspectFill scales by 1 and centres it at x -50; Center keeps 40 x 20 at (100 - 40) / 2 = 30,
  // (100 - 20) / 2 = 40; an empty image gives an empty rectangle.
  const Case cases[] = {
      {{200, 100}, Mode::ScaleToFill, bounds},
      {{200, 100}, Mode::AspectFit, {0, 25, 100, 50}},
      {{200, 100}, Mode::AspectFill, {-50, 0, 200, 100}},
      {{50, 100}, Mode::AspectFit, {25, 0, 50, 100}},
      {{50, 100}, Mode::AspectFill, {0, -50, 100, 200}},
      {{40, 20}, Mode::Center, {30, 40, 40, 20}},
      {{0, 0}, Mode::AspectFit, {}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ImageView::imageRect(c.image, bounds, c.mode), c.expected)
        << int(c.mode) << " " << c.image.width() << "x" << c.image.height();
}

TEST(ImageViewTest, ScaleToFillIsTheDefaultAndPointsNotPixelsCount) {
  // Centred in 200 x 200, the 100 x 50 points cover x 50 to 150 and y 75 to 125, so 100,70 and
  // 45,100 fall outside them while 55,100 falls inside.
  ImageView view(solid({300, 150}, Qt::red, 3)); // 100 x 50 points
  EXPECT_EQ(view.contentMode(), Mode::ScaleToFill);
  view.resize(200, 200);
  view.setContentMode(Mode::Center);
  const QImage out = render(view);
  EXPECT_EQ(out.pixelColor(100, 100), QColor(Qt::red));
  EXPECT_EQ(out.pixelColor(100, 70).alpha(), 0); // above a 50-point-tall picture
  EXPECT_EQ(out.pixelColor(55, 100), QColor(Qt::red));
  EXPECT_EQ(out.pixelColor(45, 100).alpha(), 0);
}

TEST(ImageViewTest, RoundedClippingBorderAndAlpha) {
  ImageView view(solid({60, 60}, Qt::red));
  view.resize(60, 60);
  view.setCornerRadius(10);
  view.setClipsToBounds(true);
  QImage out = render(view);
  // A radius of 10 cuts away the very corner pixel.
  EXPECT_EQ(out.pixelColor(0, 0).alpha(), 0); // cut corner
  EXPECT_EQ(out.pixelColor(30, 30), QColor(Qt::red));
  EXPECT_EQ(out.pixelColor(30, 0), QColor(Qt::red));

  view.setBorder(2, Qt::white);
  out = render(view);
  // A width of 2 covers rows 0 and 1; row 3 shows the picture again.
  EXPECT_EQ(out.pixelColor(30, 0), QColor(Qt::white));
  EXPECT_EQ(out.pixelColor(30, 1), QColor(Qt::white));
  EXPECT_EQ(out.pixelColor(30, 3), QColor(Qt::red));

  view.setAlpha(0.5);
  out = render(view);
  // Half of full alpha, give or take rounding.
  EXPECT_NEAR(out.pixelColor(30, 30).alpha(), 128, 2);
  view.setAlpha(0);
  EXPECT_EQ(render(view).pixelColor(30, 30).alpha(), 0);
}

// A fine pattern drawn much smaller averages to grey instead of picking
// single pixels, for every content mode.
TEST(ImageViewTest, LargePicturesAreReducedSmoothly) {
  QImage stripes(1200, 1200, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < stripes.height(); ++y)
    for (int x = 0; x < stripes.width(); ++x)
      stripes.setPixelColor(x, y, x % 2 ? Qt::white : Qt::black);
  // 1200 pixels at scale 3 are 400 points, drawn into 40, so each shown pixel covers about 30
  // columns, half black and half white, and should come out near 128.
  ImageView view(Image(stripes, 3));
  view.resize(40, 40);
  for (Mode mode : {Mode::ScaleToFill, Mode::AspectFit, Mode::AspectFill}) {
    view.setContentMode(mode);
    for (bool rounded : {false, true}) {
      view.setCornerRadius(rounded ? 8 : 0);
      view.setClipsToBounds(rounded);
      const QImage out = render(view);
      // Columns in the middle of the row, clear of the rounded corners.
      for (int x = 12; x < 28; ++x)
        EXPECT_NEAR(out.pixelColor(x, 20).red(), 128, 20) << int(mode) << rounded << " " << x;
    }
  }
}

TEST(ImageViewTest, NullImageShowsOnlyTheBackground) {
  ImageView view;
  view.resize(20, 20);
  EXPECT_EQ(render(view).pixelColor(10, 10).alpha(), 0);
  view.setBackgroundColor(Qt::blue);
  EXPECT_EQ(render(view).pixelColor(10, 10), QColor(Qt::blue));
  // By default the view lets mouse events through to what lies below it.
  EXPECT_TRUE(view.testAttribute(Qt::WA_TransparentForMouseEvents));
  view.setUserInteractionEnabled(true);
  EXPECT_FALSE(view.testAttribute(Qt::WA_TransparentForMouseEvents));
}

} // namespace
} // namespace parvello
