#include "pixels/PersonDetector.h"

#include <QDir>
#include <QFileInfo>
#include <map>
#include <memory>
#include <mutex>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <algorithm>
#include <cmath>

namespace parvello {

namespace {

const char *const kFrontal = "haarcascade_frontalface_alt2.xml";
const char *const kProfile = "haarcascade_profileface.xml";
// Faces are looked for on a copy whose long side is at most this: large
// enough for a face of a person far off, small enough to take well under a
// second.
constexpr int kSearchLongSide = 800;
// A face must be found by this many neighbouring windows: fewer lets
// leaves and fabric pass for faces.
constexpr int kMinNeighbours = 5;
constexpr int kShortSideShare = 25;
// The cascades' own window is 20 pixels; smaller faces are not searched.
constexpr int kMinFaceSide = 20;

struct Cascades {
  cv::CascadeClassifier frontal, profile;
  std::mutex use; // a classifier is not safe to run from two threads at once
};

// Loaded once per folder and kept: loading takes longer than a search.
Cascades *cascadesIn(const QString &folder) {
  static std::mutex guard;
  static std::map<QString, std::unique_ptr<Cascades>> loaded;
  const std::lock_guard lock(guard);
  auto &entry = loaded[folder];
  if (!entry) {
    auto cascades = std::make_unique<Cascades>();
    const QDir dir(folder);
    try {
      if (!cascades->frontal.load(dir.filePath(kFrontal).toStdString()) ||
          !cascades->profile.load(dir.filePath(kProfile).toStdString()))
        return nullptr;
    } catch (const cv::Exception &) {
      return nullptr;
    }
    entry = std::move(cascades);
  }
  return entry.get();
}

} // namespace

PersonDetector::PersonDetector(const QString &detectorFolder) : folder_(detectorFolder) {}

bool PersonDetector::isUsable() const {
  return QFileInfo::exists(QDir(folder_).filePath(kFrontal)) &&
         QFileInfo::exists(QDir(folder_).filePath(kProfile)) && cascadesIn(folder_);
}

std::vector<QRect> PersonDetector::faces(const Image &photo) const {
  std::vector<QRect> found;
  if (photo.isNull())
    return found;
  Cascades *cascades = cascadesIn(folder_);
  if (!cascades)
    return found;
  const QImage &src = photo.qimage();
  const cv::Mat pixels(src.height(), src.width(), CV_8UC4, const_cast<uchar *>(src.constBits()),
                       size_t(src.bytesPerLine()));
  const double scale = std::min(1.0, double(kSearchLongSide) / std::max(src.width(), src.height()));
  // A picture too narrow to hold the smallest face searched for has none.
  const cv::Size searched(std::max(1, int(std::lround(src.width() * scale))),
                          std::max(1, int(std::lround(src.height() * scale))));
  if (std::min(searched.width, searched.height) < kMinFaceSide)
    return found;
  cv::Mat reduced, grey;
  if (scale < 1.0)
    cv::resize(pixels, reduced, searched, 0, 0, cv::INTER_AREA);
  else
    reduced = pixels;
  cv::cvtColor(reduced, grey, cv::COLOR_BGRA2GRAY);
  cv::equalizeHist(grey, grey);
  const int minSide = std::max(kMinFaceSide, std::min(grey.cols, grey.rows) / kShortSideShare);
  const cv::Size smallest(minSide, minSide);
  std::vector<cv::Rect> frontal, profile, mirrored;
  cv::Mat flipped;
  cv::flip(grey, flipped, 1);
  {
    const std::lock_guard lock(cascades->use);
    cascades->frontal.detectMultiScale(grey, frontal, 1.1, kMinNeighbours, 0, smallest);
    cascades->profile.detectMultiScale(grey, profile, 1.1, kMinNeighbours, 0, smallest);
    cascades->profile.detectMultiScale(flipped, mirrored, 1.1, kMinNeighbours, 0, smallest);
  }
  for (cv::Rect &r : mirrored)
    r.x = grey.cols - r.x - r.width;
  for (const auto *list : {&frontal, &profile, &mirrored})
    for (const cv::Rect &r : *list)
      found.emplace_back(int(r.x / scale), int(r.y / scale), int(r.width / scale),
                         int(r.height / scale));
  return found;
}

bool PersonDetector::seesPerson(const Image &photo, const cv::Mat &personMargin) const {
  if (photo.isNull() || personMargin.empty() || personMargin.type() != CV_32F)
    return false;
  const int rows = personMargin.rows, cols = personMargin.cols;
  const double sx = double(cols) / photo.qimage().width();
  const double sy = double(rows) / photo.qimage().height();
  // A rectangle of the photo on the network's grid, at least one position.
  auto onGrid = [&](const QRect &r) {
    const int left = std::clamp(int(r.left() * sx), 0, cols - 1);
    const int top = std::clamp(int(r.top() * sy), 0, rows - 1);
    const int right = std::clamp(int(std::ceil((r.left() + r.width()) * sx)), left + 1, cols);
    const int bottom = std::clamp(int(std::ceil((r.top() + r.height()) * sy)), top + 1, rows);
    return cv::Rect(left, top, right - left, bottom - top);
  };
  for (const QRect &face : faces(photo)) {
    const cv::Mat onFace = personMargin(onGrid(face));
    const double coverage = double(cv::countNonZero(onFace >= 0.f)) / double(onFace.total());
    if (coverage < kMinCoverage)
      continue;
    // The network's mask around the face: the head and shoulders.
    const cv::Mat around =
        personMargin(onGrid(QRect(face.left() - face.width(), face.top() - face.height() / 2,
                                  3 * face.width(), 3 * face.height())));
    const int person = cv::countNonZero(around >= 0.f);
    const int sure = cv::countNonZero(around >= kSureMargin);
    if (person > 0 && double(sure) / person >= kMinSureShare)
      return true;
  }
  return false;
}

} // namespace parvello
