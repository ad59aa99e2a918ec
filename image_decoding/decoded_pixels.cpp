#include "decoded_pixels.h"

#include <cstdlib>

#include <sys/stat.h>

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
