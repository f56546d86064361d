#pragma once

#include "pixels/Image.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace parvello::test {

// A premultiplied picture of one colour.
QImage filled(int width, int height, QRgb colour);

// `image`'s pixels in premultiplied ARGB32 without a colour space, so that a
// file read back (tagged sRGB by the profile every save carries) compares by
// its pixels alone.
QImage pixelsOnly(const QImage &image);

// A picture with a smooth gradient and a few hard edges, for pixel tests.
QImage makeTestPhoto(int width, int height);

// A 90 × 120-pixel test photo at scale 3, wholly opaque.
Image opaquePhoto();
// The same with its top half a half-transparent pink.
Image halfTransparentPhoto();

// Top half red, bottom half blue, so the way up shows.
QImage redOverBlue(int width, int height);

// `colour` with `amount` added to each channel in linear light, clamped to
// white: a brightness control worked out by hand with the sRGB curve.
QColor addedInLinearLight(const QColor &colour, double amount);

// Mean difference per channel, 0 … 255, of two pictures of one size (255
// when their sizes differ).
double meanDifference(const QImage &a, const QImage &b);

// Path of a committed fixture under tests/fixtures.
QString fixturePath(const QString &name);

// Lets queued main-thread work run for up to `ms` milliseconds or until
// `done` returns true.
template <typename Pred> bool processEventsUntil(Pred done, int ms = 30000);

// Lets everything already started finish: animations, work on the shared
// thread pool and queued calls; false when something still runs after `ms`.
// For checking that nothing more happens afterwards.
bool settled(int ms = 30000);

} // namespace parvello::test

#include "TestSupport_impl.h"
