// The reading half of loadTexture: no OpenGL, so that it is fuzzed as it is.
#include "texture_image.h"

#include "image_decoding.h"
#include "tga_reading.h"

#include <cstring>
#include <string>
#include <strings.h>

namespace {

TgaStatus readDecodedImage(std::FILE* file, ImageKind kind, int maxSide, TextureImage* image, const char** reason) {
    DecodedImage decoded;
    if (!decodeImage(file, kind, maxSide, &decoded, reason))
        return decoded.width > maxSide || decoded.height > maxSide ? BadDimension : BadImageData;
    // GL's first row is the bottom one; a decoded image has its top row first,
    // as a TGA with its top-origin bit does.
    orientToBottomLeft(decoded.rows.get(), decoded.width, decoded.height, decoded.channels, topOriginBit);
    *image = {decoded.width, decoded.height, GLenum(decoded.channels == 4 ? GL_RGBA : GL_RGB), decoded.rows.release()};
    return Loaded;
}

// The format a file's name promises, when it names one of the decoded formats.
const char* promisedFormat(const char* name) {
    const char* dot = name != nullptr ? std::strrchr(name, '.') : nullptr;
    if (dot == nullptr || std::strchr(dot, '/') != nullptr) return nullptr;
    struct Suffix {
        const char* suffix;
        ImageKind kind;
    };
    const Suffix suffixes[] = {{".png", ImageKind::Png}, {".jpg", ImageKind::Jpeg}, {".jpeg", ImageKind::Jpeg},
                               {".gif", ImageKind::Gif}, {".bmp", ImageKind::Bmp},  {".tif", ImageKind::Tiff},
                               {".tiff", ImageKind::Tiff}, {".webp", ImageKind::Webp}};
    for (const Suffix& s : suffixes)
        if (strcasecmp(dot, s.suffix) == 0) return imageKindName(s.kind);
    return nullptr;
}

std::string misnamedReason;

}  // namespace

TgaStatus readTextureImage(std::FILE* file, const unsigned char* head, std::size_t headLength, int maxSide,
                           TextureImage* image, const char** reason, const char* name) {
    *reason = "";
    ImageKind kind = imageKindOf(head, headLength);
    if (kind != ImageKind::Other) return readDecodedImage(file, kind, maxSide, image, reason);
    TgaImage tga;
    TgaStatus status = readTgaImage(file, &tga);
    if (status != Loaded) {
        *reason = tgaStatusReason(status);
        // A name that promises another format: what the TGA reading found
        // would mislead, since the file was never meant as one.
        if (const char* format = promisedFormat(name)) {
            misnamedReason = std::string("named as a ") + format + ", but its first bytes are no " + format +
                             " signature (nor is it a TGA)";
            *reason = misnamedReason.c_str();
        }
        return status;
    }
    *image = {tga.width, tga.height, tga.format, tga.pixels};
    return Loaded;
}
