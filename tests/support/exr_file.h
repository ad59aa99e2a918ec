// An OpenEXR file read back by OpenEXR itself, for tests of what was saved:
// its size, whether it has alpha, and its pixels, top row first.
#pragma once

#include <ImfRgba.h>

#include <string>
#include <vector>

struct ExrFile {
    int width = 0, height = 0;
    bool alpha = false;
    std::vector<Imf::Rgba> pixels;
    const Imf::Rgba& at(int x, int yFromTop) const { return pixels[std::size_t(yFromTop) * width + x]; }
};

// Throws what OpenEXR throws for a file it cannot read.
ExrFile readExr(const std::string& path);
