// Small image files built in memory, field by field, for tests and benchmarks
// that need a header to say something particular: a PNG of any stated size,
// a GIF's logical screen around a 1 x 1 frame, a BMP's info header.
#pragma once

#include <cstdint>
#include <vector>

using ImageBytes = std::vector<unsigned char>;

inline void put32(ImageBytes& b, std::size_t at, std::uint32_t v, bool bigEndian) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (bigEndian ? 24 - 8 * i : 8 * i));
}
inline void put16(ImageBytes& b, std::size_t at, unsigned v, bool bigEndian) {
    b[at] = std::uint8_t(bigEndian ? v >> 8 : v);
    b[at + 1] = std::uint8_t(bigEndian ? v : v >> 8);
}

inline std::uint32_t crc32(const unsigned char* p, std::size_t n) {
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A PNG whose IHDR says width x height (8-bit RGBA), a few IDAT bytes after it.
inline ImageBytes pngOfSize(std::uint32_t width, std::uint32_t height, bool goodCrc = true) {
    ImageBytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    b.resize(33);
    put32(b, 16, width, true);
    put32(b, 20, height, true);
    b[24] = 8, b[25] = 6;
    put32(b, 29, crc32(b.data() + 12, 17) ^ (goodCrc ? 0u : 1u), true);
    b.insert(b.end(), {0, 0, 0, 2, 'I', 'D', 'A', 'T', 0x78, 0x01, 0, 0, 0, 0});
    return b;
}

// A 1 x 1 GIF frame at (left, 0) on a logical screen of that size (no frame:
// a GIF that holds no image).
inline ImageBytes gifOfScreen(unsigned width, unsigned height, unsigned left = 0, bool withFrame = true) {
    ImageBytes b = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff};
    put16(b, 6, width, false);
    put16(b, 8, height, false);
    if (withFrame) {
        ImageBytes frame = {',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 0x02, 0x02, 0x44, 0x01, 0x00};
        put16(frame, 1, left, false);
        b.insert(b.end(), frame.begin(), frame.end());
    }
    b.push_back(';');
    return b;
}

// A BMP whose info header (40 bytes, or the 12 of the oldest form) gives that
// size at 24 bits a pixel, with 4 bytes of pixels.
inline ImageBytes bmpOfSize(std::int32_t width, std::int32_t height, bool core = false) {
    ImageBytes b(core ? 14 + 12 + 4 : 14 + 40 + 4, 0);
    b[0] = 'B', b[1] = 'M';
    put32(b, 2, std::uint32_t(b.size()), false);
    put32(b, 10, core ? 26 : 54, false);
    put32(b, 14, core ? 12 : 40, false);
    if (core) {
        put16(b, 18, unsigned(width), false);
        put16(b, 20, unsigned(height), false);
        put16(b, 22, 1, false);
        put16(b, 24, 24, false);
    } else {
        put32(b, 18, std::uint32_t(width), false);
        put32(b, 22, std::uint32_t(height), false);
        put16(b, 26, 1, false);
        put16(b, 28, 24, false);
    }
    return b;
}

// An 8-bit RLE BMP of that size whose pixels end at once: tiny, decoding to
// the whole picture.
inline ImageBytes rleBmpOfSize(std::int32_t width, std::int32_t height) {
    ImageBytes b(14 + 40, 0);
    b[0] = 'B', b[1] = 'M';
    put32(b, 10, 14 + 40 + 1024, false);
    put32(b, 14, 40, false);
    put32(b, 18, std::uint32_t(width), false);
    put32(b, 22, std::uint32_t(height), false);
    b[26] = 1, b[28] = 8, b[30] = 1;  // one plane, 8 bits, RLE8
    put32(b, 46, 256, false);
    for (int i = 0; i < 256; ++i) b.insert(b.end(), {0x30, 0x20, 0x10, 0});
    b.insert(b.end(), {0x00, 0x01});  // the end of the picture
    put32(b, 2, std::uint32_t(b.size()), false);
    return b;
}
