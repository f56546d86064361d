// The photo picker and the cropper: opening the picker on a folder of 2 000
// 12-megapixel JPEGs until the first screenful of thumbnails shows, one
// thumbnail decoded at its size beside Qt's reader, and turning and cropping
// a 12-megapixel photo.
#include "services/DeviceProfile.h"
#include "uikit/CropView.h"
#include "uikit/ImageCropper.h"
#include "uikit/PhoneWindow.h"
#include "uikit/PhotoAlbums.h"
#include "uikit/PhotoGridCell.h"
#include "uikit/PhotoPicker.h"
#include "uikit/ThumbnailLoader.h"

#include "PhotoSamples.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

using namespace parvello;

namespace {

constexpr int kPhotos = 2000;
constexpr int kDistinct = 8;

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

// The folders of 2 000 photos, made once: a few distinct JPEGs, written as
// a camera writes them (with a stored preview) and without a preview; each
// file of a folder is another name (a hard link) for one of them.
struct PhotoFolder {
  QTemporaryDir dir;
  qint64 bytes = 0;
  PhotoFolder() {
    QStringList withPreview, plain;
    for (int i = 0; i < kDistinct; ++i) {
      const QImage picture = test::landscapePhoto(i + 1);
      const QByteArray bare = jpeg(picture, 92);
      auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
      };
      withPreview << write(QString("source%1.jpg").arg(i), withCameraPreview(bare, picture));
      plain << write(QString("plain%1.jpg").arg(i), bare);
      bytes += bare.size();
    }
    link(withPreview, "Photos");
    link(plain, "Plain");
  }
  void link(const QStringList &sources, const QString &folder) {
    QDir(dir.path()).mkdir(folder);
    for (int i = 0; i < kPhotos; ++i) {
      const QString name =
          dir.filePath(QString("%1/IMG_%2.jpg").arg(folder).arg(i, 4, 10, QChar('0')));
      if (::link(QFile::encodeName(sources[i % kDistinct]).constData(),
                 QFile::encodeName(name).constData()) != 0)
        QFile::copy(sources[i % kDistinct], name);
    }
  }
  QString photos() const { return dir.filePath("Photos"); }
  QString plainPhotos() const { return dir.filePath("Plain"); }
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
// previews count; 1: decoded thumbnails only; 2: a folder of photos without
// stored previews); each round starts with an empty thumbnail cache. The
// main thread sleeps until something arrives, as the application's does.
void BM_PickerFirstScreenful(benchmark::State &state) {
  const bool final = state.range(0) >= 1;
  const bool plain = state.range(0) == 2;
  DeviceProfile::setCurrent(DeviceProfile());
  const QList<PhotoAlbum> albums =
      PhotoAlbums::make(plain ? folder().plainPhotos() : folder().photos(), {}, {});
  PhoneWindow window;
  window.setRootViewController(new ViewController);
  window.show();
  int thumbnails = 0;
  for (auto _ : state) {
    auto *picker = new PhotoPicker(albums);
    window.rootViewController()->presentViewController(picker, false);
    while (!screenfulShown(picker, final))
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    state.PauseTiming();
    thumbnails = int(picker->photoCollection->visibleCells().size());
    window.rootViewController()->dismissViewControllerAnimated(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["photos"] = kPhotos;
  state.counters["thumbnails"] = thumbnails;
  state.counters["MB per photo"] = folder().bytes / kDistinct / 1e6;
  static const char *const labels[] = {"stored previews, then decoded", "decoded thumbnails",
                                       "no stored previews, decoded thumbnails"};
  state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_PickerFirstScreenful)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// One thumbnail: decoded at its size (0), and the peers: Qt's image reader
// decoding at a reduced size (1) and decoding whole, then shrinking (2).
void BM_Thumbnail(benchmark::State &state) {
  const QString path = folder().anyPhoto();
  const int side = 279; // a 375-point-wide grid at 3 pixels per point
  for (auto _ : state) {
    QImage thumb;
    if (state.range(0) == 0) {
      thumb = ThumbnailLoader::decode(path, side);
    } else {
      QImageReader reader(path);
      reader.setAutoTransform(true);
      if (state.range(0) == 1) {
        // The smallest half, quarter or eighth of the size that covers the
        // side; below this quality setting Qt's decoder shrinks while
        // decoding.
        reader.setQuality(49);
        QSize size = reader.size();
        while (qMin(size.width(), size.height()) / 2 >= side &&
               size.width() > reader.size().width() / 8)
          size /= 2;
        reader.setScaledSize(size);
      }
      const QImage full = reader.read();
      const int s = qMin(full.width(), full.height());
      thumb = full.copy((full.width() - s) / 2, (full.height() - s) / 2, s, s)
                  .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    benchmark::DoNotOptimize(thumb);
  }
  static const char *const labels[] = {"decoded at thumbnail size",
                                       "QImageReader at reduced size (peer)",
                                       "whole decode + shrink (peer)"};
  state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_Thumbnail)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The cropper on a 12-megapixel photo: a quarter turn until the view has
// painted it (0), Done without a turn (1) and Done after a turn (2): the
// boxed region copied out, turned when the picture was.
void BM_Cropper12MP(benchmark::State &state) {
  DeviceProfile::setCurrent(DeviceProfile());
  const Image photo(test::landscapePhoto(3), 1.0);
  CropView view;
  view.resize(375, 640);
  view.show();
  view.setImage(photo);
  if (state.range(0) == 2)
    view.rotateLeft();
  for (auto _ : state) {
    if (state.range(0) == 0) {
      view.rotateLeft();
      view.repaint();
    } else {
      benchmark::DoNotOptimize(view.croppedImage());
    }
  }
  static const char *const labels[] = {"quarter turn shown", "Done", "Done after a turn"};
  state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_Cropper12MP)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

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
