#include "tga_reading.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

GLenum tgaPixelFormat = 0;

namespace {

const long headerSize = 18;
const unsigned topOriginBit = 0x20;
const unsigned rightOriginBit = 0x10;

// Allocates and fills pixelCount × bytesPerPixel bytes, or returns null.
unsigned char* readPixelBlock(std::FILE* file, std::size_t pixelCount, std::size_t bytesPerPixel) {
    std::size_t size = pixelCount * bytesPerPixel;
    auto* block = static_cast<unsigned char*>(std::malloc(size));
    if (block == nullptr) return nullptr;
    if (std::fread(block, 1, size, file) != size) {
        std::free(block);
        return nullptr;
    }
    return block;
}

}  // namespace

bool isAllowedTextureSide(unsigned side) {
    return side >= 2 && side <= 512 && (side & (side - 1)) == 0;
}

unsigned char* readBgraPixels(std::FILE* file, std::size_t pixelCount) {
    unsigned char* block = readPixelBlock(file, pixelCount, 4);
    if (block == nullptr) return nullptr;
    // Whole-word form of the byte 0 / byte 2 exchange: the compiler vectorises it.
    for (std::size_t i = 0; i < pixelCount; ++i) {
        std::uint32_t v;
        std::memcpy(&v, block + 4 * i, 4);
        v = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
        std::memcpy(block + 4 * i, &v, 4);
    }
    tgaPixelFormat = GL_RGBA;
    return block;
}

unsigned char* readBgrPixels(std::FILE* file, std::size_t pixelCount) {
    unsigned char* block = readPixelBlock(file, pixelCount, 3);
    if (block == nullptr) return nullptr;
    for (std::size_t i = 0; i < pixelCount * 3; i += 3) std::swap(block[i], block[i + 2]);
    tgaPixelFormat = GL_RGB;
    return block;
}

unsigned char* readAlphaPixels(std::FILE* file, std::size_t pixelCount) {
    unsigned char* block = readPixelBlock(file, pixelCount, 1);
    if (block == nullptr) return nullptr;
    tgaPixelFormat = GL_ALPHA;
    return block;
}

unsigned char* readTgaPixels(std::FILE* file, std::size_t pixelCount, int depth) {
    if (depth == 32) return readBgraPixels(file, pixelCount);
    if (depth == 24) return readBgrPixels(file, pixelCount);
    if (depth == 8) return readAlphaPixels(file, pixelCount);
    return nullptr;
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
    // Bytes 3..11 (colour-map specification, origin) are never looked at.
    unsigned char start[3];
    unsigned char geometry[6];
    if (std::fread(start, 1, 3, file) != 3) return BadImageData;
    if (std::fseek(file, 12, SEEK_SET) != 0) return BadImageData;
    if (std::fread(geometry, 1, 6, file) != 6) return BadImageData;

    unsigned idLength = start[0];
    unsigned colourMapType = start[1];
    unsigned imageType = start[2];
    if (colourMapType != 0) return BadImageType;
    if (imageType != 2 && imageType != 3) return BadImageType;

    unsigned width = geometry[0] + 256u * geometry[1];
    unsigned height = geometry[2] + 256u * geometry[3];
    if (!isAllowedTextureSide(width) || !isAllowedTextureSide(height)) return BadDimension;

    int depth = geometry[4];
    if (depth != 32 && depth != 24 && depth != 8) return BadBitDepth;

    // Writers put comments in the ID field; the pixels start behind it.
    if (std::fseek(file, headerSize + long(idLength), SEEK_SET) != 0) return BadImageData;
    unsigned char* pixels = readTgaPixels(file, std::size_t(width) * height, depth);
    if (pixels == nullptr) return BadImageData;

    orientToBottomLeft(pixels, int(width), int(height), depth / 8, geometry[5]);
    image->width = int(width);
    image->height = int(height);
    image->pixels = pixels;
    return Loaded;
}

TgaStatus closeWithStatus(std::FILE* file, TgaStatus status) {
    std::fclose(file);
    return status;
}
