#include "pixels/HeifReader.h"

#include "pixels/ProfileConversion.h"

#include <libheif/heif.h>

#include <QtEndian>

#include <algorithm>
#include <memory>
#include <vector>

namespace parvello {

namespace {

struct ContextFree {
  void operator()(heif_context *context) const { heif_context_free(context); }
};
struct HandleRelease {
  void operator()(heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
struct OptionsFree {
  void operator()(heif_decoding_options *options) const { heif_decoding_options_free(options); }
};
struct NclxFree {
  void operator()(heif_color_profile_nclx *nclx) const { heif_nclx_color_profile_free(nclx); }
};
using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<heif_image_handle, HandleRelease>;

// Decoders refuse pictures wider or taller than this before allocating.
constexpr int kMaxSide = 65535;

QSize sizeOf(const heif_image_handle *handle) {
  return QSize(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
}

// The named transfer of a file's colour description, as ProfileConversion
// takes it. Curves made for video (BT.709 and its kin) are shown as sRGB,
// as browsers show them; HDR curves have no SDR meaning here and count as sRGB too.
QByteArrayView transferOf(heif_transfer_characteristics transfer) {
  switch (transfer) {
  case heif_transfer_characteristic_linear:
    return "linear";
  case heif_transfer_characteristic_ITU_R_BT_470_6_System_M:
    return "gamma:2.2";
  case heif_transfer_characteristic_ITU_R_BT_470_6_System_B_G:
    return "gamma:2.8";
  default:
    return "srgb";
  }
}

QByteArray profileOf(const heif_image_handle *handle) {
  switch (heif_image_handle_get_color_profile_type(handle)) {
  case heif_color_profile_type_prof:
  case heif_color_profile_type_rICC: {
    QByteArray profile(qsizetype(heif_image_handle_get_raw_color_profile_size(handle)),
                       Qt::Uninitialized);
    if (profile.isEmpty() ||
        heif_image_handle_get_raw_color_profile(handle, profile.data()).code != heif_error_Ok)
      return {};
    return profile;
  }
  case heif_color_profile_type_nclx: {
    heif_color_profile_nclx *raw = nullptr;
    // libheif may fill in the description and still report an error; it is
    // ours to free either way.
    const heif_error read = heif_image_handle_get_nclx_color_profile(handle, &raw);
    const std::unique_ptr<heif_color_profile_nclx, NclxFree> nclx(raw);
    if (read.code != heif_error_Ok || !nclx)
      return {};
    const ProfileConversion::Primaries primaries{
        {nclx->color_primary_red_x, nclx->color_primary_red_y},
        {nclx->color_primary_green_x, nclx->color_primary_green_y},
        {nclx->color_primary_blue_x, nclx->color_primary_blue_y},
        {nclx->color_primary_white_x, nclx->color_primary_white_y}};
    return ProfileConversion::profileFor(primaries, transferOf(nclx->transfer_characteristics));
  }
  default:
    return {};
  }
}

// The first EXIF block; it starts with the offset of its TIFF header.
EmbeddedMetadata::Contents exifOf(const heif_image_handle *handle) {
  heif_item_id id = 0;
  if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) != 1)
    return {};
  QByteArray block(qsizetype(heif_image_handle_get_metadata_size(handle, id)), Qt::Uninitialized);
  if (block.size() < 4 ||
      heif_image_handle_get_metadata(handle, id, block.data()).code != heif_error_Ok)
    return {};
  const quint32 offset = qFromBigEndian<quint32>(block.constData());
  if (offset > quint32(block.size() - 4))
    return {};
  return EmbeddedMetadata::readExif(QByteArrayView(block).sliced(4 + qsizetype(offset)));
}

// The smallest stored thumbnail that covers `coverPx`, if any.
Handle coveringThumbnail(const heif_image_handle *photo, const QSize &coverPx) {
  const int count = heif_image_handle_get_number_of_thumbnails(photo);
  if (coverPx.isEmpty() || count <= 0)
    return {};
  std::vector<heif_item_id> ids(static_cast<size_t>(count));
  heif_image_handle_get_list_of_thumbnail_IDs(photo, ids.data(), count);
  Handle best;
  for (const heif_item_id id : ids) {
    heif_image_handle *raw = nullptr;
    if (heif_image_handle_get_thumbnail(photo, id, &raw).code != heif_error_Ok || !raw)
      continue;
    Handle thumbnail(raw);
    const QSize size = sizeOf(thumbnail.get());
    if (size.width() < coverPx.width() || size.height() < coverPx.height())
      continue;
    if (!best || size.width() < sizeOf(best.get()).width())
      best = std::move(thumbnail);
  }
  return best;
}

// The picture `handle` names, upright, in 8 bits per channel.
QImage decode(const heif_image_handle *handle) {
  const bool alpha = heif_image_handle_has_alpha_channel(handle);
  const std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
  options->convert_hdr_to_8bit = 1;
  heif_image *image = nullptr;
  if (heif_decode_image(handle, &image, heif_colorspace_RGB,
                        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                        options.get())
              .code != heif_error_Ok ||
      !image)
    return {};
  int stride = 0;
  const uint8_t *plane = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
  const int width = heif_image_get_width(image, heif_channel_interleaved);
  const int height = heif_image_get_height(image, heif_channel_interleaved);
  if (!plane || width <= 0 || height <= 0) {
    heif_image_release(image);
    return {};
  }
  // The picture keeps the decoder's pixels until it is converted.
  return QImage(
      plane, width, height, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888,
      [](void *decoded) { heif_image_release(static_cast<heif_image *>(decoded)); }, image);
}

} // namespace

HeifReader::Result HeifReader::read(QByteArrayView file, qint64 maxPixels, const QSize &coverPx) {
  Result result;
  const Context context(heif_context_alloc());
  if (!context)
    return result;
  heif_context_set_maximum_image_size_limit(context.get(), kMaxSide);
  if (heif_context_read_from_memory_without_copy(context.get(), file.data(), size_t(file.size()),
                                                 nullptr)
          .code != heif_error_Ok)
    return result;
  heif_image_handle *raw = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &raw).code != heif_error_Ok || !raw)
    return result;
  const Handle photo(raw);
  const QSize size = sizeOf(photo.get());
  if (size.isEmpty())
    return result;
  result.size = size;
  if (qint64(size.width()) * size.height() > maxPixels)
    return result;
  result.embedded = exifOf(photo.get());
  result.embedded.orientation = 1; // the file's own rotation is applied while decoding
  result.embedded.iccProfile = profileOf(photo.get());
  // A grid or an overlay names its canvas apart from the size the header
  // declares, and libheif allocates that canvas whole: no side of it may
  // exceed the declared picture's longest side.
  heif_context_set_maximum_image_size_limit(context.get(),
                                            std::max(size.width(), size.height()) + 1);
  const Handle thumbnail = coveringThumbnail(photo.get(), coverPx);
  result.thumbnail = thumbnail != nullptr;
  result.picture = decode(thumbnail ? thumbnail.get() : photo.get());
  // A damaged file can decode to more pixels than its header declares; the
  // decoded picture is the photo, and the size limit holds for it too.
  if (!thumbnail && !result.picture.isNull()) {
    result.size = result.picture.size();
    if (qint64(result.size.width()) * result.size.height() > maxPixels)
      result.picture = QImage();
  }
  return result;
}

} // namespace parvello
