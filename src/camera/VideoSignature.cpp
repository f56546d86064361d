#include "camera/VideoSignature.h"

namespace parvello {

namespace {

bool has(QByteArrayView head, QByteArrayView signature, qsizetype at = 0) {
  return head.size() >= at + signature.size() && head.sliced(at, signature.size()) == signature;
}

// ISO media files name their first box at byte 4; older QuickTime files may
// start with the movie, its data or padding instead of a file type.
bool isIsoMedia(QByteArrayView head) {
  for (const char *box : {"ftyp", "moov", "mdat", "free", "wide", "skip", "pnot"})
    if (has(head, box, 4))
      return true;
  return false;
}

// Transport streams are 188-byte packets (192 in Blu-ray's form), each
// starting with 0x47.
bool isTransportStream(QByteArrayView head) {
  return (has(head, "\x47") && has(head, "\x47", 188) && has(head, "\x47", 376)) ||
         (has(head, "\x47", 4) && has(head, "\x47", 196));
}

} // namespace

bool VideoSignature::isVideo(QByteArrayView head) {
  return isIsoMedia(head) || has(head, "\x1a\x45\xdf\xa3") ||
         (has(head, "RIFF") && has(head, "AVI ", 8)) ||
         has(head, QByteArrayView("\0\0\1\xba", 4)) || has(head, QByteArrayView("\0\0\1\xb3", 4)) ||
         isTransportStream(head) || has(head, "OggS") || has(head, "FLV\x01") ||
         has(head, "\x30\x26\xb2\x75\x8e\x66\xcf\x11") || has(head, "YUV4MPEG2");
}

} // namespace parvello
