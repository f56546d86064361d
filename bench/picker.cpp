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

// The folder of 2 000 photos, made once: a few distinct JPEGs, each file
// another name (a hard link) for one of them.
struct PhotoFolder {
  QTemporaryDir dir;
  qint64 bytes = 0;
  PhotoFolder() {
    QStringList sources;
    for (int i = 0; i < kDistinct; ++i) {
      const QString path = dir.filePath(QString("source%1.jpg").arg(i));
      QImageWriter writer(path);
      writer.setQuality(92);
      writer.write(samplePhoto(i + 1));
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

bool screenfulShown(PhotoPicker *picker) {
  if (picker->isListing() || picker->photoCollection->visibleCells().isEmpty())
    return false;
  for (CollectionViewCell *cell : picker->photoCollection->visibleCells())
    if (static_cast<PhotoGridCell *>(cell)->thumbnail().isNull())
      return false;
  return true;
}

// From presenting the picker until every cell in view shows its thumbnail;
// each round starts with an empty thumbnail cache.
void BM_PickerFirstScreenful(benchmark::State &state) {
  DeviceProfile::setCurrent(DeviceProfile());
  const QList<PhotoAlbum> albums = PhotoAlbums::make(folder().photos(), {}, {});
  PhoneWindow window;
  window.setRootViewController(new ViewController);
  window.show();
  int thumbnails = 0;
  for (auto _ : state) {
    auto *picker = new PhotoPicker(albums);
    window.rootViewController()->presentViewController(picker, false);
    while (!screenfulShown(picker))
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
}
BENCHMARK(BM_PickerFirstScreenful)->Unit(benchmark::kMillisecond)->Iterations(5);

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
