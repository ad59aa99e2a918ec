/*
 * Decodes PNG files to three bytes a pixel and measures how two such byte arrays differ.
 */
#include "png_picture.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>

Picture readPng(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    // An unreadable file gives an empty picture, not a failure.
    if (pixels == nullptr) return {};
    p.rgb.assign(pixels, pixels + std::size_t(p.width) * std::size_t(p.height) * 3);
    stbi_image_free(pixels);
    return p;
}

PictureDistance distanceBetween(const Picture& a, const Picture& b) {
    PictureDistance d;
    // Compares just the bytes both pictures have, so an empty picture lies at distance 0 from any
    // other.
    for (std::size_t i = 0; i < std::min(a.rgb.size(), b.rgb.size()); ++i) {
        int apart = std::abs(int(a.rgb[i]) - int(b.rgb[i]));
        d.differing += apart != 0;
        d.furthest = std::max(d.furthest, apart);
    }
    return d;
}
