// Images in the formats the desktop decodes, through GdkPixbuf: PNG, JPEG,
// GIF, BMP and TIFF read, PNG written. No OpenGL, no display.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

enum class ImageKind { Other, Png, Jpeg, Gif, Bmp, Tiff };

// What a file's first bytes say it is; Other for anything else (a TGA has no
// signature of its own). Eight bytes are enough.
ImageKind imageKindOf(const unsigned char* head, std::size_t length);
const std::size_t imageSignatureLength = 8;

struct DecodedImage {
    int width = 0, height = 0;
    int channels = 0;                 // 3 (RGB) or 4 (RGBA), eight bits each
    std::vector<unsigned char> rows;  // the file's first row first, no padding
};

// Decodes the open file (a regular file, with a descriptor). An image wider or higher than maxSide is
// refused as soon as its size is known, before its pixels are decoded (its
// width and height are then set, and no pixels). False with *reason (valid
// until the next call) when it cannot be decoded.
bool decodeImage(std::FILE* file, int maxSide, DecodedImage* image, const char** reason);

// The same pixels, first row first, as the bytes of a PNG file.
bool encodePng(const DecodedImage& image, std::vector<unsigned char>* bytes, std::string* reason);
