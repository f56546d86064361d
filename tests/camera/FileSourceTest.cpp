/*
 * Checks that a file opened through CameraFilterPipeline::openFile acts as a camera. A video plays
 * into a preview and loops, a still picture arrives as repeated frames, and any file that yields
 * no frame makes StillCamera emit failed with a message naming the file. Helpers build test inputs
 * in memory: a sound-only WAV, and PNG chunks with their CRCs that form a header claiming a huge
 * picture. FilePreview links a camera to a shown preview. The tests then pump the event loop with
 * processEventsUntil until a frame count or a message appears.
 */
#include "camera/CameraFilterPipeline.h"
#include "camera/CameraPreviewView.h"
#include "camera/StillCamera.h"
#include "camera/VideoFileSource.h"

#include "MotionJpegWriter.h"
#include "PhotoSamples.h"
#include "TestSupport.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace parvello;

namespace {

// The largest absolute difference over red, green and blue, ignoring alpha. For example,
// (10,20,30) against (14,12,30) gives 8. Callers use it as a tolerance for colours that pass
// through compression.
int distance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

// A camera over `path` feeding a shown preview, as the camera screen links it.
struct FilePreview {
  // The view gets its size before it is shown, and the preview is added as a target before capture
  // starts, so the first frame already has somewhere to go.
  explicit FilePreview(const QString &path)
      : camera(std::make_unique<StillCamera>(CameraFilterPipeline::openFile(path))) {
    // 90 x 120 is 3:4. The first test expects the displayed frame at exactly this size times the
    // device pixel ratio.
    preview.setGeometry(0, 0, 90, 120);
    preview.setFillMode(CameraPreviewView::FillMode::PreserveAspectRatioAndFill);
    preview.show();
    camera->addTarget(preview.frameInput());
    camera->startCameraCapture();
  }
  // Declared before camera, so the camera is destroyed first and never keeps feeding a preview
  // that is already gone.
  CameraPreviewView preview;
  std::unique_ptr<StillCamera> camera;
};

// Uses ASSERT inside a void helper. A failure ends the helper and marks the test as failed,
// including when only part of the bytes were written.
void writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// One second of a tone: a file the media decoder opens without complaint and
// that holds no picture.
QByteArray soundOnlyWave() {
  // 8000 16-bit mono samples at 8000 Hz make exactly one second.
  constexpr int kRate = 8000;
  QByteArray samples;
  QDataStream out(&samples, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  // The sign flips every 10 samples, so one period is 20 samples: a 400 Hz square wave at this
  // rate.
  for (int i = 0; i < kRate; ++i)
    out << qint16((i / 10) % 2 ? 8000 : -8000);
  QByteArray wave;
  QDataStream header(&wave, QIODevice::WriteOnly);
  header.setByteOrder(QDataStream::LittleEndian);
  header.writeRawData("RIFF", 4);
  // The RIFF size counts everything after this field: 36 header bytes plus the data. For 16000
  // sample bytes that is 16036.
  header << quint32(36 + samples.size());
  header.writeRawData("WAVEfmt ", 8);
  // fmt chunk of 16 bytes: PCM (1), one channel, the sample rate, byte rate 8000 * 2 = 16000,
  // block align 2, and 16 bits per sample.
  header << quint32(16) << quint16(1) << quint16(1) << quint32(kRate) << quint32(kRate * 2)
         << quint16(2) << quint16(16);
  header.writeRawData("data", 4);
  header << quint32(samples.size());
  return wave + samples;
}

// Bitwise CRC-32 as PNG chunks carry it: starts from all ones, is processed low bit first, and is
// inverted at the end.
quint32 crc32(const QByteArray &bytes) {
  quint32 crc = 0xffffffffu;
  for (const char byte : bytes) {
    crc ^= quint8(byte);
    // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // XORed in only then, without a branch.
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Layout: a 4-byte big-endian length of the data alone, the type, the data, then a CRC over type
// and data but not over the length.
QByteArray pngChunk(const char *type, const QByteArray &data) {
  QByteArray chunk(4, '\0');
  qToBigEndian(quint32(data.size()), chunk.data());
  const QByteArray body = QByteArray(type) + data;
  QByteArray crc(4, '\0');
  qToBigEndian(crc32(body), crc.data());
  return chunk + body + crc;
}

// A valid PNG header for a 30000 x 30000 picture with almost no data: a few
// hundred bytes that would take 3.6 GB to decode.
QByteArray pngBomb() {
  // IHDR holds width and height big-endian, then bit depth and colour type. Compression, filter
  // and interlace stay zero.
  QByteArray header(13, '\0');
  qToBigEndian(quint32(30000), header.data());
  qToBigEndian(quint32(30000), header.data() + 4);
  header[8] = 8; // bits per channel
  header[9] = 6; // RGBA
  // One row is a filter byte plus 30000 * 4 bytes. qCompress puts a 4-byte length before the zlib
  // stream, and mid(4) strips it off because IDAT holds the bare stream. Only this one row is
  // present out of 30000.
  const QByteArray rows = qCompress(QByteArray(30000 * 4 + 1, '\0')).mid(4);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", rows) +
         pngChunk("IEND", {});
}

} // namespace

// Eight frames at 25 per second last 0.32 s. More than 12 frames shown therefore means the source
// looped. The closing check allows at most one frame that was offered but neither processed nor
// dropped.
TEST(FileSource, AVideoFilePlaysIntoThePreviewInALoop) {
  QTemporaryDir dir;
  const QString path = dir.filePath("clip.avi");
  // Eight frames of one colour each, a third of a second in all.
  QList<QImage> frames;
  for (int i = 0; i < 8; ++i) {
    QImage frame(96, 72, QImage::Format_RGB32);
    // Hues 0, 40, ..., 280, so each frame has a distinct solid colour to recognise in the preview.
    frame.fill(QColor::fromHsv(i * 40, 200, 220));
    frames << frame;
  }
  ASSERT_TRUE(test::MotionJpegWriter::write(path, frames, 25));

  FilePreview live(path);
  // A file source behaves as a single rear camera that cannot be switched.
  EXPECT_FALSE(live.camera->isFrontFacing());
  EXPECT_FALSE(live.camera->canRotateCamera());
  // More frames than the file holds: it started again from the top.
  ASSERT_TRUE(test::processEventsUntil([&] { return live.preview.framesShown() > 12; }, 8000))
      << live.preview.framesShown() << " frames shown";
  // Upright 3:4 at the view's size, in one of the clip's colours.
  const QImage shown = live.preview.displayedFrame();
  EXPECT_EQ(shown.size(), QSize(90, 120) * live.preview.devicePixelRatioF());
  const QRgb centre = shown.pixel(shown.width() / 2, shown.height() / 2);
  const bool known = std::any_of(frames.begin(), frames.end(), [&](const QImage &frame) {
    // The tolerance of 8 allows for the colour shift from Motion JPEG coding. The centre pixel
    // must be close to the top-left colour of some frame.
    return distance(frame.pixel(0, 0), centre) <= 8;
  });
  EXPECT_TRUE(known) << std::hex << centre;
  // The decoder ran ahead of nothing: no backlog built up.
  EXPECT_LE(live.camera->framesOffered() - live.camera->framesProcessed() -
                live.camera->framesDropped(),
            1u);
}

// A 300 x 400 picture is already 3:4, so the preview shows it whole. A solid fill makes any
// sampled pixel equal the fill exactly after scaling.
TEST(FileSource, AStillPictureIsDeliveredLikeACameraFrame) {
  QTemporaryDir dir;
  const QString path = dir.filePath("still.png");
  QImage picture(300, 400, QImage::Format_RGB32);
  picture.fill(qRgb(30, 160, 90));
  ASSERT_TRUE(picture.save(path));

  FilePreview live(path);
  // Waiting for three frames shows that the still is offered again and again, like a live camera,
  // not just once.
  ASSERT_TRUE(test::processEventsUntil([&] { return live.preview.framesShown() >= 3; }));
  const QImage shown = live.preview.displayedFrame();
  EXPECT_EQ(shown.pixel(5, 5), qRgb(30, 160, 90));
}

// A text file with a video extension. The failure message must name the file, and capture must
// stop with nothing processed.
TEST(FileSource, AFileThatIsNeitherVideoNorPictureFailsWithAMessage) {
  QTemporaryDir dir;
  const QString path = dir.filePath("notes.mp4");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a video at all");
  file.close();

  StillCamera camera(CameraFilterPipeline::openFile(path));
  QString message;
  QObject::connect(&camera, &StillCamera::failed, [&](const QString &text) { message = text; });
  camera.startCameraCapture();
  ASSERT_TRUE(test::processEventsUntil([&] { return !message.isEmpty(); }, 8000));
  EXPECT_TRUE(message.contains("notes.mp4")) << message.toStdString();
  EXPECT_FALSE(camera.isCapturing());
  EXPECT_EQ(camera.framesProcessed(), 0u);
}

TEST(FileSource, AVideoThatShowsNoPictureFailsWithAMessage) {
  QTemporaryDir dir;
  const QString path = dir.filePath("sound.wav");
  writeFile(path, soundOnlyWave());
  CameraFilterPipeline::selectMediaBackend();
  // Builds VideoFileSource directly instead of going through openFile, so the media backend is
  // selected first.
  StillCamera camera(std::make_unique<VideoFileSource>(path));
  QString message;
  QObject::connect(&camera, &StillCamera::failed, [&](const QString &text) { message = text; });
  camera.startCameraCapture();
  // Failure for a stream with no picture comes only after the first-frame timeout, so the wait
  // runs 10 s beyond it.
  ASSERT_TRUE(test::processEventsUntil([&] { return !message.isEmpty(); },
                                       VideoFileSource::kFirstFrameTimeoutMs + 10000));
  EXPECT_TRUE(message.contains("Can't play sound.wav")) << message.toStdString();
  EXPECT_FALSE(camera.isCapturing());
  EXPECT_EQ(camera.framesProcessed(), 0u);
}

// Each case gets its own camera. EXPECT instead of ASSERT lets a failing case still report the
// ones after it.
TEST(FileSource, EveryFileThatGivesNoFrameGetsTheCantPlayMessage) {
  QTemporaryDir dir;
  struct Case {
    QString name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"notes.jpg", "words, not a picture\n"},
      {"bomb.png", pngBomb()},
      {"sound.wav", soundOnlyWave()},
  };
  for (const Case &c : cases) {
    const QString path = dir.filePath(c.name);
    writeFile(path, c.bytes);
    StillCamera camera(CameraFilterPipeline::openFile(path));
    QString message;
    QObject::connect(&camera, &StillCamera::failed, [&](const QString &text) { message = text; });
    camera.startCameraCapture();
    EXPECT_TRUE(test::processEventsUntil([&] { return !message.isEmpty(); },
                                         VideoFileSource::kFirstFrameTimeoutMs + 10000))
        << c.name.toStdString();
    EXPECT_TRUE(message.contains(c.name)) << message.toStdString();
    EXPECT_EQ(camera.framesProcessed(), 0u) << c.name.toStdString();
  }
}

// The kind of file is decided from its bytes, not its extension. Drawings and plain text are
// refused, a truncated JPEG is reported as damaged, and PNG bytes under a .mp4 name still show as
// a photo.
TEST(FileSource, TakesOnlyRasterPhotosAndVideosByWhatTheFileHolds) {
  QTemporaryDir dir;
  // A private picture that a drawing would pull in.
  QImage secret(40, 40, QImage::Format_RGB32);
  secret.fill(qRgb(250, 10, 200));
  ASSERT_TRUE(secret.save(dir.filePath("secret.png")));
  // The drawing points at secret.png in the same folder. If it were rendered, the preview would
  // show that picture's colour.
  const QByteArray drawing = "<svg xmlns='http://www.w3.org/2000/svg' "
                             "xmlns:xlink='http://www.w3.org/1999/xlink' width='300' height='400'>"
                             "<image xlink:href='secret.png' width='300' height='400'/></svg>";
  const QByteArray jpeg = test::encodedPhoto(test::makeTestPhoto(300, 400), "jpeg", 90);
  const struct {
    const char *name;
    QByteArray bytes;
    const char *says;
  } cases[] = {
      {"drawing.jpg", drawing, "neither a photo nor a video"},
      {"drawing.svg", drawing, "neither a photo nor a video"},
      {"notes.jpg", "just some words", "neither a photo nor a video"},
      {"cut.jpg", jpeg.left(jpeg.size() / 2), "damaged"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(c.name);
    ASSERT_TRUE(test::writeBytes(path, c.bytes));
    FilePreview live(path);
    QString message;
    // Connected after FilePreview already started capture. This works only because the failure is
    // delivered later through the event loop, not during startCameraCapture.
    QObject::connect(live.camera.get(), &StillCamera::failed,
                     [&](const QString &text) { message = text; });
    ASSERT_TRUE(test::processEventsUntil([&] { return !message.isEmpty(); }, 8000));
    EXPECT_TRUE(message.contains(c.name)) << message.toStdString();
    EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
    EXPECT_EQ(live.preview.framesShown(), 0u);
  }
  // A photo named like a video is still a photo.
  ASSERT_TRUE(test::writeBytes(dir.filePath("photo.mp4"), test::encodedPhoto(secret, "png")));
  // Shows the secret's own colour, proving that the PNG contents win over the video extension.
  FilePreview photo(dir.filePath("photo.mp4"));
  ASSERT_TRUE(test::processEventsUntil([&] { return photo.preview.framesShown() >= 1; }));
  EXPECT_EQ(photo.preview.displayedFrame().pixel(5, 5), qRgb(250, 10, 200));
}
