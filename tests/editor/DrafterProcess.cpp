// A process that writes drafts into one folder over and over, each with a
// new committed picture, the way the editor does after every commit; the
// test kills it at random moments and reads what is left. The drafts carry
// thousands of stickers, so their descriptions take a while to write too.
#include "canvas/DraftWriter.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdio>

using namespace parvello;

// Generation `n`'s picture: every pixel tells its generation.
static Image generation(int n) {
  QImage pixels(400, 300, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      pixels.setPixel(x, y, qRgb(n % 256, (x + n) % 256, (y * 7 + n / 256) % 256));
  return Image(pixels);
}

int main(int argc, char **argv) {
  QCoreApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: parvello-test-drafter FOLDER\n");
    return 1;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  DraftWriter writer;
  QStringList history;
  for (int n = 0;; ++n) {
    const QString name = QStringLiteral("state-%1.plp").arg(n);
    Draft draft;
    draft.written = QDateTime::currentDateTimeUtc();
    draft.canvasPt = QSizeF(400, 300);
    draft.exportScale = 1;
    draft.photo = QStringLiteral("state-0.plp");
    // The newest ten states, as a history whose oldest states leave it.
    history << name;
    if (history.size() > 10)
      history.removeAt(1);
    draft.undo = draft.snapshot = history;
    draft.current = name;
    draft.photoLayer.picture = name;
    draft.photoLayer.boundsPt = QRectF(-200, -150, 400, 300);
    draft.photoLayer.toCanvas = QTransform::fromTranslate(200, 150);
    draft.stickers.assign(1500, draft.photoLayer);
    for (DraftItem &sticker : draft.stickers)
      sticker.rotation = n;
    const Image picture = generation(n);
    CanvasDescription canvas;
    canvas.sizePt = draft.canvasPt;
    canvas.photo = {picture, draft.photoLayer.boundsPt, draft.photoLayer.toCanvas};
    writer.submit({folder, draft, {{name, picture}}, canvas});
    writer.finish();
    if (n == 0) {
      std::printf("first\n");
      std::fflush(stdout);
    }
  }
}
