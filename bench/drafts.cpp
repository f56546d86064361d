// Drafts of a 12-megapixel edit: what the screen waits for when a commit is
// kept (describing the edit and handing it to the writer) against the
// writer's own time on its thread, and reopening a draft with 50 commits
// until the canvas is drawn. The photo has soft shapes and sensor-like
// noise, which is what makes photos large when stored losslessly; the disk
// a draft takes is reported beside.
#include "app/DraftRecovery.h"
#include "app/ScreenCatalogue.h"
#include "editor/CanvasView.h"
#include "editor/EditorDocument.h"
#include "editor/EditorDraft.h"
#include "editor/PhotoFrameView.h"
#include "services/DeviceProfile.h"
#include "services/DraftFolder.h"
#include "ui/StripPictureStore.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

using namespace parvello;

namespace {

// 12 megapixels, 3 : 4, soft gradients and a shape under noise of about
// three levels, as a phone photo has.
Image noisyPhoto(int seed) {
  QImage pixels(3024, 4032, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&pixels);
  QLinearGradient gradient(0, 0, pixels.width(), pixels.height());
  gradient.setColorAt(0, QColor(30, 90, 160));
  gradient.setColorAt(0.5, QColor(230, 180, 90));
  gradient.setColorAt(1, QColor(40, 120, 60));
  painter.fillRect(pixels.rect(), gradient);
  painter.setBrush(QColor(200, 60, 80));
  painter.drawEllipse(QRect(756 + seed, 1008, 1512, 2016));
  painter.end();
  cv::Mat mat(pixels.height(), pixels.width(), CV_8UC4, pixels.bits(), pixels.bytesPerLine());
  cv::Mat noise(mat.size(), CV_8SC4);
  cv::theRNG().state = 1234 + seed;
  cv::randn(noise, cv::Scalar(0, 0, 0, 0), cv::Scalar(3, 3, 3, 0));
  cv::Mat result;
  cv::add(mat, noise, result, cv::noArray(), CV_8UC4);
  result.copyTo(mat);
  return Image(pixels, 1.0);
}

struct PhoneRoot : ViewController {
  PhoneRoot() {
    DeviceProfile::setCurrent(DeviceProfile());
    resize(375, 812);
    show();
  }
};

PhotoFrameView *openEditor(ViewController &root, const Image &photo) {
  auto *editor = new PhotoFrameView;
  editor->document().setSelectedImage(photo);
  editor->setIsFirst(true);
  root.presentViewController(editor, false);
  return editor;
}

double folderMiB(const QString &folder) {
  qint64 bytes = 0;
  QDirIterator files(folder, QDir::Files | QDir::Hidden);
  while (files.hasNext()) {
    files.next();
    bytes += files.fileInfo().size();
  }
  return bytes / 1048576.0;
}

// The screen's share of keeping a commit (manual time), and the writer's
// time on its thread for that commit (counter writer_ms).
void BM_DraftAfterCommit12MP(benchmark::State &state) {
  PhoneRoot root;
  PhotoFrameView *editor = openEditor(root, noisyPhoto(0));
  const Image edits[] = {noisyPhoto(1), noisyPhoto(2)};
  int n = 0;
  double writerMs = 0;
  for (auto _ : state) {
    editor->document().commit(Image(edits[n++ % 2].qimage().copy(), 1.0));
    QElapsedTimer timer;
    timer.start();
    editor->draft().update();
    state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    timer.restart();
    editor->draft().finish();
    writerMs += timer.nsecsElapsed() / 1e6;
  }
  state.counters["writer_ms"] = writerMs / state.iterations();
  state.counters["disk_MiB_per_state"] =
      folderMiB(editor->draft().folder()) / (editor->document().Doneundoarray().size() + 1);
  delete editor;
}
BENCHMARK(BM_DraftAfterCommit12MP)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// Reopening a draft of a 12-megapixel photo with 50 commits: reading the
// description, the photo and the committed picture, building the editor and
// drawing its canvas once. The other states stay on disk until undo asks.
void BM_DraftRestore12MP50Commits(benchmark::State &state) {
  QString folder;
  {
    PhoneRoot root;
    PhotoFrameView *editor = openEditor(root, noisyPhoto(0));
    for (int i = 1; i <= 50; ++i) {
      editor->document().commit(noisyPhoto(i));
      editor->draft().finish();
    }
    folder = editor->draft().folder();
    delete editor;
  }
  state.counters["disk_MiB"] = folderMiB(folder);
  for (auto _ : state) {
    PhoneRoot host;
    QElapsedTimer timer;
    timer.start();
    if (!DraftRecovery::reopen(&host, folder)) {
      state.SkipWithError("the draft could not be reopened");
      return;
    }
    auto *editor = static_cast<PhotoFrameView *>(host.presentedViewController());
    editor->containerView()->viewport()->grab();
    state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    delete editor;
  }
}
BENCHMARK(BM_DraftRestore12MP50Commits)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QTemporaryDir cache, drafts;
  StripPictureStore::setFolder(cache.path());
  DraftFolder::setRoot(drafts.filePath("drafts"));
  ScreenCatalogue::registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
