// Every kept regression input, replayed through the reading half of the loader
// (the TGA reading, or the decoder its first bytes name): each gives the
// status its name ends with, and a loaded image lies wholly in its block (the
// sanitizer pass would see a byte outside it).
#include "image_decoding.h"
#include "texture_image.h"
#include "tga_reading.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

const std::map<std::string, TgaStatus> statusNames = {
    {"Loaded", Loaded},           {"FileNotOpened", FileNotOpened}, {"BadImageType", BadImageType},
    {"BadDimension", BadDimension}, {"BadBitDepth", BadBitDepth},   {"BadImageData", BadImageData},
};

TEST(FuzzRegressions, EveryKeptInputGivesTheStatusItsNameSays) {
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PALVANE_REGRESSIONS)) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".md") continue;
        SCOPED_TRACE(name);
        std::string stem = entry.path().stem().string();
        auto named = statusNames.find(stem.substr(stem.rfind('.') + 1));
        ASSERT_NE(named, statusNames.end()) << "the name must end with the expected status";

        std::FILE* file = std::fopen(entry.path().c_str(), "rb");
        ASSERT_NE(file, nullptr);
        unsigned char head[imageSignatureLength];
        ssize_t got = pread(fileno(file), head, sizeof head, 0);
        TextureImage image;
        std::string reason;
        EXPECT_EQ(readTextureImage(file, head, got > 0 ? std::size_t(got) : 0, 4096, &image, &reason), named->second)
            << reason;
        std::fclose(file);
        if (named->second == Loaded) {
            int channels = image.format == GL_RGBA ? 4 : image.format == GL_RGB ? 3 : 1;
            unsigned sum = 0;
            for (std::size_t i = 0; i < std::size_t(image.width) * image.height * channels; ++i) sum += image.pixels[i];
            EXPECT_GT(sum, 0u);
        }
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no regression files found in " << PALVANE_REGRESSIONS;
}
}  // namespace
