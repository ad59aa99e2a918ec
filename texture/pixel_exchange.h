// The blue/red exchange that turns a TGA file's BGR(A) pixels into the RGB(A)
// that OpenGL takes: the widest byte shuffles the processor has, plain loops
// where it has none. Internal to texture/ (and its tests).
#pragma once

#include <cstddef>

using PixelExchange = void (*)(unsigned char* pixels, std::size_t count);

PixelExchange bgraExchange();  // exchanges bytes 0 and 2 of each 4-byte pixel
PixelExchange bgrExchange();   // the same for 3-byte pixels

// Every implementation this processor can run, so that tests cover them all.
struct PixelExchangeVariant {
    const char* name;
    int bytesPerPixel;
    PixelExchange exchange;
};
int pixelExchangeVariants(const PixelExchangeVariant** variants);
