// The photo picker and the cropper: opening the picker on a folder of 2 000
// 12-megapixel JPEGs until the first screenful of thumbnails shows, one
// thumbnail decoded at its size beside a whole decode and shrink, and
// cropping a 12-megapixel photo.
#include "services/DeviceProfile.h"
#include "uikit/CropView.h"
#include "uikit/ImageCropper.h"
#include "uikit/PhoneWindow.h"
#include "uikit/PhotoAlbums.h"
#include "uikit/PhotoGridCell.h"
#include "uikit/PhotoPicker.h"
#include "uikit/ThumbnailLoader.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

using namespace parvello;

namespace {

constexpr int kPhotos = 2000;
constexpr int kDistinct = 8;

// A 12-megapixel landscape photo: gradients, shapes and sensor-like noise,
// so it compresses like a photo rather than a flat picture.
QImage samplePhoto(int seed) {
  QImage pixels(4032, 3024, QImage::Format_RGB32);
  QPainter painter(&pixels);
  QLinearGradient gradient(0, 0, pixels.width(), pixels.height());
  gradient.setColorAt(0, QColor::fromHsv(seed * 40 % 360, 160, 200));
  gradient.setColorAt(1, QColor::fromHsv((seed * 40 + 150) % 360, 120, 90));
  painter.fillRect(pixels.rect(), gradient);
  QRandomGenerator random(seed);
  for (int i = 0; i < 60; ++i) {
    painter.setBrush(QColor::fromHsv(random.bounded(360), 150, 220));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(random.bounded(4032), random.bounded(3024)), random.bounded(40, 600),
                        random.bounded(40, 600));
  }
  painter.end();
  for (int y = 0; y < pixels.height(); ++y) {
    auto *row = reinterpret_cast<QRgb *>(pixels.scanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      const int n = int(random.bounded(17)) - 8;
      const QRgb p = row[x];
      row[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255),
                    qBound(0, qBlue(p) + n, 255));
    }
  }
  return pixels;
}

QByteArray jpeg(const QImage &image, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  writer.write(image);
  return bytes;
}

// `photo` with the EXIF block a camera writes: the orientation (upright) and a
// 160 x 120 preview.
QByteArray withCameraPreview(const QByteArray &photo, const QImage &picture) {
  const QByteArray preview =
      jpeg(picture.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 80);
  QByteArray tiff("II\x2a\0\x08\0\0\0", 8);
  auto u16 = [&](quint16 v) { tiff.append(char(v & 0xff)).append(char(v >> 8)); };
  auto u32 = [&](quint32 v) { u16(quint16(v & 0xffff)), u16(quint16(v >> 16)); };
  u16(1), u16(0x0112), u16(3), u32(1), u32(1), u32(26);
  u16(2), u16(0x0201), u16(4), u32(1), u32(56);
  u16(0x0202), u16(4), u32(1), u32(quint32(preview.size())), u32(0);
  tiff.append(preview);
  const int length = 8 + int(tiff.size());
  QByteArray app1("\xff\xe1", 2);
  app1.append(char(length >> 8)).append(char(length & 0xff)).append("Exif\0\0", 6).append(tiff);
  return photo.left(2) + app1 + photo.mid(2);
}

// The folder of 2 000 photos, made once: a few distinct JPEGs written as a
// camera writes them, each file another name (a hard link) for one of them.
struct PhotoFolder {
  QTemporaryDir dir;
  qint64 bytes = 0;
  PhotoFolder() {
    QStringList sources;
    for (int i = 0; i < kDistinct; ++i) {
      const QString path = dir.filePath(QString("source%1.jpg").arg(i));
      const QImage picture = samplePhoto(i + 1);
      QFile file(path);
      file.open(QIODevice::WriteOnly);
      file.write(withCameraPreview(jpeg(picture, 92), picture));
      file.close();
      sources << path;
      bytes += QFileInfo(path).size();
    }
    QDir(dir.path()).mkdir("Photos");
    for (int i = 0; i < kPhotos; ++i) {
      const QString name = dir.filePath(QString("Photos/IMG_%1.jpg").arg(i, 4, 10, QChar('0')));
      if (::link(QFile::encodeName(sources[i % kDistinct]).constData(),
                 QFile::encodeName(name).constData()) != 0)
        QFile::copy(sources[i % kDistinct], name);
    }
  }
  QString photos() const { return dir.filePath("Photos"); }
  QString anyPhoto() const { return dir.filePath("source0.jpg"); }
};

PhotoFolder &folder() {
  static PhotoFolder shared;
  return shared;
}

// Every cell in view shows a picture: the stored preview or, with `final`,
// the decoded thumbnail.
bool screenfulShown(PhotoPicker *picker, bool final) {
  if (picker->isListing() || picker->photoCollection->visibleCells().isEmpty())
    return false;
  for (CollectionViewCell *cell : picker->photoCollection->visibleCells()) {
    const QString path = static_cast<PhotoGridCell *>(cell)->path();
    if (static_cast<PhotoGridCell *>(cell)->thumbnail().isNull() ||
        (final && !picker->thumbnails()->isFinal(path)))
      return false;
  }
  return true;
}

// From presenting the picker until every cell in view shows a picture (0:
// previews count; 1: decoded thumbnails only); each round starts with an
// empty thumbnail cache.
void BM_PickerFirstScreenful(benchmark::State &state) {
  const bool final = state.range(0) == 1;
  DeviceProfile::setCurrent(DeviceProfile());
  const QList<PhotoAlbum> albums = PhotoAlbums::make(folder().photos(), {}, {});
  PhoneWindow window;
  window.setRootViewController(new ViewController);
  window.show();
  int thumbnails = 0;
  for (auto _ : state) {
    auto *picker = new PhotoPicker(albums);
    window.rootViewController()->presentViewController(picker, false);
    while (!screenfulShown(picker, final))
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    state.PauseTiming();
    thumbnails = int(picker->photoCollection->visibleCells().size());
    window.rootViewController()->dismissViewControllerAnimated(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["photos"] = kPhotos;
  state.counters["thumbnails"] = thumbnails;
  state.counters["MB per photo"] = folder().bytes / kDistinct / 1e6;
  state.SetLabel(final ? "decoded thumbnails" : "stored previews, then decoded");
}
BENCHMARK(BM_PickerFirstScreenful)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// One thumbnail: decoded at its size, and (the peer) decoded whole then shrunk.
void BM_Thumbnail(benchmark::State &state) {
  const QString path = folder().anyPhoto();
  const int side = 279; // a 375-point-wide grid at 3 pixels per point
  const bool whole = state.range(0) == 1;
  for (auto _ : state) {
    QImage thumb;
    if (whole) {
      QImageReader reader(path);
      reader.setAutoTransform(true);
      const QImage full = reader.read();
      const int s = qMin(full.width(), full.height());
      thumb = full.copy((full.width() - s) / 2, (full.height() - s) / 2, s, s)
                  .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
      thumb = ThumbnailLoader::decode(path, side);
    }
    benchmark::DoNotOptimize(thumb);
  }
  state.SetLabel(whole ? "whole decode + shrink (peer)" : "decoded at thumbnail size");
}
BENCHMARK(BM_Thumbnail)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Done on a 12-megapixel photo: the boxed region copied out, after no turn
// and after a quarter turn (the turn itself is timed too).
void BM_CropTwelveMegapixels(benchmark::State &state) {
  const Image photo(samplePhoto(3), 1.0);
  CropView view;
  view.resize(375, 640);
  view.setImage(photo);
  const bool turned = state.range(0) == 1;
  for (auto _ : state) {
    if (turned) {
      view.setImage(photo);
      view.rotateLeft();
    }
    const Image cropped = view.croppedImage();
    benchmark::DoNotOptimize(cropped);
  }
  state.SetLabel(turned ? "quarter turn + crop" : "crop");
}
BENCHMARK(BM_CropTwelveMegapixels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
