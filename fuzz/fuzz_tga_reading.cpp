// libFuzzer target over the reading half of the TGA loader: any bytes handed to
// it as a file give one of the loader's codes, and a loaded image lies wholly in
// its block with allowed sides.
#include "tga_reading.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // fmemopen refuses an empty buffer; an empty file is /dev/null.
    std::FILE* file = size > 0 ? fmemopen(const_cast<std::uint8_t*>(data), size, "rb")
                               : std::fopen("/dev/null", "rb");
    if (file == nullptr) return 0;

    TgaImage image;
    TgaStatus status = readTgaImage(file, &image);
    std::fclose(file);
    if (status == Loaded) {
        if (!isAllowedTextureSide(unsigned(image.width)) || !isAllowedTextureSide(unsigned(image.height)))
            std::abort();
        if (image.format != tgaPixelFormat || findPixelLayout(image.bytesPerPixel * 8) == nullptr) std::abort();
        volatile unsigned sum = 0;  // touches every byte, so ASan sees a short block
        for (std::size_t i = 0; i < std::size_t(image.width) * image.height * image.bytesPerPixel; ++i)
            sum = sum + image.pixels[i];
        std::free(image.pixels);
    } else if (status != BadImageType && status != BadDimension && status != BadBitDepth &&
               status != BadImageData) {
        std::abort();
    }
    return 0;
}
