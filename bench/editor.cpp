// The editor screen: opening it on a phone-sized photo until every strip is
// filled, and flattening its canvas for export.
#include "editor/BackgroundTool.h"
#include "editor/CanvasImageView.h"
#include "editor/EditorDocument.h"
#include "editor/EffectsTool.h"
#include "editor/FiltersTool.h"
#include "editor/FramesTool.h"
#include "editor/PhotoFrameView.h"
#include "editor/StickersTool.h"
#include "editor/TextTool.h"
#include "services/DeviceProfile.h"
#include "ui/LookThumbnailCache.h"
#include "ui/ThumbnailStrip.h"

#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace parvello;

namespace {

// A 12-megapixel photo with soft gradients, 3 : 4.
Image samplePhoto(int width = 3024, int height = 4032) {
  QImage pixels(width, height, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&pixels);
  QLinearGradient gradient(0, 0, width, height);
  gradient.setColorAt(0, QColor(30, 90, 160));
  gradient.setColorAt(0.5, QColor(230, 180, 90));
  gradient.setColorAt(1, QColor(40, 120, 60));
  painter.fillRect(pixels.rect(), gradient);
  painter.setBrush(QColor(200, 60, 80));
  painter.drawEllipse(QRect(width / 4, height / 4, width / 2, height / 2));
  painter.end();
  return Image(pixels, 1.0);
}

bool stripsFilling(PhotoFrameView *editor) {
  for (ThumbnailStrip *strip :
       {editor->frames().frameScrollView(), editor->effects().effectScrollView(),
        editor->filters().filterScrollView(), editor->stickers().stickerScrollView(),
        editor->background().bgScrollView(), editor->text().txtCatScrollView(),
        editor->text().fontScrollView()})
    if (strip->isFilling())
      return true;
  return false;
}

PhotoFrameView *openEditor(ViewController &root, const Image &photo) {
  auto *editor = new PhotoFrameView;
  editor->document().setSelectedImage(photo);
  editor->setIsFirst(true);
  root.presentViewController(editor, false);
  while (stripsFilling(editor))
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return editor;
}

void closeEditor(PhotoFrameView *editor) {
  editor->dismissViewControllerAnimated(false);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opening the editor over the root screen until its last strip item is built,
// with no stored look thumbnails (0: every one is rendered and stored) or with
// all of them stored by an earlier start (1).
void BM_EditorOpenUntilStripsFilled(benchmark::State &state) {
  const bool warm = state.range(0) == 1;
  DeviceProfile::setCurrent(DeviceProfile());
  const Image photo = samplePhoto();
  ViewController root;
  root.resize(375, 812);
  root.show();
  QDir cache(LookThumbnailCache::folder());
  cache.removeRecursively();
  if (warm)
    closeEditor(openEditor(root, photo));
  for (auto _ : state) {
    PhotoFrameView *editor = openEditor(root, photo);
    state.PauseTiming();
    closeEditor(editor);
    if (!warm)
      cache.removeRecursively();
    state.ResumeTiming();
  }
  state.SetLabel(warm ? "thumbnails stored" : "thumbnails rendered");
}
BENCHMARK(BM_EditorOpenUntilStripsFilled)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Flattening a 375 × 500-point canvas at 3× (1125 × 1500 pixels) with a
// 12-megapixel photo, a frame at half opacity and the background picture.
void BM_FlattenCanvas(benchmark::State &state) {
  DeviceProfile::setCurrent(DeviceProfile());
  ViewController root;
  root.resize(375, 812);
  root.show();
  auto *editor = new PhotoFrameView;
  editor->document().setSelectedImage(samplePhoto());
  editor->setIsFirst(true);
  root.presentViewController(editor, false);
  editor->rearImageView1()->setImage(samplePhoto(1500, 2000));
  QImage frame(1125, 1500, QImage::Format_ARGB32_Premultiplied);
  frame.fill(QColor(255, 255, 255, 128));
  editor->frontImageView()->setImage(Image(frame, 3));
  editor->frontImageView()->setAlpha(0.5);
  for (auto _ : state) {
    const Image picture = editor->flattenCanvas();
    benchmark::DoNotOptimize(picture.qimage().constBits());
  }
  state.counters["pixels"] = 1125 * 1500;
}
BENCHMARK(BM_FlattenCanvas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Look thumbnails are stored in a folder of the run's own.
  const QTemporaryDir cache;
  LookThumbnailCache::setFolder(cache.path());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
