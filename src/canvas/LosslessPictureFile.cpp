/*
 * Stores an Image losslessly as a fixed header, an optional ICC profile, a table of compressed
 * band sizes and then the bands back to back. write cuts the rows into bands of kBandRows. Within
 * each band it replaces every row after the first by its byte-wise difference from the row above,
 * then compresses each band with its own Zstandard context in parallel. read checks the header and
 * the size table against the file's length, then decompresses the bands in parallel and adds the
 * differences back in place. Each band starts from a stored row, so any band can be rebuilt
 * without the others.
 */
#include "canvas/LosslessPictureFile.h"

#include "pixels/Parallel.h"

#include <QColorSpace>
#include <QDataStream>
#include <QFile>
#include <atomic>
#include <memory>
#include <vector>
#include <zstd.h>

namespace parvello {

namespace {

constexpr quint32 kMagic = 0x50564c50; // "PVLP"
// read refuses any other value, so a change to the layout needs a new number here.
constexpr quint32 kVersion = 1;
// For example, a 1000-row picture gives 4 bands, the last one holding 232 rows.
constexpr int kBandRows = 256;
// Fast enough to keep up with a commit; the row differences do most of the
// work on photos.
constexpr int kCompressionLevel = 1;
// Caps how large a profile read will allocate, whatever size a damaged file gives.
constexpr qint32 kMaxProfileBytes = 1 << 20;

// Whole bytes: an Image's pixels are 32-bit.
qint64 rowBytes(const QImage &pixels) {
  // For example, a 32-bit image 4000 pixels wide gives 16000 bytes. Padding past that in
  // bytesPerLine is neither written nor read.
  return qint64(pixels.width()) * pixels.depth() / 8;
}

bool fail(QString *error, const QString &reason) {
  if (error)
    *error = reason;
  return false;
}

// The band's rows, each as its difference from the row above (the first as
// it is).
QByteArray filteredBand(const QImage &pixels, int first, int last) {
  const qint64 bytes = rowBytes(pixels);
  QByteArray band(bytes * (last - first), Qt::Uninitialized);
  auto *out = reinterpret_cast<uchar *>(band.data());
  for (int y = first; y < last; ++y, out += bytes) {
    const uchar *row = pixels.constScanLine(y);
    if (y == first) {
      std::copy(row, row + bytes, out);
      continue;
    }
    const uchar *above = pixels.constScanLine(y - 1);
    // Unsigned byte subtraction wraps modulo 256, and read's addition wraps back, so the pair is
    // exact for any values: 3 under 250 stores 9, and 250 + 9 = 259 wraps to 3.
    for (qint64 i = 0; i < bytes; ++i)
      out[i] = uchar(row[i] - above[i]);
  }
  return band;
}

} // namespace

bool LosslessPictureFile::write(const Image &picture, QIODevice &out, QString *error) {
  const QImage &pixels = picture.qimage();
  if (pixels.isNull())
    return fail(error, QStringLiteral("no picture to store"));
  const int bands = (pixels.height() + kBandRows - 1) / kBandRows;
  std::vector<QByteArray> packed(bands);
  // Several workers set it, so it is atomic; a single failed band fails the whole write.
  std::atomic<bool> compressed = true;
  Parallel::forRows(
      bands,
      [&](int begin, int end) {
        for (int b = begin; b < end; ++b) {
          const QByteArray band =
              filteredBand(pixels, b * kBandRows, std::min(pixels.height(), (b + 1) * kBandRows));
          QByteArray &into = packed[b];
          // ZSTD_compressBound is the largest output possible, so compression cannot run out of
          // room; the buffer is trimmed to the real size afterwards.
          into.resize(qsizetype(ZSTD_compressBound(band.size())));
          // Each band carries its checksum, so damage is found on reading.
          const std::unique_ptr<ZSTD_CCtx, size_t (*)(ZSTD_CCtx *)> context(ZSTD_createCCtx(),
                                                                            ZSTD_freeCCtx);
          ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, kCompressionLevel);
          ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1);
          const size_t size = ZSTD_compress2(context.get(), into.data(), into.size(),
                                             band.constData(), band.size());
          if (ZSTD_isError(size))
            compressed = false;
          else
            into.resize(qsizetype(size));
        }
      },
      1);
  if (!compressed)
    return fail(error, QStringLiteral("the picture could not be compressed"));
  QDataStream header(&out);
  // Every field goes through QDataStream in its default byte order, and read takes them in the
  // same sequence, so the two must change together.
  header << kMagic << kVersion << qint32(pixels.width()) << qint32(pixels.height())
         << qint32(pixels.format()) << double(picture.scale()) << qint32(kBandRows)
         << qint32(bands);
  // A picture without a colour space writes a size of 0 and no profile bytes.
  const QByteArray profile = pixels.colorSpace().iccProfile();
  header << qint32(profile.size());
  header.writeRawData(profile.constData(), int(profile.size()));
  // The size table comes before the data so read can find each band's start by summing sizes.
  for (const QByteArray &band : packed)
    header << quint64(band.size());
  for (const QByteArray &band : packed)
    if (out.write(band) != band.size())
      return fail(error, out.errorString());
  // The stream keeps a failed status, so one check here covers every header and table write.
  return header.status() == QDataStream::Ok || fail(error, out.errorString());
}

Image LosslessPictureFile::read(const QString &path, QString *error) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    fail(error, in.errorString());
    return {};
  }
  QDataStream header(&in);
  quint32 magic = 0, version = 0;
  qint32 width = 0, height = 0, format = 0, bandRows = 0, bands = 0;
  double scale = 0;
  // All fields are read before any check; a short file sets the stream's status, which is tested
  // below.
  header >> magic >> version >> width >> height >> format >> scale >> bandRows >> bands;
  // The colour space's profile, within a limit a damaged file cannot pass.
  qint32 profileSize = 0;
  header >> profileSize;
  QByteArray profile;
  // A size out of range is not read at all. The profile then stays empty, and the comparison with
  // profileSize below rejects the file.
  if (profileSize > 0 && profileSize <= kMaxProfileBytes) {
    profile.resize(profileSize);
    if (header.readRawData(profile.data(), profileSize) != profileSize)
      profile.clear();
  }
  const auto damaged = [&](const QString &why) {
    fail(error, QStringLiteral("%1: %2").arg(path, why));
    return Image();
  };
  if (header.status() != QDataStream::Ok || magic != kMagic)
    return damaged(QStringLiteral("not a stored picture"));
  if (version != kVersion)
    return damaged(QStringLiteral("stored by a newer version"));
  // Every field is checked before anything is allocated. The pixel count must be within
  // Image::kMaxDecodePixels, the format a real QImage format and the scale positive (the negated
  // form also rejects NaN). The band count must equal what write would compute from the height.
  if (width <= 0 || height <= 0 || qint64(width) * height > Image::kMaxDecodePixels ||
      format <= QImage::Format_Invalid || format >= QImage::NImageFormats || !(scale > 0) ||
      bandRows <= 0 || bands != (height + bandRows - 1) / bandRows)
    return damaged(QStringLiteral("the header is damaged"));
  QImage pixels(width, height, QImage::Format(format));
  // A format that QImage cannot allocate gives a null image here.
  if (pixels.isNull() || profileSize < 0 || profileSize > kMaxProfileBytes ||
      profile.size() != profileSize)
    return damaged(QStringLiteral("the pixel format is not supported"));
  if (!profile.isEmpty())
    pixels.setColorSpace(QColorSpace::fromIccProfile(profile));
  std::vector<quint64> sizes(bands);
  quint64 total = 0;
  for (quint64 &size : sizes) {
    header >> size;
    total += size;
  }
  // The band sizes must add up to exactly the bytes left in the file, so a truncated file or one
  // with extra bytes is rejected before any decompression.
  if (header.status() != QDataStream::Ok || total != quint64(in.size() - in.pos()))
    return damaged(QStringLiteral("the file is truncated or damaged"));
  const QByteArray payload = in.readAll();
  if (quint64(payload.size()) != total)
    return damaged(QStringLiteral("the file could not be read"));
  // Offsets are running sums: sizes 100, 80 and 90 give offsets 0, 100 and 180.
  std::vector<quint64> offsets(bands, 0);
  for (int b = 1; b < bands; ++b)
    offsets[b] = offsets[b - 1] + sizes[b - 1];
  const qint64 bytes = rowBytes(pixels);
  std::atomic<bool> intact = true;
  uchar *const bits = pixels.bits();
  const qsizetype stride = pixels.bytesPerLine();
  Parallel::forRows(
      bands,
      [&](int begin, int end) {
        for (int b = begin; b < end; ++b) {
          const int first = b * bandRows, last = std::min(height, (b + 1) * bandRows);
          QByteArray band(bytes * (last - first), Qt::Uninitialized);
          const size_t size =
              ZSTD_decompress(band.data(), band.size(), payload.constData() + offsets[b], sizes[b]);
          // A band must decompress to exactly its rows times rowBytes. A checksum mismatch also
          // comes back from ZSTD_decompress as an error.
          if (ZSTD_isError(size) || qint64(size) != band.size()) {
            intact = false;
            // The worker moves on rather than returning, because it cannot stop the others; the
            // flag fails the whole read afterwards.
            continue;
          }
          const auto *from = reinterpret_cast<const uchar *>(band.constData());
          for (int y = first; y < last; ++y, from += bytes) {
            uchar *row = bits + y * stride;
            if (y == first) {
              std::copy(from, from + bytes, row);
              continue;
            }
            // Rows are rebuilt top-down, so the row above is already restored. A band's first row
            // is stored whole, so no worker reads rows that another band's worker is still
            // writing.
            const uchar *above = row - stride;
            for (qint64 i = 0; i < bytes; ++i)
              row[i] = uchar(from[i] + above[i]);
          }
        }
      },
      1);
  if (!intact)
    return damaged(QStringLiteral("the pictures' data is damaged"));
  // The pixels per point come from the header.
  return Image(pixels, scale);
}

} // namespace parvello
