// The editor screen: opening it on a phone-sized photo until every strip is
// filled, restyling a text sticker, and flattening its canvas for export.
#include "editor/BackgroundTool.h"
#include "editor/CanvasImageView.h"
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
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "services/DeviceProfile.h"
#include "ui/ThumbnailStrip.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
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

// Opening the editor over the root screen until its last strip item is built.
void BM_EditorOpenUntilStripsFilled(benchmark::State &state) {
  DeviceProfile::setCurrent(DeviceProfile());
  const Image photo = samplePhoto();
  ViewController root;
  root.resize(375, 812);
  root.show();
  for (auto _ : state) {
    auto *editor = new PhotoFrameView;
    editor->document().setSelectedImage(photo);
    editor->setIsFirst(true);
    root.presentViewController(editor, false);
    while (stripsFilling(editor))
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    state.PauseTiming();
    editor->dismissViewControllerAnimated(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EditorOpenUntilStripsFilled)->Unit(benchmark::kMillisecond)->UseRealTime();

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
  TextStickerView label(QSizeF(width, TextStickerView::fittingHeight(style, width)), style);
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
BENCHMARK(BM_RestyleTextSticker)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// Flattening the canvas at 3× with 50 picture stickers and 10 styled text
// stickers spread over it, some turned and grown.
void BM_FlattenCanvasWithStickers(benchmark::State &state) {
  DeviceProfile::setCurrent(DeviceProfile());
  ViewController root;
  root.resize(375, 812);
  root.show();
  auto *editor = new PhotoFrameView;
  editor->document().setSelectedImage(samplePhoto());
  editor->setIsFirst(true);
  root.presentViewController(editor, false);
  const QList<QStringList> stickers = Catalogues::sticker2DArray();
  auto spread = [](StickerContainer *sticker, int i) {
    sticker->setCenter(QPointF(30 + (i * 67) % 320, 40 + (i * 43) % 420));
    sticker->setRotation((i * 23) % 90 - 45);
    sticker->setScale(0.6 + (i % 5) * 0.2);
  };
  for (int i = 0; i < 50; ++i) {
    editor->stickers().placeSticker(stickers[i % stickers.size()][i % 6]);
    spread(editor->stickerRegistry().selectedStickerView(), i);
  }
  for (int i = 0; i < 10; ++i) {
    TextStickerView *label = editor->text().createTextSticker(sampleText(40 + 10 * i));
    label->setStyle(styledText(label->style().text));
    spread(editor->stickerRegistry().selectedStickerView(), i * 5 + 2);
  }
  for (auto _ : state) {
    const Image picture = editor->flattenCanvas();
    benchmark::DoNotOptimize(picture.qimage().constBits());
  }
  state.counters["stickers"] = 60;
}
BENCHMARK(BM_FlattenCanvasWithStickers)->Unit(benchmark::kMillisecond);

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
