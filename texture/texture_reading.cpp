// The reading half of loadTexture: no OpenGL, so that it is fuzzed as it is.
#include "texture_image.h"

#include "image_decoding.h"
#include "tga_reading.h"

#include <cstring>
#include <string>
#include <strings.h>

namespace {

TgaStatus readDecodedImage(std::FILE* file, ImageKind kind, int maxSide, TextureImage* image, std::string* reason,
                           ImageRefusal* refusal) {
    DecodedImage decoded;
    decoded.bottomFirst = true;  // GL's first row is the bottom one
    if (!decodeImage(file, kind, maxSide, &decoded, reason, refusal))
        return decoded.width > maxSide || decoded.height > maxSide ? BadDimension : BadImageData;
    // A decoder that could not give it so gave the top row first, as a TGA
    // with its top-origin bit stores it.
    if (!decoded.bottomFirst)
        orientToBottomLeft(decoded.rows.get(), decoded.width, decoded.height, decoded.channels, topOriginBit);
    image->width = decoded.width;
    image->height = decoded.height;
    image->format = GLenum(decoded.channels == 4 ? GL_RGBA : GL_RGB);
    image->pixels = std::move(decoded.rows);
    return Loaded;
}

// The format a file's name promises, when it names one of the decoded formats.
ImageKind promisedFormat(const char* name) {
    const char* dot = name != nullptr ? std::strrchr(name, '.') : nullptr;
    if (dot == nullptr || std::strchr(dot, '/') != nullptr) return ImageKind::Other;
    struct Suffix {
        const char* suffix;
        ImageKind kind;
    };
    const Suffix suffixes[] = {{".png", ImageKind::Png}, {".jpg", ImageKind::Jpeg}, {".jpeg", ImageKind::Jpeg},
                               {".gif", ImageKind::Gif}, {".bmp", ImageKind::Bmp},  {".tif", ImageKind::Tiff},
                               {".tiff", ImageKind::Tiff}, {".webp", ImageKind::Webp}};
    for (const Suffix& s : suffixes)
        if (strcasecmp(dot, s.suffix) == 0) return s.kind;
    return ImageKind::Other;
}

}  // namespace

TgaStatus readTextureImage(std::FILE* file, const unsigned char* head, std::size_t headLength, int maxSide,
                           TextureImage* image, std::string* reason, const char* name, ImageRefusal* refusal) {
    *reason = "";
    if (refusal != nullptr) *refusal = ImageRefusal::None;
    ImageKind kind = imageKindOf(head, headLength);
    if (kind != ImageKind::Other) return readDecodedImage(file, kind, maxSide, image, reason, refusal);
    TgaImage tga;
    TgaStatus status = readTgaImage(file, &tga);
    if (status != Loaded) {
        *reason = tgaStatusReason(status);
        // A name that promises another format: what the TGA reading found
        // would mislead, since the file was never meant as one.
        ImageKind promised = promisedFormat(name);
        if (promised != ImageKind::Other) {
            *reason = imageRefusalMessage(ImageRefusal::Misnamed, promised);
            if (refusal != nullptr) *refusal = ImageRefusal::Misnamed;
        }
        return status;
    }
    image->width = tga.width;
    image->height = tga.height;
    image->format = tga.format;
    image->pixels = PixelBlock(tga.pixels);
    return Loaded;
}
