// The pixel reader and its exchanges on their own, fed from memory: every pixel count around the
// 4- and 16-pixel steps of the fast exchange and around the read's chunks gives
// the same bytes as exchanging each pixel by hand, and a short read hands back
// nothing.
#include "pixel_exchange.h"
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
    int depth;
    std::size_t bytesPerPixel;
};

TEST(TgaReading, ReadersExchangeBlueAndRedInEveryPixelWhateverTheCount) {
    const Reader readers[] = {{32, 4}, {24, 3}, {8, 1}};
    for (const Reader& reader : readers) {
        // 174763 pixels of 3 bytes cross the first 512 KiB chunk inside a
        // pixel; 131073 of 4 bytes need a second chunk for their last pixel.
        for (std::size_t count : {1u, 3u, 4u, 5u, 15u, 16u, 17u, 31u, 32u, 33u, 47u, 48u, 100u, 131073u,
                                  174763u, 262144u}) {
            SCOPED_TRACE(std::to_string(reader.bytesPerPixel) + " bytes, " + std::to_string(count) + " pixels");
            std::vector<unsigned char> stored = distinctBytes(count * reader.bytesPerPixel + 8);  // and a tail
            std::vector<unsigned char> expected(stored.begin(), stored.begin() + long(count * reader.bytesPerPixel));
            if (reader.bytesPerPixel > 1)
                for (std::size_t p = 0; p < count; ++p)
                    std::swap(expected[p * reader.bytesPerPixel], expected[p * reader.bytesPerPixel + 2]);

            std::FILE* file = fmemopen(stored.data(), stored.size(), "rb");
            ASSERT_NE(file, nullptr);
            unsigned char* pixels = readTgaPixels(file, count, reader.depth);
            std::fclose(file);
            ASSERT_NE(pixels, nullptr);
            EXPECT_EQ(std::vector<unsigned char>(pixels, pixels + expected.size()), expected);
            std::free(pixels);
        }
    }
}

TEST(TgaReading, AShortReadReturnsNothing) {
    for (int depth : {8, 24, 32}) {
        SCOPED_TRACE(depth);
        std::vector<unsigned char> stored = distinctBytes(std::size_t(16 * depth / 8 - 1));
        std::FILE* file = fmemopen(stored.data(), stored.size(), "rb");
        EXPECT_EQ(readTgaPixels(file, 16, depth), nullptr);
        std::fclose(file);
    }
    EXPECT_EQ(readTgaPixels(nullptr, 16, 16), nullptr) << "no reader for 16 bits";
}

// Every exchange this processor can run, not only the one the reader picks.
TEST(TgaReading, EveryExchangeVariantMatchesTheExchangeByHand) {
    const PixelExchangeVariant* variants = nullptr;
    int count = pixelExchangeVariants(&variants);
    for (int v = 0; v < count; ++v) {
        std::size_t bytesPerPixel = std::size_t(variants[v].bytesPerPixel);
        for (std::size_t pixels : {0u, 1u, 7u, 8u, 9u, 16u, 31u, 32u, 33u, 64u, 97u, 1000u}) {
            SCOPED_TRACE(std::string(variants[v].name) + ", " + std::to_string(bytesPerPixel) + " bytes, " +
                         std::to_string(pixels) + " pixels");
            std::vector<unsigned char> bytes = distinctBytes(pixels * bytesPerPixel + 5);
            std::vector<unsigned char> expected = bytes;
            for (std::size_t p = 0; p < pixels; ++p)
                std::swap(expected[p * bytesPerPixel], expected[p * bytesPerPixel + 2]);
            variants[v].exchange(bytes.data(), pixels);
            EXPECT_EQ(bytes, expected) << "the bytes behind the last pixel must stay too";
        }
    }
}

// A file that ends inside a later chunk gives nothing back, however much of it
// was read and exchanged already.
TEST(TgaReading, AFileEndingInsideALaterChunkReturnsNothing) {
    const std::size_t chunk = 512 * 1024;
    for (int depth : {24, 32}) {
        std::size_t bytesPerPixel = std::size_t(depth / 8);
        std::size_t pixels = 512 * 512;
        for (std::size_t stored : {chunk - 1, chunk, chunk + 1, chunk + 3, pixels * bytesPerPixel - 1}) {
            SCOPED_TRACE(std::to_string(depth) + " bits, " + std::to_string(stored) + " bytes");
            std::vector<unsigned char> bytes = distinctBytes(stored);
            std::FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
            EXPECT_EQ(readTgaPixels(file, pixels, depth), nullptr);
            std::fclose(file);
        }
    }
}

}  // namespace
