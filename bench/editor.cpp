// The editor screen: opening it on a phone-sized photo until every strip is
// filled, restyling a text sticker, flattening its canvas for export, and
// the photo tools on a 12-megapixel photo: previews from the canvas-sized
// proxy, Done at full resolution, the person cut-out and the history's memory.
#include "editor/BackgroundTool.h"
#include "editor/CanvasImageView.h"
#include "editor/CanvasView.h"
#include "editor/EditorDocument.h"
#include "editor/EffectsTool.h"
#include "editor/FiltersTool.h"
#include "editor/FramesTool.h"
#include "editor/PhotoFrameView.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/StickersTool.h"
#include "editor/TextStickerView.h"
#include "editor/TextTool.h"
#include "pixels/AdjustmentTable.h"
#include "pixels/EffectBlend.h"
#include "pixels/PersonCutout.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "services/DeviceProfile.h"
#include "services/DraftFolder.h"
#include "services/PhotoLibrary.h"
#include "ui/StripPictureStore.h"
#include "ui/StripPictures.h"
#include "ui/ThumbnailStrip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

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

// Processor time of the whole process so far, user and system.
double processCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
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

// The root screen of the default phone, shown.
struct PhoneRoot : ViewController {
  PhoneRoot() {
    DeviceProfile::setCurrent(DeviceProfile());
    resize(375, 812);
    show();
  }
};

// An editor on `photo` presented over `root`; its strips may still be filling.
PhotoFrameView *presentEditor(ViewController &root, const Image &photo) {
  auto *editor = new PhotoFrameView;
  editor->document().setSelectedImage(photo);
  editor->setIsFirst(true);
  root.presentViewController(editor, false);
  return editor;
}

PhotoFrameView *openEditor(ViewController &root, const Image &photo) {
  PhotoFrameView *editor = presentEditor(root, photo);
  while (stripsFilling(editor))
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return editor;
}

void closeEditor(PhotoFrameView *editor) {
  editor->dismissViewControllerAnimated(false);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opening the editor over the root screen until its last strip item is built:
// on a first start (0: nothing decoded in memory, nothing stored on disk, so
// every look thumbnail is rendered and stored; the large pictures come from
// the reduced copies shipped with the assets), on a later start (1: the
// stored look thumbnails and shrunk pictures, nothing in memory) and again in
// the same process (2).
void BM_EditorOpenUntilStripsFilled(benchmark::State &state) {
  const int start = int(state.range(0));
  const Image photo = samplePhoto();
  PhoneRoot root;
  QDir cache(StripPictureStore::folder());
  // What a fresh process has in memory: no decoded artwork.
  auto forgetDecoded = [] {
    Assets::clearCache();
    StripPictures::clear();
  };
  cache.removeRecursively();
  forgetDecoded();
  if (start > 0)
    closeEditor(openEditor(root, photo));
  double allThreadsMs = 0;
  for (auto _ : state) {
    const double before = processCpuMs();
    PhotoFrameView *editor = openEditor(root, photo);
    allThreadsMs += processCpuMs() - before;
    state.PauseTiming();
    closeEditor(editor);
    if (start == 0)
      cache.removeRecursively();
    if (start < 2)
      forgetDecoded();
    state.ResumeTiming();
  }
  // The work of every thread (the strips are partly made in the background).
  state.counters["cpu_all_threads_ms"] = allThreadsMs / double(state.iterations());
  static const char *const labels[] = {"first start", "later start", "reopened"};
  state.SetLabel(labels[start]);
}
BENCHMARK(BM_EditorOpenUntilStripsFilled)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Flattening a 375 × 500-point canvas at 3× (1125 × 1500 pixels) with a
// 12-megapixel photo, a frame at half opacity and the background picture.
void BM_FlattenCanvas(benchmark::State &state) {
  PhoneRoot root;
  PhotoFrameView *editor = presentEditor(root, samplePhoto());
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

// The document of an editor on a 12-megapixel photo, previews at the
// default phone's canvas (1125 × 1500 pixels).
EditorDocument &twelveMegapixelDocument() {
  static EditorDocument document;
  if (document.currentImg().isNull()) {
    document.setSelectedImage(samplePhoto());
    document.openSelectedImage();
    document.setPreviewSizePx(QSize(1125, 1500));
  }
  return document;
}

// Slider value to preview pixels for adjustment number `range(0)` (in tile
// order), at the slider's upper quarter: the render of the proxy that Done's
// absence leaves on the canvas.
void BM_AdjustmentPreview12MP(benchmark::State &state) {
  const AdjustmentEntry &entry = AdjustmentTable::entries()[size_t(state.range(0))];
  const double value = entry.minimum + 0.75 * (entry.maximum - entry.minimum);
  const Image proxy = twelveMegapixelDocument().previewBase();
  for (auto _ : state)
    benchmark::DoNotOptimize(AdjustmentTable::render(proxy, entry.adjustment, value).isNull());
  state.SetLabel(entry.name);
}
BENCHMARK(BM_AdjustmentPreview12MP)
    ->DenseRange(0, AdjustmentTable::kCount - 1)
    ->Unit(benchmark::kMillisecond);

// Done of an adjustment: the same render on the full 12-megapixel photo.
void BM_AdjustmentDone12MP(benchmark::State &state) {
  const AdjustmentEntry &entry = AdjustmentTable::entries()[size_t(state.range(0))];
  const double value = entry.minimum + 0.75 * (entry.maximum - entry.minimum);
  const Image photo = twelveMegapixelDocument().currentImg();
  const double detailScale = AdjustmentTable::detailScale(photo.sizePx(), 1125.0);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        AdjustmentTable::render(photo, entry.adjustment, value, detailScale).isNull());
  state.SetLabel(entry.name);
}
BENCHMARK(BM_AdjustmentDone12MP)
    ->DenseRange(0, AdjustmentTable::kCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The proxy itself, made once per commit.
void BM_PreviewProxyOf12MP(benchmark::State &state) {
  const Image photo = samplePhoto();
  for (auto _ : state) {
    EditorDocument document;
    document.setSelectedImage(photo);
    document.openSelectedImage();
    document.setPreviewSizePx(QSize(1125, 1500));
    benchmark::DoNotOptimize(document.previewBase().isNull());
  }
}
BENCHMARK(BM_PreviewProxyOf12MP)->Unit(benchmark::kMillisecond);

// A look tap: the look over the proxy, ready to show.
void BM_LookPreview12MP(benchmark::State &state) {
  const Image proxy = twelveMegapixelDocument().previewBase();
  for (auto _ : state)
    benchmark::DoNotOptimize(FiltersTool::renderLook(proxy, QStringLiteral("Parvello7")).isNull());
}
BENCHMARK(BM_LookPreview12MP)->Unit(benchmark::kMillisecond);

void BM_LookDone12MP(benchmark::State &state) {
  const Image photo = twelveMegapixelDocument().currentImg();
  for (auto _ : state)
    benchmark::DoNotOptimize(FiltersTool::renderLook(photo, QStringLiteral("Parvello7")).isNull());
}
BENCHMARK(BM_LookDone12MP)->Unit(benchmark::kMillisecond)->Iterations(3);

// Change BG the first time: the person cut out of a 12-megapixel photo.
void BM_ChangeBackgroundFirst12MP(benchmark::State &state) {
  const Image photo = twelveMegapixelDocument().currentImg();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        PersonCutout::cutOutPerson(photo, Assets::segmentationModelPath(), Assets::detectorFolder())
            .cut.isNull());
}
BENCHMARK(BM_ChangeBackgroundFirst12MP)->Unit(benchmark::kMillisecond)->Iterations(2);

// Change BG again on the same photo: the kept cut-out, through the button.
void BM_ChangeBackgroundCached12MP(benchmark::State &state) {
  PhoneRoot root;
  PhotoFrameView *editor = presentEditor(root, samplePhoto());
  editor->background().open();
  editor->document().setAutoBgImg(samplePhoto(1500, 2000));
  for (auto _ : state) {
    editor->background().changeBgBtn()->click();
    editor->background().addBgBtn()->click();
  }
}
BENCHMARK(BM_ChangeBackgroundCached12MP)->Unit(benchmark::kMicrosecond);

// 200 commits of distinct 12-megapixel images: the history keeps them all
// and the process's peak memory stays bounded.
void BM_HistoryOf200Commits12MP(benchmark::State &state) {
  const Image photo = samplePhoto();
  for (auto _ : state) {
    EditorDocument document;
    document.setSelectedImage(photo);
    document.openSelectedImage();
    document.recordHistory(photo);
    for (int i = 0; i < 200; ++i) {
      QImage pixels = photo.qimage().copy(); // a new picture every time
      pixels.setPixel(i, 0, qRgb(i, 0, 0));
      document.commit(Image(pixels, 1.0));
    }
    benchmark::DoNotOptimize(document.Doneundoarray().size());
    state.counters["resident_MiB"] = double(document.historyStore().residentBytes()) / (1 << 20);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_RSS_MiB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_HistoryOf200Commits12MP)->Unit(benchmark::kMillisecond)->Iterations(1);

// A text of `length` characters in words of varied length, over lines.
QString sampleText(int length) {
  static const QStringList words{"sunny", "day",     "at",  "the", "seaside",
                                 "with",  "friends", "and", "ice", "cream"};
  QString text;
  for (int i = 0; text.size() < length; ++i)
    text += words[i % words.size()] + (i % 9 == 8 ? QStringLiteral("\n") : QStringLiteral(" "));
  return text.left(length);
}

TextStyle styledText(const QString &text) {
  TextStyle style;
  style.text = text;
  style.font = Assets::font(Catalogues::kTextBoxFont, 30);
  style.fill = QColor(250, 210, 40);
  style.strokeColor = Qt::black;
  style.strokeWidth = -4;
  style.shadowOpacity = 0.8;
  style.shadowOffset = QPointF(5, 5);
  style.background = QColor(20, 120, 60, 128);
  return style;
}

// One step of a spacing slider on a styled 200-character text sticker
// (stroke, shadow, background): the text is laid out again and painted at
// the pixel scale of its view (the argument: 1 on a desktop screen, 3 on a
// phone's or in the exported picture).
void BM_RestyleTextSticker(benchmark::State &state) {
  const qreal scale = qreal(state.range(0));
  TextStyle style = styledText(sampleText(200));
  const qreal width = 295;
  TextStickerView label(width, style);
  // The view the label is painted into, as the canvas paints it.
  QImage view((QSizeF(width + 80, label.frameSize().height() + 80) * scale).toSize(),
              QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  for (auto _ : state) {
    style.kerning = (step++ % 10) * 0.5;
    label.setStyle(style);
    view.fill(Qt::transparent);
    QPainter painter(&view);
    painter.scale(scale, scale);
    painter.translate(40, 40);
    label.paint(&painter, nullptr);
    painter.end();
    benchmark::DoNotOptimize(view.constBits());
  }
  state.counters["pixels"] = view.width() * view.height();
}
BENCHMARK(BM_RestyleTextSticker)
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Spreads sticker `i` over the canvas, some turned and grown.
void spread(StickerContainer *sticker, int i) {
  sticker->setCenter(QPointF(30 + (i * 67) % 320, 40 + (i * 43) % 420));
  sticker->setRotation((i * 23) % 90 - 45);
  sticker->setScale(0.6 + (i % 5) * 0.2);
}

// An editor on a 12-megapixel photo with `pictures` picture stickers and
// `texts` styled text stickers spread over its canvas; with `dressed`, an
// effect committed into the photo and a frame at 80 % too.
PhotoFrameView *stickeredEditor(ViewController &root, int pictures, int texts,
                                bool dressed = false) {
  PhotoFrameView *editor = presentEditor(root, samplePhoto());
  if (dressed) {
    const Image photo = editor->document().currentImg();
    editor->document().commit(EffectBlend::apply(
        photo, Assets::image(Catalogues::effect2DArray().value(0).value(2)), photo.scale()));
    editor->frontImageView()->setImage(Assets::image(Catalogues::frameArray().value(3)));
    editor->frontImageView()->setAlpha(0.8);
  }
  const QList<QStringList> stickers = Catalogues::sticker2DArray();
  for (int i = 0; i < pictures; ++i) {
    editor->stickers().placeSticker(stickers[i % stickers.size()][i % 6]);
    spread(editor->stickerRegistry().selectedStickerView(), i);
  }
  for (int i = 0; i < texts; ++i) {
    TextStickerView *label = editor->text().createTextSticker(sampleText(40 + 10 * i));
    label->setStyle(styledText(label->style().text));
    spread(editor->stickerRegistry().selectedStickerView(), i * 5 + 2);
  }
  editor->stickerRegistry().selectSticker(nullptr);
  return editor;
}

// Flattening the canvas with 50 picture stickers and 10 styled text
// stickers at 3x (first argument 0) and at the export scale of its
// 12-megapixel photo (1); the second argument keeps only the picture
// stickers (1) or only the text stickers (2), to see which costs what.
void BM_FlattenCanvasWithStickers(benchmark::State &state) {
  PhoneRoot root;
  const int only = int(state.range(1));
  PhotoFrameView *editor = stickeredEditor(root, only == 2 ? 0 : 50, only == 1 ? 0 : 10);
  const bool full = state.range(0) == 1;
  const qreal scale = full ? editor->exportScale() : 3;
  for (auto _ : state) {
    const Image picture = editor->containerView()->renderCanvas(scale);
    benchmark::DoNotOptimize(picture.qimage().constBits());
  }
  static const char *const kinds[] = {"", ", pictures only", ", texts only"};
  state.SetLabel(std::string(full ? "export scale" : "3x") + kinds[only]);
}
BENCHMARK(BM_FlattenCanvasWithStickers)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Share's picture of a 12-megapixel canvas with an effect, a frame, 10
// picture stickers and 3 text stickers at the photo's own size (0), and
// that picture written as a JPEG (1).
void BM_ExportFullSize12MP(benchmark::State &state) {
  PhoneRoot root;
  PhotoFrameView *editor = stickeredEditor(root, 10, 3, true);
  const bool save = state.range(0) == 1;
  const QTemporaryDir folder;
  const Image picture = editor->exportPicture();
  int n = 0;
  for (auto _ : state) {
    if (save) {
      QString error;
      const QString path = folder.filePath(QStringLiteral("export%1.jpg").arg(n++));
      benchmark::DoNotOptimize(PhotoLibrary::writeFile(picture, path, &error));
    } else {
      benchmark::DoNotOptimize(editor->exportPicture().qimage().constBits());
    }
  }
  state.counters["pixels"] = picture.sizePx().width() * picture.sizePx().height();
  state.SetLabel(save ? "JPEG save" : "render");
}
BENCHMARK(BM_ExportFullSize12MP)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// A 12-megapixel edit: 50 commits of distinct pictures, then the full-size
// export saved. Run alone for the process's peak memory.
void BM_PeakMemoryOf12MPEditAndSave(benchmark::State &state) {
  PhoneRoot root;
  const QTemporaryDir folder;
  for (auto _ : state) {
    PhotoFrameView *editor = stickeredEditor(root, 10, 3, true);
    const Image photo = editor->document().currentImg();
    for (int i = 0; i < 50; ++i) {
      QImage pixels = photo.qimage().copy(); // a new picture every time
      pixels.setPixel(i, 0, qRgb(i, 0, 0));
      editor->document().commit(Image(pixels, photo.scale()));
    }
    const Image picture = editor->exportPicture();
    benchmark::DoNotOptimize(
        PhotoLibrary::writeFile(picture, folder.filePath(QStringLiteral("edit.jpg"))));
    closeEditor(editor);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_RSS_MiB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_PeakMemoryOf12MPEditAndSave)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Look thumbnails and the editors' drafts are stored in folders of the
  // run's own.
  const QTemporaryDir cache, drafts;
  StripPictureStore::setFolder(cache.path());
  DraftFolder::setRoot(drafts.filePath("drafts"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
