// TGA texture loader: turns one uncompressed TGA file (colour-map type 0, image
// type 2 or 3, 8/24/32 bits, power-of-two sides 2..512) into the level-0 image of
// an OpenGL 2D texture. Shows and prints nothing; every outcome is a TgaStatus.
#pragma once

#include <GL/gl.h>

#include <string>

enum TgaStatus {
    Loaded = 1,
    FileNotOpened = 13,  // cannot be opened for reading
    BadImageType = 14,   // colour-mapped, compressed or not an image type we read
    BadDimension = 15,   // a side that is not a power of two from 2 to 512
    BadBitDepth = 16,    // not 8, 24 or 32 bits a pixel
    BadImageData = 17,   // short header, short pixel data, or no memory for it
};

// Needs a current OpenGL context. On success textureName stays bound to
// GL_TEXTURE_2D, the unpack alignment stays 1 and the texture environment stays
// GL_MODULATE. On failure no OpenGL call has been made at all.
// Only a regular file is read: a directory, FIFO, socket or device is refused
// as FileNotOpened without waiting on it, and no more is read than the header
// says the image holds.
TgaStatus loadTgaTexture(const char* path, GLuint textureName);

// The same, with why it failed in a few words for a debug line ("a FIFO",
// "the file ends before its pixels"); "" when it loaded. With premultiply, a
// 32-bit image's colour is multiplied by its alpha (rounded) between reading
// and upload; an image without alpha is uploaded as it is.
TgaStatus loadTgaTexture(const char* path, GLuint textureName, std::string* reason, bool premultiply = false);
