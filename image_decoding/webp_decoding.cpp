// WebP through libwebp: lossy and lossless, with or without alpha (straight,
// as WebP stores it). Animations are not read.
#include "format_decoders.h"

#include <webp/decode.h>

#include <vector>

#include <sys/stat.h>

namespace {

// The whole file is read before decoding: WebP has no streaming header walk
// of its own in the simple interface, and a valid file is far smaller.
const off_t largestFile = off_t(1) << 30;

std::string statusText(VP8StatusCode status) {
    switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY: return "no memory for its pixels";
    case VP8_STATUS_INVALID_PARAM: return "the WebP decoder refused its parameters";
    case VP8_STATUS_BITSTREAM_ERROR: return "the WebP is damaged: a bitstream error";
    case VP8_STATUS_UNSUPPORTED_FEATURE: return "the WebP uses a feature that libwebp does not read";
    default: return "the WebP is damaged";
    }
}

}  // namespace

bool decodeWebp(std::FILE* file, int maxSide, DecodedImage* image, std::string* reason) {
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || info.st_size > largestFile) {
        *reason = "the WebP is larger than 1 GiB";
        return false;
    }
    std::vector<std::uint8_t> bytes(std::size_t(info.st_size));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    WebPBitstreamFeatures features;
    VP8StatusCode status = WebPGetFeatures(bytes.data(), bytes.size(), &features);
    if (status != VP8_STATUS_OK) {
        *reason = status == VP8_STATUS_NOT_ENOUGH_DATA ? endsEarly("WebP", true, fileno(file)) : statusText(status);
        return false;
    }
    if (features.has_animation) {
        *reason = "an animated WebP: only still images are read";
        return false;
    }
    int channels = features.has_alpha ? 4 : 3;
    if (!startImage(features.width, features.height, channels, maxSide, image, reason)) return false;
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) {
        *reason = "the WebP decoder could not be started";
        return false;
    }
    config.output.colorspace = channels == 4 ? MODE_RGBA : MODE_RGB;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image->rows.get();
    config.output.u.RGBA.stride = int(rowBytes(*image));
    config.output.u.RGBA.size = rowBytes(*image) * std::size_t(image->height);
    status = WebPDecode(bytes.data(), bytes.size(), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
        *reason = status == VP8_STATUS_NOT_ENOUGH_DATA ? endsEarly("WebP", false, fileno(file)) : statusText(status);
        return false;
    }
    return true;
}
