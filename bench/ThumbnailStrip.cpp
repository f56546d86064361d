// Time from starting the editor's seven strips until every item is built,
// with the artwork of the build tree (the look thumbnails stand in as their
// sample photos).
#include "ui/ThumbnailStrip.h"
#include "editor/StripLayouts.h"
#include "services/Catalogues.h"

#include <QApplication>
#include <QElapsedTimer>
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

void BM_FillEditorStrips(benchmark::State &state) {
  const QList<StripLayout> layouts = editorStrips();
  for (auto _ : state)
    fillAll(layouts);
  int items = 0;
  for (const StripLayout &layout : layouts)
    items += layout.count;
  state.counters["items"] = items;
}
BENCHMARK(BM_FillEditorStrips)->Unit(benchmark::kMillisecond);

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
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
