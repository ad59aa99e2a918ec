// Builds TGA files in memory, field by field, for tests and the fuzz corpus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TgaFields {
    std::uint8_t colourMapType = 0;
    std::uint8_t imageType = 2;
    std::uint16_t width = 2;
    std::uint16_t height = 2;
    std::uint8_t depth = 24;
    std::uint8_t descriptor = 0;
    std::string id;  // its length is the ID length byte
};

inline std::vector<unsigned char> tgaHeader(const TgaFields& f) {
    std::vector<unsigned char> bytes(18, 0);
    bytes[0] = std::uint8_t(f.id.size());
    bytes[1] = f.colourMapType;
    bytes[2] = f.imageType;
    bytes[12] = std::uint8_t(f.width & 0xFF);
    bytes[13] = std::uint8_t(f.width >> 8);
    bytes[14] = std::uint8_t(f.height & 0xFF);
    bytes[15] = std::uint8_t(f.height >> 8);
    bytes[16] = f.depth;
    bytes[17] = f.descriptor;
    for (char c : f.id) bytes.push_back(static_cast<unsigned char>(c));
    return bytes;
}

// Header, ID field and pixels; pixels default to a counting pattern of the
// announced size.
inline std::vector<unsigned char> tgaFile(const TgaFields& f, std::vector<unsigned char> pixels = {}) {
    std::vector<unsigned char> bytes = tgaHeader(f);
    if (pixels.empty()) {
        pixels.resize(std::size_t(f.width) * f.height * (f.depth / 8));
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(i * 7 + 1);
    }
    bytes.reserve(bytes.size() + pixels.size());
    for (unsigned char p : pixels) bytes.push_back(p);
    return bytes;
}

// A 2 × 2 file of one colour: 24 bits when alpha is negative, else 32.
inline std::vector<unsigned char> solidTga(unsigned char r, unsigned char g, unsigned char b, int alpha) {
    TgaFields f;
    f.depth = alpha < 0 ? 24 : 32;
    std::vector<unsigned char> pixels;
    for (int i = 0; i < 4; ++i) {
        pixels.insert(pixels.end(), {b, g, r});
        if (alpha >= 0) pixels.push_back(static_cast<unsigned char>(alpha));
    }
    return tgaFile(f, pixels);
}

struct TgaTexel {
    int r, g, b, a;
};

// A 32-bit file of width × height texels, each given by the function from
// its column and row (row 0 the top, as it is stored).
template <typename TexelAt>
std::vector<unsigned char> tgaOfTexels(int width, int height, TexelAt texel) {
    TgaFields f;
    f.width = std::uint16_t(width);
    f.height = std::uint16_t(height);
    f.depth = 32;
    f.descriptor = 0x28;  // top row first, 8 bits of alpha
    std::vector<unsigned char> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            TgaTexel t = texel(x, y);
            pixels.insert(pixels.end(), {(unsigned char)t.b, (unsigned char)t.g, (unsigned char)t.r, (unsigned char)t.a});
        }
    return tgaFile(f, pixels);
}
