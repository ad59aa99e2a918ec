#include "tga_reading.h"

#include "texture_refusals.h"
#include "pixel_exchange.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>


GLenum tgaPixelFormat = 0;

namespace {

const long headerSize = 18;

// Reads land in the final block a chunk at a time and are exchanged right
// behind, while the chunk is still in the second-level cache. Smaller chunks
// lose: a read costs a system call (about 1 µs on the machines measured) and
// more in the kernel, while a cache-hot exchange saves only a few µs a MiB.
// A chunk may end inside a pixel; that pixel waits for the next chunk.
const std::size_t chunkBytes = 512 * 1024;

unsigned char* readPixelBlock(std::FILE* file, std::size_t pixelCount, const TgaPixelLayout& layout) {
    std::size_t bytesPerPixel = std::size_t(layout.bytesPerPixel);
    std::size_t size = pixelCount * bytesPerPixel;
    auto* block = static_cast<unsigned char*>(std::malloc(size));
    if (block == nullptr) return nullptr;
    std::size_t filled = 0, exchanged = 0;
    while (filled < size) {
        std::size_t wanted = std::min(chunkBytes, size - filled);
        std::size_t got = std::fread(block + filled, 1, wanted, file);
        filled += got;
        if (got != wanted) {  // the file ends early: no half-filled block leaves here
            std::free(block);
            return nullptr;
        }
        std::size_t whole = filled / bytesPerPixel;
        if (layout.exchange != nullptr) layout.exchange(block + exchanged * bytesPerPixel, whole - exchanged);
        exchanged = whole;
    }
    return block;
}

}  // namespace

const TgaPixelLayout* findPixelLayout(int depth) {
    // One row per depth the loader reads: what a pixel is, and what it takes.
    static const TgaPixelLayout pixelLayouts[] = {
        {32, 4, GL_RGBA, bgraExchange()},
        {24, 3, GL_RGB, bgrExchange()},
        {8, 1, GL_ALPHA, nullptr},
    };
    for (const TgaPixelLayout& layout : pixelLayouts)
        if (layout.depth == depth) return &layout;
    return nullptr;
}

bool isAllowedTextureSide(unsigned side) {
    return side >= 2 && side <= 512 && (side & (side - 1)) == 0;
}

unsigned char* readTgaPixels(std::FILE* file, std::size_t pixelCount, int depth) {
    const TgaPixelLayout* layout = findPixelLayout(depth);
    if (layout == nullptr) return nullptr;
    unsigned char* block = readPixelBlock(file, pixelCount, *layout);
    if (block != nullptr) tgaPixelFormat = layout->format;
    return block;
}

void orientToBottomLeft(unsigned char* pixels, int width, int height, int bytesPerPixel,
                        unsigned descriptor) {
    std::size_t rowSize = std::size_t(width) * bytesPerPixel;
    if (descriptor & topOriginBit) {
        for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
            unsigned char* a = pixels + top * rowSize;
            unsigned char* b = pixels + bottom * rowSize;
            for (std::size_t i = 0; i < rowSize; ++i) std::swap(a[i], b[i]);
        }
    }
    if (descriptor & rightOriginBit) {
        for (int y = 0; y < height; ++y) {
            unsigned char* row = pixels + y * rowSize;
            for (int left = 0, right = width - 1; left < right; ++left, --right) {
                for (int c = 0; c < bytesPerPixel; ++c)
                    std::swap(row[left * bytesPerPixel + c], row[right * bytesPerPixel + c]);
            }
        }
    }
}

TgaStatus readTgaImage(std::FILE* file, TgaImage* image) {
    // The pixel reads are large and go straight into their block; stdio's own
    // buffer would only add a copy.
    std::setvbuf(file, nullptr, _IONBF, 0);
    // Bytes 3..11 (colour-map layout, image origin) are never looked at.
    // The header in one read: without stdio's buffer every read and seek is a
    // system call, and here those cost as much as copying 100 KiB.
    unsigned char header[headerSize];
    if (std::fread(header, 1, headerSize, file) != std::size_t(headerSize)) return BadImageData;
    const unsigned char* start = header;
    const unsigned char* geometry = header + 12;

    unsigned idLength = start[0];
    unsigned colourMapType = start[1];
    unsigned imageType = start[2];
    if (colourMapType != 0) return BadImageType;
    if (imageType != 2 && imageType != 3) return BadImageType;

    unsigned width = geometry[0] + 256u * geometry[1];
    unsigned height = geometry[2] + 256u * geometry[3];
    if (!isAllowedTextureSide(width) || !isAllowedTextureSide(height)) return BadDimension;

    const TgaPixelLayout* layout = findPixelLayout(geometry[4]);
    if (layout == nullptr) return BadBitDepth;

    // Writers put comments in the ID field; the pixels start behind it.
    if (idLength != 0 && std::fseek(file, headerSize + long(idLength), SEEK_SET) != 0) return BadImageData;
    unsigned char* pixels = readTgaPixels(file, std::size_t(width) * height, layout->depth);
    if (pixels == nullptr) return BadImageData;

    orientToBottomLeft(pixels, int(width), int(height), layout->bytesPerPixel, geometry[5]);
    image->width = int(width);
    image->height = int(height);
    image->bytesPerPixel = layout->bytesPerPixel;
    image->format = layout->format;
    image->pixels = pixels;
    return Loaded;
}

TgaStatus closeWithStatus(std::FILE* file, TgaStatus status) {
    std::fclose(file);
    return status;
}

const char* tgaStatusReason(TgaStatus status) {
    switch (status) {
    case Loaded: return "";
    case FileNotOpened: return textureRefusal(TextureRefusal::CannotOpen);
    case BadImageType: return textureRefusal(TextureRefusal::TgaType);
    case BadDimension: return textureRefusal(TextureRefusal::TgaSide);
    case BadBitDepth: return textureRefusal(TextureRefusal::TgaDepth);
    case BadImageData: return textureRefusal(TextureRefusal::TgaEndsBeforePixels);
    }
    return "";
}
