/*
 * Checks two decorated views: ShadowView, which gives itself a rounded card look with a drop
 * shadow when its bounds change, and MaskImageView, whose four image slots begin empty. The
 * ShadowView test counts applications of the look to see when it is applied and reads its corner,
 * shadow and path values. It then grabs the shown host to find the shadow in the pixels and sends
 * a resize that keeps the same size to see the look applied once more.
 */
#include "uikit/MaskImageView.h"
#include "uikit/ShadowView.h"

#include "TestSupport.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QResizeEvent>
#include <gtest/gtest.h>

using namespace parvello;

TEST(ShadowView, TakesItsCardLookOnEveryChangeOfBounds) {
  QWidget host;
  host.resize(300, 200);
  ShadowView card(&host);
  // Creation alone applies nothing.
  EXPECT_EQ(card.lookApplications(), 0);
  EXPECT_EQ(card.cornerRadius(), 0);
  EXPECT_TRUE(card.shadowPath().isEmpty());

  card.setGeometry(10, 10, 100, 50);
  host.show();
  // The look arrives once the shown card has been given its bounds.
  ASSERT_TRUE(test::processEventsUntil([&] { return card.lookApplications() > 0; }));
  card.resize(200, 80);
  // After the resize, the shadow path is built again for the new 200 × 80 bounds.
  ASSERT_TRUE(
      test::processEventsUntil([&] { return card.shadowPath().boundingRect().width() == 200; }));
  EXPECT_EQ(card.cornerRadius(), 8);
  EXPECT_EQ(card.shadowOffset(), QPointF(0, 3));
  EXPECT_EQ(card.shadowRadius(), 3);
  EXPECT_DOUBLE_EQ(card.shadowOpacity(), 0.3);
  EXPECT_EQ(card.shadowColor(), QColor(Qt::black));
  EXPECT_TRUE(card.shouldRasterize());
  EXPECT_EQ(card.shadowPath().boundingRect(), QRectF(0, 0, 200, 80));
  QPainterPath expected;
  expected.addRoundedRect(QRectF(0, 0, 200, 80), 8, 8);
  EXPECT_EQ(card.shadowPath(), expected);
  // The corners are cut: the path leaves the very corner out.
  EXPECT_FALSE(card.shadowPath().contains(QPointF(0.5, 0.5)));

  // The shadow is really drawn: under the card, outside its rectangle.
  auto *effect = qobject_cast<QGraphicsDropShadowEffect *>(card.graphicsEffect());
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->offset(), QPointF(0, 3));
  EXPECT_NEAR(effect->color().alphaF(), 0.3, 0.001);
  card.setBackgroundColor(Qt::white);
  QPalette grey = host.palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  host.setPalette(grey);
  host.setAutoFillBackground(true);
  const QImage shot = host.grab().toImage();
  // Two points below the card's bottom edge at 10 + 80, where the shadow darkens the grey
  // background below 128.
  const QRgb below = shot.pixel(110, 10 + 80 + 2);
  EXPECT_LT(qGray(below), 128);
  // Inside the card, the white background shows no shadow.
  EXPECT_EQ(qGray(shot.pixel(110, 30)), 255);

  // The same bounds again apply the same look once more, with no change.
  const int before = card.lookApplications();
  const QPainterPath path = card.shadowPath();
  QResizeEvent same(card.size(), card.size());
  QCoreApplication::sendEvent(&card, &same);
  // A resize event with an unchanged size still applies the look again and leaves the path as it
  // was.
  EXPECT_EQ(card.lookApplications(), before + 1);
  EXPECT_EQ(card.shadowPath(), path);
}

TEST(MaskImageView, StartsWithFourEmptySlotsHoweverItIsMade) {
  const Image picture(QImage(8, 8, QImage::Format_ARGB32_Premultiplied));
  MaskImageView plain;
  MaskImageView withImage(picture);
  for (const MaskImageView *view : {&plain, &withImage}) {
    EXPECT_TRUE(view->originalImage.isNull());
    EXPECT_TRUE(view->maskImage.isNull());
    EXPECT_TRUE(view->original.isNull());
    EXPECT_TRUE(view->maskImg.isNull());
  }
  // The picture is shown; the slots stay empty.
  EXPECT_EQ(withImage.image().sizePx(), QSize(8, 8));
}
