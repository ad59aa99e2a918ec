/*
 * Scales colour bytes in place in integer arithmetic; alpha itself stays unchanged.
 */
#include "premultiply.h"

void premultiplyAlpha(unsigned char* pixels, std::size_t pixelCount, GLenum format) {
    if (format != GL_RGBA) return;
    for (std::size_t i = 0; i < pixelCount; ++i) {
        unsigned char* p = pixels + 4 * i;
        unsigned alpha = p[3];
        // 201 at alpha 128 gives (25728 + 127) / 255 = 101, where plain division gives 100.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>((p[c] * alpha + 127) / 255);  // rounded
    }
}
