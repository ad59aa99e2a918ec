// libFuzzer target over the reading half of the texture loader, through the
// dispatch on the first bytes: a TGA, or a PNG, JPEG, GIF, BMP, TIFF or WebP
// handed to its decoder. Any bytes handed to it as a file give one of the
// loader's codes, and a loaded image lies wholly in its block; edge bleed
// over it changes the colour of its transparent texels alone.
#include "edge_bleed.h"
#include "image_decoding.h"
#include "texture_image.h"
#include "tga_reading.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

const int largestSide = 4096;  // a decoded image beyond it is refused, as a context's limit does

int bytesPerPixel(GLenum format) { return format == GL_RGBA ? 4 : format == GL_RGB ? 3 : 1; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A real descriptor, as the loader has: the decoder opens the file by it.
    int fd = memfd_create("fuzz-texture", MFD_CLOEXEC);
    if (fd < 0) return 0;
    if (size > 0 && write(fd, data, size) != ssize_t(size)) {
        close(fd);
        return 0;
    }
    lseek(fd, 0, SEEK_SET);
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        close(fd);
        return 0;
    }
    TextureImage image;
    std::string reason;
    std::size_t head = size < imageSignatureLength ? size : imageSignatureLength;
    TgaStatus status = readTextureImage(file, data, head, largestSide, &image, &reason);
    std::fclose(file);
    bool decoded = imageKindOf(data, head) != ImageKind::Other;
    if (status == Loaded) {
        bool sides =
            decoded ? image.width > 0 && image.height > 0 && image.width <= largestSide && image.height <= largestSide
                    : isAllowedTextureSide(unsigned(image.width)) && isAllowedTextureSide(unsigned(image.height));
        if (!sides || (decoded && image.format != GL_RGB && image.format != GL_RGBA)) std::abort();
        volatile unsigned sum = 0;  // touches every byte, so ASan sees a short block
        std::size_t bytes = std::size_t(image.width) * image.height * bytesPerPixel(image.format);
        for (std::size_t i = 0; i < bytes; ++i) sum = sum + image.pixels[i];
        // Edge bleed on whatever loads: it keeps every alpha and every texel
        // that has alpha, and gives colour to the transparent ones alone.
        std::vector<unsigned char> before(image.pixels.get(), image.pixels.get() + bytes);
        bleedEdges(image.pixels.get(), image.width, image.height, image.format);
        for (std::size_t i = 0; image.format == GL_RGBA && i + 3 < bytes; i += 4)
            if ((image.pixels[i + 3] != before[i + 3] ||
                 (before[i + 3] != 0 && !std::equal(before.begin() + long(i), before.begin() + long(i) + 4, image.pixels.get() + i))))
                std::abort();
    } else if (status != BadImageType && status != BadDimension && status != BadBitDepth && status != BadImageData) {
        std::abort();
    } else if (reason.empty()) {
        std::abort();  // every refusal says why
    }
    return 0;
}
