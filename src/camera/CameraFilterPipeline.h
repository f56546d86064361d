#pragma once

#include "camera/FrameSource.h"

#include <QString>
#include <functional>
#include <memory>

namespace parvello {

class StillCamera;

// Where the camera screen's live chain gets its frames: the device's front
// camera by default, a video file or still picture named with --camera FILE,
// or whatever a test puts in their place. Screens ask it for their still
// camera; there is none when nothing can be opened.
class CameraFilterPipeline {
public:
  using SourceFactory = std::function<std::unique_ptr<FrameSource>()>;

  // Frames from the device's camera (the default).
  static void useDeviceCamera();
  // Frames from a video file (played in a loop) or a still picture.
  static void useFile(const QString &path);
  // Frames from nowhere: screens get no camera.
  static void useNoCamera();
  // Frames from any source.
  static void useSourceFactory(SourceFactory factory);

  // A new still camera over the chosen frames, or nullptr when there are none
  // (no camera device; an unreadable file gives a camera that fails on start).
  static std::unique_ptr<StillCamera> makeStillCamera();

  // A source for a file, decided by what the file holds, never by its name:
  // a raster photo is read with the photo reader's rules (regular files only,
  // upright, sRGB, damaged or too large ones refused) and shown as a still; an
  // animated picture or a video container is played; anything else (an SVG
  // drawing, text) gives a source that fails with a message.
  static std::unique_ptr<FrameSource> openFile(const QString &path);

  // Picks the media backend that decodes video and opens cameras here
  // (FFmpeg), unless QT_MEDIA_BACKEND already names one. Must run before the
  // first use of Qt Multimedia; the sources above call it.
  static void selectMediaBackend();
};

} // namespace parvello
