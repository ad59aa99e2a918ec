// The reading half of the TGA loader: header checks, pixel reads, byte order and
// orientation, with no OpenGL call, so that it can be tested and fuzzed without a
// context. Internal to texture/ (and its tests, benchmark and fuzzer).
#pragma once

#include "tga_texture.h"

#include <cstddef>
#include <cstdio>

// The pixel format of the last successful read (GL_RGBA, GL_RGB or GL_ALPHA);
// 0 until then. A failed read leaves it unchanged.
extern GLenum tgaPixelFormat;

struct TgaImage {
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    GLenum format = 0;  // GL_RGBA, GL_RGB or GL_ALPHA
    unsigned char* pixels = nullptr;  // malloc'd; the caller frees it
};

// What a pixel of one depth is: its bytes, its OpenGL format, and the exchange
// that turns the file's BGR order into RGB (none for 8 bits).
struct TgaPixelLayout {
    int depth;
    int bytesPerPixel;
    GLenum format;
    void (*exchange)(unsigned char* pixels, std::size_t count);
};
const TgaPixelLayout* findPixelLayout(int depth);  // null for a depth we do not read

bool isAllowedTextureSide(unsigned side);

// Allocates pixelCount pixels of the depth's layout, reads them from the current
// position with the blue/red exchange riding along, sets tgaPixelFormat and
// returns the block; on a short read it frees the block and returns null.
unsigned char* readTgaPixels(std::FILE* file, std::size_t pixelCount, int depth);

// The descriptor's origin bits: where the first stored pixel lies.
const unsigned topOriginBit = 0x20;
const unsigned rightOriginBit = 0x10;

// Reorders rows and columns so that the image's bottom-left pixel comes first,
// as the descriptor's origin bits (bit 5 top, bit 4 right) say where it is stored.
void orientToBottomLeft(unsigned char* pixels, int width, int height, int bytesPerPixel,
                        unsigned descriptor);

// Header checks in their fixed order, then the pixels behind the ID field.
// Takes a freshly opened file (it turns stdio's buffering off before the first
// read) and reads it only; on Loaded, image->pixels is the caller's to free.
TgaStatus readTgaImage(std::FILE* file, TgaImage* image);

TgaStatus closeWithStatus(std::FILE* file, TgaStatus status);

// Why a read failed, in a few words for the debug line.
const char* tgaStatusReason(TgaStatus status);
