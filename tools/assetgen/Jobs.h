#pragma once

// The artwork families. Each family adds its jobs to a list; a job draws one
// picture (and usually its thumbnail) and returns the files to write.

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace parvello::assetgen {

struct Output {
  QString name; // catalogue name, without extension
  QImage image;
  bool jpeg = false; // opaque, photo-like art is stored as JPEG, the rest as lossless PNG
  // A PNG without compression: for data read whole, and often, that barely
  // compresses (lookup images), so reading it costs little more than a copy.
  bool plain = false;
};

struct Job {
  QString name; // the main catalogue name, for progress and filtering
  std::function<std::vector<Output>()> run;
};

using JobList = std::vector<Job>;

void addFrames(JobList &jobs);
void addOverlays(JobList &jobs);
void addEffects(JobList &jobs);
void addStickers(JobList &jobs);
void addControls(JobList &jobs);
void addLooks(JobList &jobs);

// A small procedural landscape at thumbnail size, on which thumbnails show
// what a frame, overlay or effect does to a photo.
const QImage &sampleScene();

} // namespace parvello::assetgen
