// Time from starting the editor's seven strips until every item is built,
// with the artwork of the build tree (the look thumbnails stand in as their
// sample photos). Shrunk pictures are stored in a folder of the run's own.
#include "ui/ThumbnailStrip.h"
#include "editor/StripLayouts.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "ui/StripPictureStore.h"
#include "ui/StripPictures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace parvello;

namespace {

QList<StripLayout> editorStrips() {
  return {StripLayouts::frames(Catalogues::frameThumbsArray(), {}),
          StripLayouts::effectCategories(Catalogues::effectCatArr(), {}),
          StripLayouts::filters(Catalogues::filterArray(), {}),
          StripLayouts::stickerCategories(Catalogues::stickCatArr(), {}),
          StripLayouts::backgrounds(Catalogues::bgArray(), {}),
          StripLayouts::textTabs(Catalogues::txtCatArr(), {}),
          StripLayouts::fonts(Catalogues::fontArr(), {})};
}

void fillAll(const QList<StripLayout> &layouts) {
  QWidget screen;
  screen.resize(375, 812);
  QList<ThumbnailStrip *> strips;
  for (const StripLayout &layout : layouts) {
    auto *host = new QWidget(&screen);
    host->setGeometry(0, 700, 375, 90);
    strips.append(ThumbnailStrip::setUp(host, layout));
  }
  screen.show();
  auto filling = [&] {
    for (ThumbnailStrip *strip : strips)
      if (strip->isFilling())
        return true;
    return false;
  };
  while (filling())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// With nothing decoded in memory (0: the pictures shrunk on disk stay, as on
// a later start) or with the pictures of the previous fill kept (1).
void BM_FillEditorStrips(benchmark::State &state) {
  const bool kept = state.range(0) == 1;
  int items = 0;
  for (auto _ : state) {
    if (!kept) {
      state.PauseTiming();
      Assets::clearCache();
      StripPictures::clear();
      state.ResumeTiming();
    }
    const QList<StripLayout> layouts = editorStrips();
    fillAll(layouts);
    items = 0;
    for (const StripLayout &layout : layouts)
      items += layout.count;
  }
  state.counters["items"] = items;
  state.SetLabel(kept ? "pictures kept" : "nothing in memory");
}
BENCHMARK(BM_FillEditorStrips)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One strip of 64 title items: the cost of the mechanism itself.
void BM_FillFontStrip(benchmark::State &state) {
  const QList<StripLayout> layouts = {StripLayouts::fonts(Catalogues::fontArr(), {})};
  for (auto _ : state)
    fillAll(layouts);
}
BENCHMARK(BM_FillFontStrip)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QTemporaryDir store;
  StripPictureStore::setFolder(store.path());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
