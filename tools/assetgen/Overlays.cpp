// Sparkle overlays for the camera preview. They are laid over the preview as
// ordinary pictures, so the light drawn on black is turned into light on
// transparent; the middle stays fairly clear for the face.

#include "Jobs.h"
#include "Light.h"
#include "Paint.h"

#include <QPainter>

namespace parvello::assetgen {

namespace {

std::vector<Output> overlayOutputs(int index, QImage light) {
  lightToAlpha(light);
  QImage thumb = sampleScene().copy();
  {
    QPainter p(&thumb);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, kThumbW, kThumbH), light);
  }
  return {{QStringLiteral("overlay%1").arg(index), light, false},
          {QStringLiteral("overlayThumbs%1").arg(index), thumb, false}};
}

} // namespace

void addOverlays(JobList &jobs) {
  const QSize size(kCanvasW, kCanvasH);
  using Draw = std::function<QImage()>;
  const std::vector<Draw> draws = {
      // Glitter.
      [size] {
        return glitter(size, 7001, {Palette::Gold, 1000, 34, 0.75});
      },
      [size] {
        return glitter(size, 7002, {Palette::Silver, 1000, 34, 0.75});
      },
      [size] {
        return glitter(size, 7003, {Palette::Pink, 1000, 34, 0.75});
      },
      [size] {
        return glitter(size, 7004, {Palette::Iridescent, 1100, 38, 0.75});
      },
      [size] {
        return glitter(size, 7005, {Palette::Snow, 800, 14, 0.6});
      },
      // Light leaks.
      [size] { return lightLeak(size, 7006, LeakKind::WarmLeft); },
      [size] { return lightLeak(size, 7007, LeakKind::WarmRight); },
      [size] { return lightLeak(size, 7008, LeakKind::MagentaCorner); },
      [size] { return lightLeak(size, 7009, LeakKind::SunsetTop); },
      // Bokeh.
      [size] {
        return bokeh(size, 7010, {0.09, 0.06, 0.7, BokehShape::Disc, 0.7, 0.9, 0.8, false});
      },
      [size] {
        return bokeh(size, 7011, {0.9, 0.08, 0.6, BokehShape::Disc, 0.7, 0.9, 0.8, false});
      },
      [size] {
        return bokeh(size, 7012, {0.55, 0.1, 0.7, BokehShape::Disc, 0.7, 0.9, 0.8, false});
      },
      [size] {
        return bokeh(size, 7013, {0.0, 1.0, 0.6, BokehShape::Disc, 0.7, 0.85, 0.8, false});
      },
      [size] {
        return bokeh(size, 7014, {0.94, 0.06, 0.65, BokehShape::Heart, 0.6, 0.9, 0.8, false});
      },
      // Stars, a lens flare and a prism haze.
      [size] { return starField(size, 7015, 380, 0.7); },
      [size] { return lensFlare(size, 7016, QPointF(0.15, 0.1), 0.58); },
      [size] { return prismHaze(size, 7017); },
  };
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const int index = int(i) + 1;
    jobs.push_back({QStringLiteral("overlay%1").arg(index),
                    [index, draw = draws[i]] { return overlayOutputs(index, draw()); }});
  }
}

} // namespace parvello::assetgen
