#include "tga_reading.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

GLenum tgaPixelFormat = 0;

namespace {

const long headerSize = 18;
const unsigned topOriginBit = 0x20;
const unsigned rightOriginBit = 0x10;

// The blue/red exchange is most of a load's time after the read. Where the
// processor has SSSE3 (nearly all x86-64 machines in use), byte shuffles do 4 or
// 16 pixels a step; the plain loops do the rest and serve everywhere else.
using Exchange = void (*)(unsigned char* pixels, std::size_t count);

void exchangeBgraPlain(unsigned char* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) std::swap(pixels[4 * i], pixels[4 * i + 2]);
}

void exchangeBgrPlain(unsigned char* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) std::swap(pixels[3 * i], pixels[3 * i + 2]);
}

#if defined(__x86_64__)
__attribute__((target("ssse3"))) void exchangeBgraShuffled(unsigned char* pixels, std::size_t count) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(pixels + 4 * i);
        _mm_storeu_si128(at, _mm_shuffle_epi8(_mm_loadu_si128(at), order));
    }
    exchangeBgraPlain(pixels + 4 * i, count - i);
}

// 16 pixels are 48 bytes, three registers; pixels 5 and 10 straddle two of
// them and are exchanged one byte pair at a time.
__attribute__((target("ssse3"))) void exchangeBgrShuffled(unsigned char* pixels, std::size_t count) {
    const __m128i first = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    const __m128i second = _mm_setr_epi8(0, 1, 4, 3, 2, 7, 6, 5, 10, 9, 8, 13, 12, 11, 14, 15);
    const __m128i third = _mm_setr_epi8(0, 3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13);
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        unsigned char* group = pixels + 3 * i;
        auto* a = reinterpret_cast<__m128i*>(group);
        auto* b = reinterpret_cast<__m128i*>(group + 16);
        auto* c = reinterpret_cast<__m128i*>(group + 32);
        __m128i va = _mm_loadu_si128(a), vb = _mm_loadu_si128(b), vc = _mm_loadu_si128(c);
        _mm_storeu_si128(a, _mm_shuffle_epi8(va, first));
        _mm_storeu_si128(b, _mm_shuffle_epi8(vb, second));
        _mm_storeu_si128(c, _mm_shuffle_epi8(vc, third));
        std::swap(group[15], group[17]);
        std::swap(group[30], group[32]);
    }
    exchangeBgrPlain(pixels + 3 * i, count - i);
}

const bool haveShuffles = __builtin_cpu_supports("ssse3");
const Exchange exchangeBgra = haveShuffles ? exchangeBgraShuffled : exchangeBgraPlain;
const Exchange exchangeBgr = haveShuffles ? exchangeBgrShuffled : exchangeBgrPlain;
#else
const Exchange exchangeBgra = exchangeBgraPlain;
const Exchange exchangeBgr = exchangeBgrPlain;
#endif

// Allocates pixelCount × bytesPerPixel bytes and fills them in one read, or
// returns null when memory or bytes run short.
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
    exchangeBgra(block, pixelCount);
    tgaPixelFormat = GL_RGBA;
    return block;
}

unsigned char* readBgrPixels(std::FILE* file, std::size_t pixelCount) {
    unsigned char* block = readPixelBlock(file, pixelCount, 3);
    if (block == nullptr) return nullptr;
    exchangeBgr(block, pixelCount);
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
    // Bytes 3..11 (colour-map layout, image origin) are never looked at.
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
