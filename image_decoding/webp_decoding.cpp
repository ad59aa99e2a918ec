// WebP through libwebp: lossy and lossless, with or without alpha (straight,
// as WebP stores it). Animations are not read.
#include "format_decoders.h"

#include <webp/decode.h>

#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The whole file is read before decoding (the simple interface takes it
// whole), but only once its first bytes have given a size that may be had.
const off_t largestFile = off_t(1) << 30;
const std::size_t headerBytes = 4096;  // the RIFF header and the first chunks, where the size is

// The file's bytes up to `length`, read on from what was read before.
void readUpTo(int fd, std::size_t length, std::vector<std::uint8_t>* bytes) {
    std::size_t had = bytes->size();
    bytes->resize(length);
    ssize_t got = pread(fd, bytes->data() + had, length - had, off_t(had));
    bytes->resize(had + std::size_t(std::max<ssize_t>(got, 0)));
}

bool refusedFor(VP8StatusCode status, bool inHeader, Refusal* why) {
    switch (status) {
    case VP8_STATUS_NOT_ENOUGH_DATA:
        return refuse(why, inHeader ? ImageRefusal::EndsInHeader : ImageRefusal::EndsBeforePixels);
    case VP8_STATUS_OUT_OF_MEMORY: return refuse(why, ImageRefusal::NoMemory);
    case VP8_STATUS_UNSUPPORTED_FEATURE:
        return refuse(why, ImageRefusal::KindNotRead, "a feature that libwebp does not read");
    case VP8_STATUS_BITSTREAM_ERROR: return refuse(why, ImageRefusal::Damaged, "a bitstream error");
    case VP8_STATUS_INVALID_PARAM: return refuse(why, ImageRefusal::Damaged, "the decoder refused its parameters");
    default: return refuse(why, ImageRefusal::Damaged, "libwebp's status " + std::to_string(int(status)));
    }
}

}  // namespace

bool decodeWebp(std::FILE* file, int maxSide, DecodedImage* image, Refusal* why) {
    int fd = fileno(file);
    struct stat info;
    if (fstat(fd, &info) != 0 || info.st_size > largestFile) return refuse(why, ImageRefusal::FileTooLarge, "1 GiB");
    std::vector<std::uint8_t> bytes;
    readUpTo(fd, std::min(std::size_t(info.st_size), headerBytes), &bytes);
    WebPBitstreamFeatures features;
    VP8StatusCode status = WebPGetFeatures(bytes.data(), bytes.size(), &features);
    if (status == VP8_STATUS_NOT_ENOUGH_DATA && off_t(bytes.size()) < info.st_size) {
        // Chunks before the one that gives the size: the whole file, then.
        readUpTo(fd, std::size_t(info.st_size), &bytes);
        status = WebPGetFeatures(bytes.data(), bytes.size(), &features);
    }
    if (status != VP8_STATUS_OK) return refusedFor(status, true, why);
    if (features.has_animation) return refuse(why, ImageRefusal::Animated);
    int channels = features.has_alpha ? 4 : 3;
    if (!startImage(features.width, features.height, channels, maxSide, image, why)) return false;
    readUpTo(fd, std::size_t(info.st_size), &bytes);
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return refuse(why, ImageRefusal::NoDecoder);
    config.options.flip = image->bottomFirst ? 1 : 0;
    config.output.colorspace = channels == 4 ? MODE_RGBA : MODE_RGB;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image->rows.get();
    config.output.u.RGBA.stride = int(rowBytes(*image));
    config.output.u.RGBA.size = rowBytes(*image) * std::size_t(image->height);
    status = WebPDecode(bytes.data(), bytes.size(), &config);
    WebPFreeDecBuffer(&config.output);
    return status == VP8_STATUS_OK || refusedFor(status, false, why);
}
