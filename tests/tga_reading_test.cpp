// The depth readers on their own, fed from memory: every pixel count around the
// 4- and 16-pixel steps of the fast exchange gives the same bytes as exchanging
// each pixel by hand, and a short read hands back nothing.
#include "tga_reading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<unsigned char> distinctBytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(i * 13 + 7);
    return bytes;
}

struct Reader {
    unsigned char* (*read)(std::FILE*, std::size_t);
    std::size_t bytesPerPixel;
    GLenum format;
};

TEST(TgaReading, ReadersExchangeBlueAndRedInEveryPixelWhateverTheCount) {
    const Reader readers[] = {{readBgraPixels, 4, GL_RGBA}, {readBgrPixels, 3, GL_RGB}, {readAlphaPixels, 1, GL_ALPHA}};
    for (const Reader& reader : readers) {
        for (std::size_t count : {1u, 3u, 4u, 5u, 15u, 16u, 17u, 31u, 32u, 33u, 47u, 48u, 100u}) {
            SCOPED_TRACE(std::to_string(reader.bytesPerPixel) + " bytes, " + std::to_string(count) + " pixels");
            std::vector<unsigned char> stored = distinctBytes(count * reader.bytesPerPixel + 8);  // and a tail
            std::vector<unsigned char> expected(stored.begin(), stored.begin() + long(count * reader.bytesPerPixel));
            if (reader.bytesPerPixel > 1)
                for (std::size_t p = 0; p < count; ++p)
                    std::swap(expected[p * reader.bytesPerPixel], expected[p * reader.bytesPerPixel + 2]);

            std::FILE* file = fmemopen(stored.data(), stored.size(), "rb");
            ASSERT_NE(file, nullptr);
            tgaPixelFormat = 0;
            unsigned char* pixels = reader.read(file, count);
            std::fclose(file);
            ASSERT_NE(pixels, nullptr);
            EXPECT_EQ(std::vector<unsigned char>(pixels, pixels + expected.size()), expected);
            EXPECT_EQ(tgaPixelFormat, reader.format);
            std::free(pixels);
        }
    }
}

TEST(TgaReading, AShortReadReturnsNothingAndLeavesTheFormat) {
    for (int depth : {8, 24, 32}) {
        SCOPED_TRACE(depth);
        std::vector<unsigned char> stored = distinctBytes(std::size_t(16 * depth / 8 - 1));
        std::FILE* file = fmemopen(stored.data(), stored.size(), "rb");
        tgaPixelFormat = 0x4321;
        EXPECT_EQ(readTgaPixels(file, 16, depth), nullptr);
        EXPECT_EQ(tgaPixelFormat, 0x4321u);
        std::fclose(file);
    }
    EXPECT_EQ(readTgaPixels(nullptr, 16, 16), nullptr) << "no reader for 16 bits";
}

}  // namespace
