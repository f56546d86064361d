/*
 * Tests the Slider widget: clamping to its range, mapping between values and track positions, drag
 * and tap handling, and drawing. Synthetic mouse events go straight to the widget at its vertical
 * middle, and the thumb images are solid squares, so positions and pixel colours can be predicted
 * from the slider's 228 point width.
 */
#include "uikit/Slider.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace parvello {
namespace {

// Moves carry no changing button while buttons holds what is held, so release passes Qt::NoButton
// as held.
void mouse(QWidget *w, QEvent::Type type, qreal x, Qt::MouseButtons buttons) {
  const QPointF pos(x, w->height() / 2.0);
  QMouseEvent event(type, pos, w->mapToGlobal(pos),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

Image thumb(QColor colour) {
  QImage pixels(60, 60, QImage::Format_ARGB32_Premultiplied);
  pixels.fill(colour);
  return Image(pixels, 3); // 20 x 20 points
}

// Values outside the range are clamped, and the track runs between the thumb's half-widths at each
// end.
TEST(SliderTest, ValueIsClampedToTheRangeAndMapsToTheTrack) {
  Slider slider;
  slider.resize(228, 31);
  slider.setRange(-1.2, 1.2);
  slider.setValue(5);
  EXPECT_DOUBLE_EQ(slider.value(), 1.2);
  slider.setValue(0);
  // Default thumb 28 points: the track runs from 14 to 214.
  EXPECT_DOUBLE_EQ(slider.thumbCentre().x(), 114);
  EXPECT_DOUBLE_EQ(slider.valueAt(14), -1.2);
  EXPECT_DOUBLE_EQ(slider.valueAt(214), 1.2);
  EXPECT_DOUBLE_EQ(slider.valueAt(-50), -1.2);

  slider.setThumbImage(thumb(Qt::white), Slider::State::Normal);
  EXPECT_DOUBLE_EQ(slider.thumbCentre().x(), 114);
  // A 20-point thumb shortens the half-width to 10, so the track runs 10 to 218 with the middle
  // still at 114.
  EXPECT_DOUBLE_EQ(slider.valueAt(10), -1.2); // track now starts at 10

  slider.setRange(0, 16000);
  EXPECT_DOUBLE_EQ(slider.value(), 0);
  slider.setMaximumValue(0.8);
  // setMaximumValue alone narrows the range, and 0.4 lies inside 0 to 0.8.
  slider.setValue(0.4);
  EXPECT_DOUBLE_EQ(slider.value(), 0.4);
}

TEST(SliderTest, DraggingReportsContinuouslyOrOnceOnRelease) {
  for (bool continuous : {true, false}) {
    Slider slider;
    slider.resize(228, 31);
    slider.setContinuous(continuous);
    QList<double> reported;
    QObject::connect(&slider, &Slider::valueChanged, [&](double v) { reported.append(v); });
    slider.setValue(0.25); // programmatic: not reported
    EXPECT_TRUE(reported.isEmpty());

    // 14 + 50 is a quarter of the 200-point track, where the 0.25 value already puts the thumb.
    mouse(&slider, QEvent::MouseButtonPress, 14 + 50, Qt::LeftButton); // on the thumb
    EXPECT_TRUE(slider.isHighlighted());
    mouse(&slider, QEvent::MouseMove, 14 + 100, Qt::LeftButton);
    mouse(&slider, QEvent::MouseMove, 14 + 150, Qt::LeftButton);
    mouse(&slider, QEvent::MouseButtonRelease, 14 + 150, Qt::NoButton);
    EXPECT_FALSE(slider.isHighlighted());
    // 14 + 150 is three quarters along, so 0.75; the continuous slider also reported 0.5 at 14 +
    // 100.
    EXPECT_DOUBLE_EQ(slider.value(), 0.75);
    if (continuous)
      EXPECT_EQ(reported, (QList<double>{0.5, 0.75}));
    else
      EXPECT_EQ(reported, (QList<double>{0.75}));
  }
}

TEST(SliderTest, TappingTheTrackJumpsTheThumb) {
  Slider slider;
  slider.resize(228, 31);
  slider.setValue(0);
  // 164 is 150 points along the track: off the thumb at 14, so the value jumps to 0.75.
  mouse(&slider, QEvent::MouseButtonPress, 164, Qt::LeftButton);
  mouse(&slider, QEvent::MouseButtonRelease, 164, Qt::NoButton);
  EXPECT_DOUBLE_EQ(slider.value(), 0.75);
}

TEST(SliderTest, DrawsTheAccentTrackAndTheStateThumb) {
  Slider slider;
  slider.resize(228, 31);
  slider.setValue(1);
  slider.setThumbImage(thumb(Qt::green), Slider::State::Normal);
  slider.setThumbImage(thumb(Qt::blue), Slider::State::Highlighted);
  auto render = [&] {
    QImage out(slider.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::black);
    slider.render(&out);
    return out;
  };
  QImage out = render();
  // Value 1 puts the thumb at 218, the track's end, so x 60 shows the filled track colour and x
  // 218 the thumb.
  EXPECT_EQ(out.pixelColor(60, 15), QColor(242, 32, 108));
  EXPECT_EQ(out.pixelColor(218, 15), QColor(Qt::green));
  mouse(&slider, QEvent::MouseButtonPress, 218, Qt::LeftButton);
  // Pressing on the thumb switches to the highlighted image until release.
  EXPECT_EQ(render().pixelColor(218, 15), QColor(Qt::blue));
  mouse(&slider, QEvent::MouseButtonRelease, 218, Qt::NoButton);
  EXPECT_EQ(render().pixelColor(218, 15), QColor(Qt::green));
}

} // namespace
} // namespace parvello
