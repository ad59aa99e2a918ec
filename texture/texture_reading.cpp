// The reading half of loadTexture: no OpenGL, so that it is fuzzed as it is.
#include "texture_image.h"

#include "image_files.h"
#include "tga_reading.h"

#include <cstdlib>
#include <cstring>

namespace {

TgaStatus readDecodedImage(std::FILE* file, int maxSide, TextureImage* image, const char** reason) {
    DecodedImage decoded;
    if (!decodeImage(file, maxSide, &decoded, reason))
        return decoded.width > maxSide || decoded.height > maxSide ? BadDimension : BadImageData;
    std::size_t rowBytes = std::size_t(decoded.width) * decoded.channels;
    unsigned char* pixels = static_cast<unsigned char*>(std::malloc(rowBytes * decoded.height));
    if (pixels == nullptr) {
        *reason = "no memory for its pixels";
        return BadImageData;
    }
    // GL's first row is the bottom one.
    for (int y = 0; y < decoded.height; ++y)
        std::memcpy(pixels + rowBytes * (decoded.height - 1 - y), decoded.rows.data() + rowBytes * y, rowBytes);
    *image = {decoded.width, decoded.height, GLenum(decoded.channels == 4 ? GL_RGBA : GL_RGB), pixels};
    return Loaded;
}

}  // namespace

TgaStatus readTextureImage(std::FILE* file, const unsigned char* head, std::size_t headLength, int maxSide,
                           TextureImage* image, const char** reason) {
    *reason = "";
    if (imageKindOf(head, headLength) != ImageKind::Other) return readDecodedImage(file, maxSide, image, reason);
    TgaImage tga;
    TgaStatus status = readTgaImage(file, &tga);
    if (status != Loaded) {
        *reason = tgaStatusReason(status);
        return status;
    }
    *image = {tga.width, tga.height, tga.format, tga.pixels};
    return Loaded;
}

