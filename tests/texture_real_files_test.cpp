// TGA files written by other programs (ImageMagick, stb_image_write), decoded by
// the loader into a real texture and by stb_image, compared pixel for pixel.
// stb_image hands rows top first; the texture holds the bottom row at t = 0.
#include "gl_window.h"
#include "temp_folder.h"
#include "tga_texture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// topRowFirst stays empty when decoding fails, and the caller takes that as the sign of failure.
struct Decoded {
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> topRowFirst;
};

Decoded decodeWithStb(const std::string& path) {
    Decoded d;
    // The final 0 keeps the file's own channel count instead of converting, so a grey file gives 1
    // channel.
    unsigned char* pixels = stbi_load(path.c_str(), &d.width, &d.height, &d.channels, 0);
    if (pixels != nullptr) d.topRowFirst.assign(pixels, pixels + d.width * d.height * d.channels);
    stbi_image_free(pixels);
    return d;
}

// The window is opened once for the suite, while folder is an ordinary member, so each test writes
// into a fresh one.
class RealFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openTestWindow(); }

    // Loads through the loader, reads the texture back and compares it, row by
    // row flipped, with what stb_image makes of the same file.
    void expectSameAsStb(const std::string& path, GLenum expectedFormat, int expectedChannels) {
        Decoded reference = decodeWithStb(path);
        ASSERT_FALSE(reference.topRowFirst.empty()) << stbi_failure_reason();
        // Makes sure the other program wrote the kind of file the test meant, before the loader is
        // judged by it.
        ASSERT_EQ(reference.channels, expectedChannels);

        GLuint name = 0;
        glGenTextures(1, &name);
        ASSERT_EQ(loadTgaTexture(path.c_str(), name), Loaded);
        GLint format = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        EXPECT_EQ(GLenum(format), expectedFormat);
        std::size_t rowSize = std::size_t(reference.width) * reference.channels;
        std::vector<unsigned char> texels(rowSize * reference.height);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // For a grey file expectedFormat is GL_ALPHA, so one byte a texel comes back and lines up
        // with stb_image's single channel.
        glGetTexImage(GL_TEXTURE_2D, 0, expectedFormat, GL_UNSIGNED_BYTE, texels.data());
        glDeleteTextures(1, &name);

        for (int t = 0; t < reference.height; ++t) {
            const unsigned char* ours = texels.data() + t * rowSize;
            // t counts from the bottom: in an 8-row image, texture row 0 is compared with
            // stb_image's row 7.
            const unsigned char* theirs = reference.topRowFirst.data() + (reference.height - 1 - t) * rowSize;
            ASSERT_EQ(std::vector<unsigned char>(ours, ours + rowSize),
                      std::vector<unsigned char>(theirs, theirs + rowSize))
                << "texture row " << t;
        }
    }

    // The arguments reach the shell as they are, so callers can pass several options and quote
    // text themselves.
    std::string imageMagick(const std::string& arguments, const std::string& name) {
        std::string path = folder.file(name);
        // Without compression the file avoids the run-length image types, 9 to 11, which the
        // loader refuses.
        std::string command = "convert " + arguments + " -compress None '" + path + "'";
        // ASSERT_EQ returns without a value and so cannot be used in a function that returns a
        // string. After a failure the path is still returned, and the comparison reports the
        // missing file.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return path;
    }

    TempFolder folder;
};

// Plasma noise varies along both axes, so a flipped or mirrored image shows.
TEST_F(RealFiles, ImageMagickFilesMatchStbImage) {
    expectSameAsStb(imageMagick("-seed 7 -size 16x8 plasma: -type TrueColor", "rgb.tga"), GL_RGB, 3);
    // The backslashes keep the shell from reading the parentheses as its own. The grey plasma
    // inside them becomes the alpha of the first one, so alpha varies from pixel to pixel too.
    expectSameAsStb(imageMagick("-seed 7 -size 32x16 plasma: \\( -seed 3 -size 32x16 plasma: -colorspace gray \\) "
                                "-alpha off -compose CopyOpacity -composite -type TrueColorAlpha",
                                "rgba.tga"),
                    GL_RGBA, 4);
    expectSameAsStb(imageMagick("-seed 5 -size 8x16 plasma: -colorspace gray -type Grayscale", "grey.tga"),
                    GL_ALPHA, 1);
}

TEST_F(RealFiles, ImageMagickCommentInTheIdFieldIsSkipped) {
    std::string path = imageMagick("-seed 9 -size 16x16 plasma: -type TrueColor -set comment 'made for palvane'",
                                   "comment.tga");
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // The first byte of a TGA file is the length of its ID field. A file without one would pass
    // the comparison and prove nothing about skipping it; a failed read gives a negative value and
    // is stopped as well.
    int idLength = std::fgetc(file);
    std::fclose(file);
    ASSERT_GT(idLength, 0) << "ImageMagick wrote no ID field";
    expectSameAsStb(path, GL_RGB, 3);
}

TEST_F(RealFiles, StbImageWriteFilesWithoutRunLengthMatchStbImage) {
    // A global of stb_image_write that is on by default. It stays off for whatever runs later in
    // the same process.
    stbi_write_tga_with_rle = 0;
    const int width = 16, height = 8;
    for (int channels : {1, 3, 4}) {
        SCOPED_TRACE(std::to_string(channels) + " channels");
        std::vector<unsigned char> pixels(std::size_t(width) * height * channels);
        // i * 37 alone repeats every 256 bytes, which at 4 channels is 4 rows of 64, so rows 0 and
        // 4 would be equal. Adding i / 5 shifts each repeat by about 51, and a misplaced row
        // shows.
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 37 + i / 5);
        std::string path = folder.file("stb" + std::to_string(channels) + ".tga");
        ASSERT_NE(stbi_write_tga(path.c_str(), width, height, channels, pixels.data()), 0);
        GLenum format = channels == 1 ? GL_ALPHA : channels == 3 ? GL_RGB : GL_RGBA;
        expectSameAsStb(path, format, channels);
    }
}

}  // namespace
