// parvello-assetgen: draws the app's own artwork into a folder.
//
//   parvello-assetgen OUTDIR [NAME...]
//
// With names, only the jobs whose main name starts with one of them run (for
// working on one design). Every picture comes from fixed seeds, so two runs
// give the same files.

#include "Jobs.h"
#include "ui/PlainPngWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

using namespace parvello;
using namespace parvello::assetgen;

namespace {

bool write(const QDir &dir, const Output &out, QString *error) {
  const bool jpeg = out.jpeg;
  // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
  // write leaves any existing file in place.
  QSaveFile file(dir.filePath(out.name + (jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png"))));
  if (!file.open(QIODevice::WriteOnly)) {
    *error = file.errorString();
    return false;
  }
  if (out.plain) {
    // Outputs marked plain go through PlainPngWriter instead of QImageWriter.
    if (!PlainPngWriter::write(Image(out.image), file) || !file.commit()) {
      *error = file.errorString();
      return false;
    }
    return true;
  }
  QImageWriter writer(&file, jpeg ? "jpg" : "png");
  if (jpeg)
    writer.setQuality(92);
  // JPEG has no alpha channel, so the image is flattened to RGB32 before encoding.
  const QImage img = jpeg ? out.image.convertToFormat(QImage::Format_RGB32) : out.image;
  if (!writer.write(img) || !file.commit()) {
    *error = writer.errorString();
    return false;
  }
  return true;
}

} // namespace

int main(int argc, char **argv) {
  // The platform defaults to offscreen, so the tool runs without a display. A value the user has
  // already set is kept.
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) {
    std::fprintf(stderr, "usage: parvello-assetgen OUTDIR [NAME...]\n");
    return 2;
  }
  const QDir dir(args.first());
  if (!QDir().mkpath(dir.absolutePath())) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(dir.absolutePath()));
    return 1;
  }
  const QStringList only = args.mid(1);

  JobList all;
  addLooks(all);
  addEffects(all);
  addFrames(all);
  addOverlays(all);
  addStickers(all);
  addControls(all);
  JobList jobs;
  for (Job &job : all) {
    // With no names given, every job is wanted. Otherwise a job is kept when its name starts with
    // any of the given prefixes.
    bool wanted = only.isEmpty();
    for (const QString &prefix : only)
      wanted = wanted || job.name.startsWith(prefix);
    if (wanted)
      jobs.push_back(std::move(job));
  }

  QElapsedTimer timer;
  timer.start();
  std::atomic<std::size_t> next{0};
  std::atomic<int> files{0}, failures{0};
  std::mutex logMutex;
  auto worker = [&] {
    // The atomic post-increment gives each index to exactly one thread. A thread stops once its
    // index passes the end. Jobs finish in no fixed order, but each one writes its own files.
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      for (const Output &out : jobs[i].run()) {
        QString error;
        // A null image counts as a failure without an error text, so the message then ends in an
        // empty reason.
        if (out.image.isNull() || !write(dir, out, &error)) {
          // The lock keeps messages from different threads from mixing on stderr.
          std::lock_guard lock(logMutex);
          std::fprintf(stderr, "failed to write %s: %s\n", qPrintable(out.name), qPrintable(error));
          ++failures;
        } else {
          ++files;
        }
      }
    }
  };
  // hardware_concurrency() may return 0, and max() then ensures at least one worker.
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back(worker);
  for (auto &t : pool)
    t.join();
  std::printf("parvello-assetgen: %d files in %.1f s (%u threads) -> %s\n", files.load(),
              timer.elapsed() / 1000.0, threads, qPrintable(dir.absolutePath()));
  // The exit code is 1 if any single output failed, even when the others were written.
  return failures ? 1 : 0;
}
