// Parvello's pixel operations, run through the operation registry, side by side with a plain copy
// (the memory bandwidth limit) and with the nearest OpenCV operation, on a 12 MP photo and on the
// 750 x 1000 editor photo. After the runs a table of ratios is printed: time / copy and time /
// OpenCV (below 1 = faster than OpenCV), in real time and in processor time of all threads
// (steadier on a busy machine). Also the spread of the blur's time over radii 1 to 50. Each run
// counts the heap allocations per call, and those of 128 KiB and up, which the C library maps
// afresh from the system (a first touch of new pages costs page faults on every call). OpenCV's
// runs keep their output matrices between calls, as our operations keep their buffers in the
// pixel buffer pool, so both sides are compared without those page faults.

#include "pixels/CoverFit.h"
#include "pixels/LookupTableFilter.h"
#include "pixels/OperationRegistry.h"
#include "pixels/Simd.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace parvello;

using bench::heapAllocations;
using bench::largeAllocations;

namespace {

// Runs body for every iteration and reports its heap allocations per call.
void measure(benchmark::State &state, const std::function<void()> &body) {
  const long before = heapAllocations.load(), largeBefore = largeAllocations.load();
  for (auto _ : state)
    body();
  const double runs = double(state.iterations());
  state.counters["allocs"] = double(heapAllocations.load() - before) / runs;
  state.counters["large_allocs"] = double(largeAllocations.load() - largeBefore) / runs;
}

// A photo-like picture: smooth gradients, hard edges and sensor noise.
QImage makePhoto(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  std::mt19937 random(42);
  std::uniform_int_distribution<int> noise(-6, 6);
  for (int y = 0; y < h; ++y) {
    auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const int n = noise(random);
      const bool block = (x / (w / 6) + y / (h / 5)) % 3 == 0;
      const int r = 255 * x / w, g = 255 * y / h, b = block ? 220 : (x + y) % 256;
      row[x] =
          qRgb(std::clamp(r + n, 0, 255), std::clamp(g + n, 0, 255), std::clamp(b + n, 0, 255));
    }
  }
  return image;
}

QImage lookupImage() {
  QImage image(512, 512, QImage::Format_ARGB32_Premultiplied);
  for (int b = 0; b < 64; ++b)
    for (int g = 0; g < 64; ++g)
      for (int r = 0; r < 64; ++r) {
        const double R = r / 63.0, G = g / 63.0, B = b / 63.0;
        auto level = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        image.setPixel(r + 64 * (b % 8), g + 64 * (b / 8),
                       qRgb(level(std::sqrt(R) * 0.9 + 0.1 * B), level(G * G + 0.1 * R),
                            level(0.2 + 0.6 * B)));
      }
  return image;
}

cv::Mat wrap(const QImage &image) {
  return cv::Mat(image.height(), image.width(), CV_8UC4, const_cast<uchar *>(image.constBits()),
                 size_t(image.bytesPerLine()));
}

// The straightforward way to apply a lookup image: per pixel and channel,
// eight reads and float trilinear weights.
QImage scalarLook(const QImage &photo, const QImage &lookup) {
  QImage out(photo.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < photo.height(); ++y) {
    const auto *s = reinterpret_cast<const QRgb *>(photo.constScanLine(y));
    auto *d = reinterpret_cast<QRgb *>(out.scanLine(y));
    for (int x = 0; x < photo.width(); ++x) {
      const float pos[3] = {qRed(s[x]) * 63 / 255.f, qGreen(s[x]) * 63 / 255.f,
                            qBlue(s[x]) * 63 / 255.f};
      int lo[3];
      float f[3];
      for (int i = 0; i < 3; ++i) {
        lo[i] = std::min(62, int(pos[i]));
        f[i] = pos[i] - lo[i];
      }
      float acc[3] = {};
      for (int c = 0; c < 8; ++c) {
        const int r = lo[0] + (c & 1), g = lo[1] + ((c >> 1) & 1), b = lo[2] + ((c >> 2) & 1);
        const float w =
            ((c & 1) ? f[0] : 1 - f[0]) * ((c & 2) ? f[1] : 1 - f[1]) * ((c & 4) ? f[2] : 1 - f[2]);
        const QRgb n = reinterpret_cast<const QRgb *>(
            lookup.constScanLine(g + 64 * (b / 8)))[r + 64 * (b % 8)];
        acc[0] += w * qRed(n);
        acc[1] += w * qGreen(n);
        acc[2] += w * qBlue(n);
      }
      d[x] = qRgb(int(acc[0] + 0.5f), int(acc[1] + 0.5f), int(acc[2] + 0.5f));
    }
  }
  return out;
}

// Runs a pixel operation by name with its checks, as the app, the command
// line and the tests do.
Image run(const char *name, const Parameters &values, const Image &input) {
  // Keyed by the name's own characters, so finding it allocates nothing.
  static std::map<std::string_view, const Operation *> operations;
  const Operation *&op = operations[name];
  if (!op)
    op = OperationRegistry::find(name);
  return op->apply(input, values);
}

// A 4x4 colour matrix (BGRA) for cv::transform standing in for the 3x4.
cv::Mat cvMatrix() {
  cv::Mat m = cv::Mat::eye(4, 4, CV_32F);
  m.at<float>(0, 1) = 0.1f;
  m.at<float>(1, 2) = 0.1f;
  m.at<float>(2, 0) = 0.1f;
  return m;
}

// Untimed runs first, so that buffers kept between runs are in place.
constexpr double kWarmUp = 0.1;

struct Sizes {
  const char *label;
  int w, h;
};

void registerAll() {
  static const Image look(lookupImage());
  // A look whose cube is not remembered, as on the editor's first start:
  // more lookup images in turn than the filter keeps cubes for.
  benchmark::RegisterBenchmark("look/new-cube", [](benchmark::State &state) {
    std::vector<Image> looks;
    for (int i = 0; i < 8; ++i) {
      QImage changed = look.qimage().copy();
      changed.setPixel(0, 0, qRgb(i, 0, 0));
      looks.emplace_back(changed);
    }
    size_t next = 0;
    for (auto _ : state) {
      const LookupTableFilter filter(looks[next++ % looks.size()]);
      benchmark::DoNotOptimize(filter.isValid());
    }
  })->Unit(benchmark::kMillisecond);
  for (const Sizes s : {Sizes{"750x1000", 750, 1000}, Sizes{"12MP", 4000, 3000}}) {
    const QImage photo = makePhoto(s.w, s.h);
    const Image image(photo);
    const std::string p = std::string(s.label) + "/";
    auto add = [&](const std::string &name, std::function<void()> body) {
      benchmark::RegisterBenchmark((p + name).c_str(),
                                   [body](benchmark::State &state) { measure(state, body); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->MeasureProcessCPUTime()
          ->MinWarmUpTime(kWarmUp);
    };
    // The operation `name` with `values` on the photo.
    auto oursOn = [&](const Image &input, const std::string &label, const char *name,
                      const Parameters &values) {
      add(label + "/ours",
          [input, name, values] { benchmark::DoNotOptimize(run(name, values, input)); });
    };
    auto ours = [&](const std::string &label, const char *name, const Parameters &values) {
      oursOn(image, label, name, values);
    };
    // Into memory kept between runs: the bandwidth limit, without page faults.
    add("copy", [photo, target = std::make_shared<QImage>(photo.size(), photo.format())] {
      std::memcpy(target->bits(), photo.constBits(), size_t(photo.sizeInBytes()));
      benchmark::DoNotOptimize(target->bits());
    });
    ours("look", "lookup-table", {{"look", look}});
    add("look/scalar", [photo] { benchmark::DoNotOptimize(scalarLook(photo, look.qimage())); });
    // A look picked anew: its tables are made before it is applied.
    add("look/picked", [image, next = 0]() mutable {
      QImage changed = look.qimage().copy();
      changed.setPixel(0, 0, qRgb(next++ % 256, 0, 0));
      benchmark::DoNotOptimize(LookupTableFilter(Image(changed)).apply(image));
    });

    const cv::Mat m = cvMatrix();
    auto opencvTransform = [photo, m, out = cv::Mat()]() mutable {
      cv::transform(wrap(photo), out, m);
      benchmark::DoNotOptimize(out.data);
    };
    ours("brightness", "color-controls", {{"brightness", 0.4}});
    add("brightness/opencv", [photo, out = cv::Mat()]() mutable {
      wrap(photo).convertTo(out, -1, 1.0, 40);
      benchmark::DoNotOptimize(out.data);
    });
    ours("contrast", "color-controls", {{"contrast", 0.5}});
    add("contrast/opencv", [photo, out = cv::Mat()]() mutable {
      wrap(photo).convertTo(out, -1, 0.5, 64);
      benchmark::DoNotOptimize(out.data);
    });
    ours("saturation", "color-controls", {{"saturation", 0.5}});
    add("saturation/opencv", opencvTransform);
    ours("hue", "hue", {{"degrees", 60}});
    add("hue/opencv", opencvTransform);
    ours("temp", "temperature-and-tint", {{"neutral-temperature", 14500}});
    add("temp/opencv", opencvTransform);
    ours("vibrance", "vibrance", {{"amount", 0.5}});
    add("vibrance/opencv", opencvTransform);
    ours("vignette", "vignette", {{"intensity", -5}, {"radius", 3}});
    add("vignette/opencv", opencvTransform);
    ours("sharpness", "unsharp-mask", {{"radius", 7}, {"intensity", 0.5}});
    add("sharpness/opencv", [photo, blurred = cv::Mat(), out = cv::Mat()]() mutable {
      cv::GaussianBlur(wrap(photo), blurred, cv::Size(0, 0), 7, 7, cv::BORDER_REPLICATE);
      cv::addWeighted(wrap(photo), 1.5, blurred, -0.5, 0, out);
      benchmark::DoNotOptimize(out.data);
    });
    // The blur at several radii (its cost should not depend on them), each
    // next to OpenCV's with the same edges.
    for (const int sigma :
         s.w > 1000 ? std::vector<int>{1, 2, 3, 4, 5, 10, 25, 50} : std::vector<int>{10}) {
      const std::string label = "blur" + std::to_string(sigma);
      ours(label, "gaussian-blur", {{"radius", sigma}});
      add(label + "/opencv", [photo, sigma, out = cv::Mat()]() mutable {
        cv::GaussianBlur(wrap(photo), out, cv::Size(0, 0), sigma, sigma, cv::BORDER_REPLICATE);
        benchmark::DoNotOptimize(out.data);
      });
    }
    // Effect art of another aspect ratio, fitted and screened.
    const Image art(makePhoto(s.w * 4 / 3, s.h / 2 + 7));
    oursOn(art, "fit", "cover-fit",
           {{"width", image.sizePt().width()}, {"height", image.sizePt().height()}});
    add("fit/opencv", [image, art, scaled = cv::Mat()]() mutable {
      // Only the part of the art that shows, scaled to the photo's size.
      const QRectF r = CoverFit::rect(art.sizePt(), image.sizePt());
      const double k = r.width() / art.sizePt().width();
      const cv::Rect shown(int(-r.x() / k), int(-r.y() / k),
                           int(std::ceil(image.sizePt().width() / k)),
                           int(std::ceil(image.sizePt().height() / k)));
      cv::resize(
          wrap(art.qimage())(shown & cv::Rect(0, 0, art.sizePx().width(), art.sizePx().height())),
          scaled, cv::Size(image.sizePx().width(), image.sizePx().height()), 0, 0,
          cv::INTER_LINEAR);
      benchmark::DoNotOptimize(scaled.data);
    });
    // Screening art of the photo's size (the fit is measured above).
    const Image fitted = CoverFit::fit(art, image.sizePt(), 1.0);
    ours("screen", "effect-blend", {{"effect", fitted}});
    add("screen/opencv", [photo, fitted, out = cv::Mat()]() mutable {
      cv::addWeighted(wrap(photo), 0.5, wrap(fitted.qimage()), 0.5, 0, out);
      benchmark::DoNotOptimize(out.data);
    });
    // A grey mask of a third of the size, as the segmentation makes it.
    QImage maskPixels(s.w / 3, s.h / 3, QImage::Format_ARGB32_Premultiplied);
    maskPixels.fill(qRgb(255, 255, 255));
    const Image mask(maskPixels);
    ours("mask", "mask", {{"mask", mask}});
    add("mask/opencv", [photo, mask, scaled = cv::Mat()]() mutable {
      cv::resize(wrap(photo), scaled, cv::Size(mask.sizePx().width(), mask.sizePx().height()), 0, 0,
                 cv::INTER_AREA);
      benchmark::DoNotOptimize(scaled.data);
    });
    ours("splash", "gray-segment", {{"mask", mask}});
    add("splash/opencv", opencvTransform);
  }

  // The camera's frame: skin smoothing then a look, on one thread.
  const Image frame(makePhoto(640, 480));
  const QImage framePixels = frame.qimage();
  auto oneThread = [](const std::string &name, std::function<void()> body) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [body](benchmark::State &state) {
                                   const int threads = cv::getNumThreads();
                                   cv::setNumThreads(1);
                                   measure(state, body);
                                   cv::setNumThreads(threads);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime()
        ->MinWarmUpTime(kWarmUp);
  };
  oneThread("640x480/copy", [framePixels, target = std::make_shared<QImage>(framePixels.size(),
                                                                            framePixels.format())] {
    std::memcpy(target->bits(), framePixels.constBits(), size_t(framePixels.sizeInBytes()));
    benchmark::DoNotOptimize(target->bits());
  });
  oneThread("640x480/camera/ours",
            [frame, smoothing = Parameters{{"distance-normalization-factor", 0.5}},
             looking = Parameters{{"look", look}}] {
              const Image smoothed = run("skin-smoothing", smoothing, frame);
              benchmark::DoNotOptimize(run("lookup-table", looking, smoothed));
            });
  oneThread("640x480/camera/opencv", [framePixels, bgr = cv::Mat(), out = cv::Mat()]() mutable {
    cv::cvtColor(wrap(framePixels), bgr, cv::COLOR_BGRA2BGR);
    cv::bilateralFilter(bgr, out, 9, 30, 8);
    benchmark::DoNotOptimize(out.data);
  });
}

// Collects each run's real time for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      // The name as registered, without the run's settings.
      const std::string &name = run.run_name.function_name;
      times[name] = run.GetAdjustedRealTime();
      cpuTimes[name] = run.GetAdjustedCPUTime();
    }
  }
  void printRatios() const {
    std::printf("\n%-22s %9s %8s %9s | %9s %8s %9s\n", "operation", "real ms", "x copy", "x opencv",
                "cpu ms", "x copy", "x opencv");
    auto ratio = [](const std::map<std::string, double> &t, const std::string &name,
                    const std::string &other) {
      const auto it = t.find(other);
      return it != t.end() ? t.at(name) / it->second : 0.0;
    };
    for (const auto &[name, time] : times) {
      const auto slash = name.rfind("/ours");
      if (slash == std::string::npos)
        continue;
      const std::string base = name.substr(0, slash);
      const std::string size = base.substr(0, base.find('/'));
      std::string peer = base + "/opencv";
      if (!times.count(peer))
        peer = base + "/scalar";
      std::printf("%-22s %9.2f %8.2f %9.2f | %9.2f %8.2f %9.2f\n", base.c_str(), time,
                  ratio(times, name, size + "/copy"), ratio(times, name, peer), cpuTimes.at(name),
                  ratio(cpuTimes, name, size + "/copy"), ratio(cpuTimes, name, peer));
    }
    // The blur's cost should not depend on the radius.
    double least = 0, most = 0;
    for (const int sigma : {1, 2, 3, 4, 5, 10, 25, 50}) {
      const auto it = cpuTimes.find("12MP/blur" + std::to_string(sigma) + "/ours");
      if (it == cpuTimes.end())
        return;
      least = least == 0 ? it->second : std::min(least, it->second);
      most = std::max(most, it->second);
    }
    std::printf("blur, sigma 1 to 50 at 12MP: slowest / fastest = %.2f (cpu time)\n", most / least);
  }

private:
  std::map<std::string, double> times, cpuTimes;
};

} // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  registerAll();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  std::printf("(look: the peer column is the scalar trilinear lookup; vector paths: %s)\n",
              Simd::target());
  return 0;
}
