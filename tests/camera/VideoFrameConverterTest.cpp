/*
 * Builds synthetic frames in each YUV layout, fills them with four one-colour quadrants in studio
 * or full range, and checks that VideoFrameConverter::toImage gives the same RGB for both ranges.
 * The writer helpers place luma and chroma through bytesPerLine, so padded rows are handled. A
 * second test covers packed RGB, a JPEG-compressed frame and a default-constructed frame.
 */
#include "camera/VideoFrameConverter.h"

#include <QBuffer>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace parvello;

namespace {

// One colour as luma and its two chroma samples.
struct Yuv {
  uchar y, cb, cr;
};

// Four quadrants of a 64 x 48 frame, each one colour, in studio-range BT.601
// and the RGB each stands for.
constexpr std::array<Yuv, 4> kStudioQuadrants{
    {{81, 90, 240}, {145, 54, 34}, {41, 240, 110}, {176, 128, 128}}};
constexpr std::array<QRgb, 4> kStudioRgb{0xffff0000, 0xff00ff00, 0xff0000ff, 0xffbababa};
// The same red, green, blue and grey in full-range BT.601.
constexpr std::array<Yuv, 4> kFullQuadrants{
    {{76, 85, 255}, {150, 44, 21}, {29, 255, 107}, {186, 128, 128}}};
// Both sides are even, so 4:2:0 and 4:2:2 chroma divide evenly, and the quadrant edges at x 32 and
// y 24 fall on chroma pair boundaries.
constexpr QSize kSize(64, 48);

// Returns 0 for top left, 1 for top right, 2 for bottom left and 3 for bottom right; for example,
// (40, 10) gives 1.
int quadrant(int x, int y) {
  return (x >= kSize.width() / 2 ? 1 : 0) + (y >= kSize.height() / 2 ? 2 : 0);
}

using Writer = std::function<void(QVideoFrame &, const std::array<Yuv, 4> &)>;

// Writes full-resolution luma to plane 0, then half-width, half-height chroma. Each chroma sample
// takes the colour of the top-left pixel of its 2 x 2 block. Swapping cbPlane and crPlane gives
// YV12 instead of YUV420P.
void writePlanar(QVideoFrame &frame, const std::array<Yuv, 4> &q, int cbPlane, int crPlane) {
  for (int y = 0; y < kSize.height(); ++y)
    for (int x = 0; x < kSize.width(); ++x)
      frame.bits(0)[y * frame.bytesPerLine(0) + x] = q[quadrant(x, y)].y;
  for (int y = 0; y < kSize.height() / 2; ++y)
    for (int x = 0; x < kSize.width() / 2; ++x) {
      const Yuv &c = q[quadrant(x * 2, y * 2)];
      frame.bits(cbPlane)[y * frame.bytesPerLine(cbPlane) + x] = c.cb;
      frame.bits(crPlane)[y * frame.bytesPerLine(crPlane) + x] = c.cr;
    }
}

void writeSemiPlanar(QVideoFrame &frame, const std::array<Yuv, 4> &q, bool crFirst) {
  writePlanar(frame, q, 1, 1); // luma; the chroma plane is rewritten below
  for (int y = 0; y < kSize.height() / 2; ++y)
    for (int x = 0; x < kSize.width() / 2; ++x) {
      const Yuv &c = q[quadrant(x * 2, y * 2)];
      // Each chroma position in the semi-planar plane is two bytes, so sample x starts at byte 2x;
      // crFirst picks NV21's order over NV12's.
      uchar *pair = frame.bits(1) + y * frame.bytesPerLine(1) + x * 2;
      pair[crFirst ? 1 : 0] = c.cb;
      pair[crFirst ? 0 : 1] = c.cr;
    }
}

// Two neighbouring pixels share one 4-byte group, so x steps by 2 and the byte offset is 2x.
// lumaFirst gives Y Cb Y Cr (YUYV), otherwise Cb Y Cr Y (UYVY).
void writePacked(QVideoFrame &frame, const std::array<Yuv, 4> &q, bool lumaFirst) {
  for (int y = 0; y < kSize.height(); ++y)
    for (int x = 0; x < kSize.width(); x += 2) {
      const Yuv &c = q[quadrant(x, y)];
      uchar *quad = frame.bits(0) + y * frame.bytesPerLine(0) + x * 2;
      const std::array<uchar, 4> bytes = lumaFirst ? std::array<uchar, 4>{c.y, c.cb, c.y, c.cr}
                                                   : std::array<uchar, 4>{c.cb, c.y, c.cr, c.y};
      std::copy(bytes.begin(), bytes.end(), quad);
    }
}

QVideoFrame makeFrame(QVideoFrameFormat::PixelFormat pixelFormat,
                      QVideoFrameFormat::ColorRange range, const std::array<Yuv, 4> &q,
                      const Writer &write) {
  QVideoFrameFormat format(kSize, pixelFormat);
  format.setColorSpace(QVideoFrameFormat::ColorSpace_BT601);
  format.setColorRange(range);
  QVideoFrame frame(format);
  // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
  // void.
  EXPECT_TRUE(frame.map(QVideoFrame::WriteOnly));
  write(frame, q);
  frame.unmap();
  return frame;
}

// Returns the largest per-channel difference, so a tolerance of 3 bounds every channel on its own.
int distance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

TEST(VideoFrameConverter, EveryYuvLayoutGivesTheColoursOfItsRange) {
  const struct {
    const char *name;
    QVideoFrameFormat::PixelFormat format;
    Writer write;
  } layouts[] = {
      // (Planar 4:2:2 is read too, but Qt 6.4 lays out its own buffers for it
      // with half-width chroma rows, so no test frame can be made here.)
      {"YUV420P", QVideoFrameFormat::Format_YUV420P,
       [](QVideoFrame &f, const auto &q) { writePlanar(f, q, 1, 2); }},
      {"YV12", QVideoFrameFormat::Format_YV12,
       [](QVideoFrame &f, const auto &q) { writePlanar(f, q, 2, 1); }},
      {"NV12", QVideoFrameFormat::Format_NV12,
       [](QVideoFrame &f, const auto &q) { writeSemiPlanar(f, q, false); }},
      {"NV21", QVideoFrameFormat::Format_NV21,
       [](QVideoFrame &f, const auto &q) { writeSemiPlanar(f, q, true); }},
      {"YUYV", QVideoFrameFormat::Format_YUYV,
       [](QVideoFrame &f, const auto &q) { writePacked(f, q, true); }},
      {"UYVY", QVideoFrameFormat::Format_UYVY,
       [](QVideoFrame &f, const auto &q) { writePacked(f, q, false); }},
  };
  const struct {
    QVideoFrameFormat::ColorRange range;
    const std::array<Yuv, 4> &quadrants;
  } ranges[] = {{QVideoFrameFormat::ColorRange_Video, kStudioQuadrants},
                {QVideoFrameFormat::ColorRange_Full, kFullQuadrants}};
  // Six layouts times two ranges make twelve frames. Both ranges encode the same four colours, so
  // every frame is compared with kStudioRgb.
  for (const auto &layout : layouts)
    for (const auto &range : ranges) {
      const QImage out = VideoFrameConverter::toImage(
          makeFrame(layout.format, range.range, range.quadrants, layout.write));
      ASSERT_EQ(out.size(), kSize) << layout.name;
      EXPECT_EQ(out.format(), QImage::Format_ARGB32_Premultiplied);
      // The samples sit on both sides of each quadrant edge and at the frame borders, so swapped
      // planes or shifted chroma show up as a wrong colour.
      for (int y : {0, 23, 24, 47})
        for (int x : {0, 31, 32, 63})
          EXPECT_LE(distance(out.pixel(x, y), kStudioRgb[quadrant(x, y)]), 3)
              << layout.name << " range " << range.range << " at " << x << "," << y;
    }
}

TEST(VideoFrameConverter, PackedRgbAndJpegFramesArePicturesAsTheyAre) {
  // x * 4 reaches at most 252 and y * 5 at most 235, so every channel stays in 0..255.
  QImage picture(kSize, QImage::Format_RGB32);
  for (int y = 0; y < kSize.height(); ++y)
    for (int x = 0; x < kSize.width(); ++x)
      picture.setPixel(x, y, qRgb(x * 4, y * 5, 90));
  QVideoFrame rgb(QVideoFrameFormat(kSize, QVideoFrameFormat::Format_BGRX8888));
  ASSERT_TRUE(rgb.map(QVideoFrame::WriteOnly));
  for (int y = 0; y < kSize.height(); ++y)
    memcpy(rgb.bits(0) + y * rgb.bytesPerLine(0), picture.constScanLine(y), kSize.width() * 4);
  rgb.unmap();
  // Converted first, because only the pixels are compared and not the format toImage chooses.
  EXPECT_EQ(VideoFrameConverter::toImage(rgb).convertToFormat(QImage::Format_RGB32), picture);

  QByteArray jpeg;
  {
    QImage flat(kSize, QImage::Format_RGB32);
    flat.fill(qRgb(200, 120, 40));
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(flat.save(&buffer, "JPG", 95));
  }
  QVideoFrameFormat jpegFormat(kSize, QVideoFrameFormat::Format_Jpeg);
  QVideoFrame compressed(jpegFormat);
  ASSERT_TRUE(compressed.map(QVideoFrame::WriteOnly));
  // The mapped buffer must hold the whole JPEG, or the memcpy below would run past it.
  ASSERT_GE(compressed.mappedBytes(0), jpeg.size());
  memcpy(compressed.bits(0), jpeg.constData(), jpeg.size());
  compressed.unmap();
  const QImage decoded = VideoFrameConverter::toImage(compressed);
  ASSERT_EQ(decoded.size(), kSize);
  // JPEG is lossy, so a flat colour is checked within 3 levels rather than exactly.
  EXPECT_LE(distance(decoded.pixel(10, 10), qRgb(200, 120, 40)), 3);

  // A frame with no format or data must give a null image.
  EXPECT_TRUE(VideoFrameConverter::toImage(QVideoFrame()).isNull());
}
