#include "decoded_pixels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

// A 4096 x 4096 image is 16,384 first-touch faults of 4 KiB pages otherwise,
// a third of its decode.
void withLargePages(void* block, std::size_t bytes) {
    const std::uintptr_t large = std::uintptr_t(2) << 20;
    if (bytes < 2 * large) return;
    std::uintptr_t from = (std::uintptr_t(block) + large - 1) & ~(large - 1);
    std::uintptr_t to = (std::uintptr_t(block) + bytes) & ~(large - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);  // advice: ignored where not taken
}

bool sizeAllowed(long long width, long long height, int maxSide, DecodedImage* image, Refusal* why) {
    // Kept within int for the message; a side that large is refused anyway.
    image->width = int(std::clamp<long long>(width, 0, INT32_MAX));
    image->height = int(std::clamp<long long>(height, 0, INT32_MAX));
    if (width <= 0 || height <= 0) return refuse(why, ImageRefusal::EmptySize);
    if (width > maxSide || height > maxSide) return refuse(why, ImageRefusal::LargerThanTexture);
    return true;
}

bool startImage(int width, int height, int channels, int maxSide, DecodedImage* image, Refusal* why, bool zeroed) {
    if (!sizeAllowed(width, height, maxSide, image, why)) return false;
    std::size_t bytes = std::size_t(width) * std::size_t(height) * std::size_t(channels);
    image->rows = PixelBlock(static_cast<unsigned char*>(std::malloc(bytes)));
    if (image->rows == nullptr) return refuse(why, ImageRefusal::NoMemory);
    withLargePages(image->rows.get(), bytes);
    // Zeroed here, on large pages, rather than by calloc: pages left to be
    // zeroed on first touch are touched 4 KiB at a time by whoever reads
    // them next (the upload), which costs far more.
    if (zeroed) std::memset(image->rows.get(), 0, bytes);
    image->channels = channels;
    return true;
}

std::size_t rowBytes(const DecodedImage& image) { return std::size_t(image.width) * image.channels; }

unsigned char* rowOf(DecodedImage& image, int y) {
    int stored = image.bottomFirst ? image.height - 1 - y : y;
    return image.rows.get() + rowBytes(image) * std::size_t(stored);
}

void unpremultiply(DecodedImage* image) {
    if (image->channels != 4) return;
    unsigned char* p = image->rows.get();
    for (std::size_t i = 0, n = std::size_t(image->width) * image->height; i < n; ++i, p += 4) {
        unsigned a = p[3];
        for (int c = 0; c < 3; ++c) {
            unsigned v = a == 0 ? 0 : (p[c] * 255u + a / 2) / a;
            p[c] = static_cast<unsigned char>(v > 255 ? 255 : v);
        }
    }
}
