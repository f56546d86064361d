// Turns unpacked third-party files into the artwork Parvello ships; run by fetch.sh.
//
//   parvello-thirdparty-prep photo IN OUT WIDTH HEIGHT [FOCUS_X FOCUS_Y]
//     Crops IN to the aspect of WIDTH x HEIGHT around the focus point (fractions
//     of the picture, default the centre), scales it and writes a JPEG without
//     metadata (or a PNG when OUT ends in .png).
//   parvello-thirdparty-prep sticker IN.svg OUT.png SIZE
//     Draws an SVG as a die-cut sticker: the art on a white rim with a soft
//     shadow, SIZE x SIZE pixels.

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <QtMath>

#include <cstdio>

namespace {

int fail(const QString &message) {
  QTextStream(stderr) << "parvello-thirdparty-prep: " << message << "\n";
  return 1;
}

// Three box blurs of the alpha channel approximate a Gaussian of radius ~r.
void blurAlpha(QImage &image, int r) {
  const int w = image.width(), h = image.height();
  std::vector<int> line(std::max(w, h));
  auto pass = [&](bool horizontal) {
    const int n = horizontal ? w : h, lines = horizontal ? h : w;
    for (int l = 0; l < lines; ++l) {
      auto at = [&](int i) -> QRgb & {
        return horizontal ? reinterpret_cast<QRgb *>(image.scanLine(l))[i]
                          : reinterpret_cast<QRgb *>(image.scanLine(i))[l];
      };
      for (int i = 0; i < n; ++i)
        line[i] = qAlpha(at(i));
      int sum = 0;
      for (int i = -r; i <= r; ++i)
        sum += line[std::clamp(i, 0, n - 1)];
      for (int i = 0; i < n; ++i) {
        const int a = sum / (2 * r + 1);
        at(i) = qRgba(0, 0, 0, a);
        sum += line[std::min(i + r + 1, n - 1)] - line[std::max(i - r, 0)];
      }
    }
  };
  for (int k = 0; k < 3; ++k) {
    pass(true);
    pass(false);
  }
}

int photo(const QStringList &args) {
  if (args.size() != 4 && args.size() != 6)
    return fail("photo IN OUT WIDTH HEIGHT [FOCUS_X FOCUS_Y]");
  QImageReader reader(args[0]);
  reader.setAutoTransform(true);
  reader.setAllocationLimit(1024);
  const QImage source = reader.read().convertToFormat(QImage::Format_RGB32);
  if (source.isNull())
    return fail(args[0] + ": " + reader.errorString());
  const QSize out(args[2].toInt(), args[3].toInt());
  const double fx = args.size() == 6 ? args[4].toDouble() : 0.5;
  const double fy = args.size() == 6 ? args[5].toDouble() : 0.5;
  // The largest rectangle of the target aspect inside the source, centred on
  // the focus as far as the edges allow.
  QSize crop = out.scaled(source.size(), Qt::KeepAspectRatio);
  const int x = std::clamp(int(std::lround(fx * source.width() - crop.width() / 2.0)), 0,
                           source.width() - crop.width());
  const int y = std::clamp(int(std::lround(fy * source.height() - crop.height() / 2.0)), 0,
                           source.height() - crop.height());
  const QImage result = source.copy(x, y, crop.width(), crop.height())
                            .scaled(out, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImageWriter writer(args[1]);
  if (args[1].endsWith(".jpg")) {
    writer.setQuality(85);
    writer.setOptimizedWrite(true);
    writer.setProgressiveScanWrite(true);
  }
  if (!writer.write(result))
    return fail(args[1] + ": " + writer.errorString());
  return 0;
}

int sticker(const QStringList &args) {
  if (args.size() != 3)
    return fail("sticker IN.svg OUT.png SIZE");
  QSvgRenderer svg(args[0]);
  if (!svg.isValid())
    return fail(args[0] + ": not a drawable SVG");
  const int size = args[2].toInt();
  const double rim = size * 0.028;
  const double pad = size * 0.075;

  QImage art(size, size, QImage::Format_ARGB32_Premultiplied);
  art.fill(Qt::transparent);
  {
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(pad, pad, size - 2 * pad, size - 2 * pad));
  }

  // The rim: the art's silhouette grown by `rim` pixels (stamped around two
  // circles), then filled white.
  QImage cut(size, size, QImage::Format_ARGB32_Premultiplied);
  cut.fill(Qt::transparent);
  {
    QPainter p(&cut);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (double radius : {rim, rim * 0.5})
      for (int k = 0; k < 36; ++k) {
        const double angle = k * 2 * M_PI / 36;
        p.drawImage(QPointF(radius * std::cos(angle), radius * std::sin(angle)), art);
      }
    p.drawImage(0, 0, art);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(cut.rect(), Qt::white);
  }

  QImage shadow = cut.copy();
  blurAlpha(shadow, std::max(2, int(size * 0.012)));

  QImage result(size, size, QImage::Format_ARGB32_Premultiplied);
  result.fill(Qt::transparent);
  {
    QPainter p(&result);
    p.setOpacity(0.28);
    p.drawImage(QPointF(0, size * 0.012), shadow);
    p.setOpacity(1.0);
    p.drawImage(0, 0, cut);
    p.drawImage(0, 0, art);
  }
  if (!result.save(args[1]))
    return fail(args[1] + ": cannot write");
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty())
    return fail("usage: photo|sticker ...");
  const QString command = args.takeFirst();
  if (command == "photo")
    return photo(args);
  if (command == "sticker")
    return sticker(args);
  return fail("unknown command " + command);
}
