// Images in the formats other than TGA, each read by its own format's library:
// PNG (libpng), JPEG (libjpeg-turbo, EXIF orientation through libexif), GIF
// (giflib), TIFF (libtiff), WebP (libwebp), and BMP (GdkPixbuf). A decoded
// image is what the file holds: straight alpha, eight bits a channel (16-bit
// values rounded), turned as the file says it is to be shown. A file that
// ends early, or is damaged, is refused with a reason that says so.
// No OpenGL, no display.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>

enum class ImageKind { Other, Png, Jpeg, Gif, Bmp, Tiff, Webp };

// What a file's first bytes say it is; Other for anything else (a TGA has no
// signature of its own). imageSignatureLength bytes are enough.
ImageKind imageKindOf(const unsigned char* head, std::size_t length);
const std::size_t imageSignatureLength = 12;

// "PNG", "JPEG", ...; "" for Other.
const char* imageKindName(ImageKind kind);

struct FreeBlock {
    void operator()(unsigned char* block) const { std::free(block); }
};

struct DecodedImage {
    int width = 0, height = 0;
    int channels = 0;                                // 3 (RGB) or 4 (RGBA)
    std::unique_ptr<unsigned char[], FreeBlock> rows;  // malloc'd; the top row first, no padding
};

// Decodes the open file (a regular file, read from its start) of the kind its
// first bytes named. An image wider or higher than maxSide is refused as soon
// as its size is known, before its pixels are decoded (its width and height
// are then set, and no pixels). False with *reason (valid until the next
// call) when it cannot be decoded.
bool decodeImage(std::FILE* file, ImageKind kind, int maxSide, DecodedImage* image, const char** reason);
