#pragma once

#include <QByteArrayView>

namespace parvello {

// The video containers the camera's file source plays, recognised by their
// first bytes, never by the file's name: MP4, QuickTime and 3GP, Matroska and
// WebM, AVI, MPEG program and transport streams, Ogg, FLV, ASF/WMV and
// YUV4MPEG.
class VideoSignature {
public:
  // Bytes enough to recognise every container (two transport stream packets).
  static constexpr int kSize = 400;

  // Whether `head` (a file's first bytes) starts one of those containers.
  static bool isVideo(QByteArrayView head);
};

} // namespace parvello
