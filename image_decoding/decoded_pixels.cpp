#include "decoded_pixels.h"

#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>
#include <sys/stat.h>

namespace {

// A large block backed by 2 MiB pages where the kernel offers them on
// request: a 4096 x 4096 image is 16,384 first-touch faults of 4 KiB pages
// otherwise, a third of its decode.
void withLargePages(void* block, std::size_t bytes) {
    const std::uintptr_t large = std::uintptr_t(2) << 20;
    if (bytes < 2 * large) return;
    std::uintptr_t from = (std::uintptr_t(block) + large - 1) & ~(large - 1);
    std::uintptr_t to = (std::uintptr_t(block) + bytes) & ~(large - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);  // advice: ignored where not taken
}

}  // namespace

bool startImage(int width, int height, int channels, int maxSide, DecodedImage* image, std::string* reason) {
    if (width <= 0 || height <= 0) {
        *reason = "its header gives a size of " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    if (width > maxSide || height > maxSide) {
        image->width = width;  // says why to the caller
        image->height = height;
        *reason = std::to_string(width) + " x " + std::to_string(height) + ", larger than the largest texture, " +
                  std::to_string(maxSide);
        return false;
    }
    std::size_t bytes = std::size_t(width) * std::size_t(height) * std::size_t(channels);
    image->rows.reset(static_cast<unsigned char*>(std::malloc(bytes)));
    if (image->rows == nullptr) {
        *reason = "no memory for its pixels";
        return false;
    }
    withLargePages(image->rows.get(), bytes);
    image->width = width;
    image->height = height;
    image->channels = channels;
    return true;
}

std::size_t rowBytes(const DecodedImage& image) { return std::size_t(image.width) * image.channels; }

unsigned char* rowOf(DecodedImage& image, int y) { return image.rows.get() + rowBytes(image) * std::size_t(y); }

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

std::string endsEarly(const char* format, bool inHeader, int fd, const std::string& detail) {
    std::string why = std::string("the ") + format + " ends " + (inHeader ? "inside its header" : "before its pixels");
    struct stat info;
    if (fstat(fd, &info) == 0) why += detail + " (the file has " + std::to_string(info.st_size) + " bytes)";
    return why;
}
