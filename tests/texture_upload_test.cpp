// What a successful load leaves in a real OpenGL context: the bytes, their format
// and orientation, and the texture and context state that rendering relies on.
#include "gl_window.h"
#include "temp_folder.h"
#include "tga_bytes.h"
#include "tga_reading.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The suite shares one context, and each test gets its own texture name. level0 and readBack ask
// about whatever GL_TEXTURE_2D has bound, so they describe the loaded image only after load has
// left name bound.
class TextureUpload : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openTestWindow(); }
    void SetUp() override { glGenTextures(1, &name); }
    void TearDown() override { glDeleteTextures(1, &name); }

    TgaStatus load(const std::vector<unsigned char>& bytes) {
        return loadTgaTexture(folder.write("image.tga", bytes).c_str(), name);
    }

    GLint level0(GLenum parameter) {
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, parameter, &value);
        return value;
    }

    std::vector<unsigned char> readBack(GLenum format, int width, int height, int bytesPerPixel) {
        std::vector<unsigned char> bytes(std::size_t(width) * height * bytesPerPixel);
        // Rows must lie without padding to fit the buffer: at the default alignment of 4, a 6-byte
        // row of two RGB pixels would be padded to 8, and the second row would run past the 12
        // bytes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, bytes.data());
        return bytes;
    }

    TempFolder folder;
    GLuint name = 0;
};

struct ByteExchangeCase {
    std::uint8_t imageType;
    std::uint8_t depth;
    std::vector<unsigned char> stored;    // one pixel as the file holds it
    std::vector<unsigned char> uploaded;  // the same pixel as OpenGL holds it
    // Serves both as the internal format level 0 must report and as the format for reading back,
    // so that no conversion adds or drops a component.
    GLenum format;
};

TEST_F(TextureUpload, ExchangesBlueAndRedAndPicksTheFormatByDepth) {
    // The bytes within a colour pixel differ, so a missed exchange or a shifted alpha shows.
    const ByteExchangeCase cases[] = {
        {2, 24, {0x10, 0x20, 0x30}, {0x30, 0x20, 0x10}, GL_RGB},
        {2, 32, {0x10, 0x20, 0x30, 0x40}, {0x30, 0x20, 0x10, 0x40}, GL_RGBA},
        {2, 8, {0x10}, {0x10}, GL_ALPHA},
        {3, 8, {0x9A}, {0x9A}, GL_ALPHA},
        {3, 24, {0x01, 0x02, 0x03}, {0x03, 0x02, 0x01}, GL_RGB},  // depth decides, not type
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.imageType) + ", depth " + std::to_string(c.depth));
        TgaFields fields;
        fields.imageType = c.imageType;
        fields.depth = c.depth;
        std::vector<unsigned char> pixels;
        // Four equal pixels fill the 2 x 2 image, which keeps row order out of this test.
        for (int i = 0; i < 4; ++i) pixels.insert(pixels.end(), c.stored.begin(), c.stored.end());
        ASSERT_EQ(load(tgaFile(fields, pixels)), Loaded);
        EXPECT_EQ(GLenum(level0(GL_TEXTURE_INTERNAL_FORMAT)), c.format);
        std::vector<unsigned char> expected;
        for (int i = 0; i < 4; ++i) expected.insert(expected.end(), c.uploaded.begin(), c.uploaded.end());
        EXPECT_EQ(readBack(c.format, 2, 2, int(c.stored.size())), expected);
    }
}

TEST_F(TextureUpload, LeavesTheTextureAndContextStateRenderingReliesOn) {
    // Binding, alignment and environment mode start at values other than the expected ones, so the
    // checks pass only if load sets them itself.
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);

    TgaFields fields;
    // Unequal sides, so that a swapped width and height would fail.
    fields.width = 8;
    fields.height = 4;
    ASSERT_EQ(load(tgaFile(fields)), Loaded);

    GLint value = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(GLuint(value), name);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
    EXPECT_EQ(value, 1);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, GL_MODULATE);
    // The minifying filter has to be set: OpenGL's default uses mipmaps, and a texture with level
    // 0 alone would then be incomplete.
    const std::pair<GLenum, GLint> parameters[] = {
        {GL_TEXTURE_WRAP_S, GL_REPEAT},
        {GL_TEXTURE_WRAP_T, GL_REPEAT},
        {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
        {GL_TEXTURE_MIN_FILTER, GL_LINEAR},
    };
    for (const auto& [parameter, expected] : parameters) {
        glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
        EXPECT_EQ(value, expected) << "parameter 0x" << std::hex << parameter;
    }
    EXPECT_EQ(level0(GL_TEXTURE_WIDTH), 8);
    EXPECT_EQ(level0(GL_TEXTURE_HEIGHT), 4);
    // A level that was never specified reports width 0.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &value);
    EXPECT_EQ(value, 0) << "no mipmap levels";
    // OpenGL keeps an error until it is asked for, so this also covers errors raised inside load.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glDeleteTextures(1, &other);
}

TEST_F(TextureUpload, AcceptsEverySideFromTwoTo512InAnyPairing) {
    const std::pair<int, int> sizes[] = {{2, 2}, {512, 512}, {512, 2}, {4, 256}, {32, 64}};
    for (auto [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        TgaFields fields;
        fields.width = std::uint16_t(width);
        fields.height = std::uint16_t(height);
        fields.depth = 32;
        std::vector<unsigned char> file = tgaFile(fields);
        ASSERT_EQ(load(file), Loaded);
        EXPECT_EQ(level0(GL_TEXTURE_WIDTH), width);
        EXPECT_EQ(level0(GL_TEXTURE_HEIGHT), height);
        std::vector<unsigned char> pixels = readBack(GL_RGBA, width, height, 4);
        std::size_t last = pixels.size() - 4;  // the last pixel proves the whole read
        // The pixels start at 18, behind the header, and are stored blue first. For 2 x 2, last is
        // 12, so the red read back at 12 is compared with file byte 18 + 12 + 2 = 32.
        EXPECT_EQ(pixels[last + 0], file[18 + last + 2]);
        EXPECT_EQ(pixels[last + 2], file[18 + last + 0]);
        EXPECT_EQ(pixels[last + 3], file[18 + last + 3]);
    }
}

struct OrientationCase {
    // Bit 0x10 means that columns run right to left, 0x20 that rows run top to bottom. With 0x20
    // the first stored row 1, 2 is the top one and lands in the upper texel row, giving 3, 4, 1,
    // 2.
    std::uint8_t descriptor;
    std::vector<unsigned char> uploadedRed;  // red of texels (0,0) (1,0) (0,1) (1,1)
};

// The stored pixels' red values are 1, 2 (first stored row), 3, 4.
TEST_F(TextureUpload, PutsTheImagesBottomLeftPixelAtTheOriginWhateverTheOriginBits) {
    const OrientationCase cases[] = {
        {0x00, {1, 2, 3, 4}},  // bottom-left: first stored row at t = 0
        {0x20, {3, 4, 1, 2}},  // top-left
        {0x10, {2, 1, 4, 3}},  // bottom-right
        {0x30, {4, 3, 2, 1}},  // top-right
        {0x08, {1, 2, 3, 4}},  // alpha bits alone change nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("descriptor " + std::to_string(c.descriptor));
        TgaFields fields;
        fields.descriptor = c.descriptor;
        // Red is the third byte of each stored pixel; the 9s fill blue and green, so a 9 among the
        // results means the wrong byte was taken.
        ASSERT_EQ(load(tgaFile(fields, {9, 9, 1, 9, 9, 2, 9, 9, 3, 9, 9, 4})), Loaded);
        std::vector<unsigned char> texels = readBack(GL_RGB, 2, 2, 3);
        EXPECT_EQ((std::vector<unsigned char>{texels[0], texels[3], texels[6], texels[9]}), c.uploadedRed);
    }
}

TEST_F(TextureUpload, SkipsTheIdFieldAndIgnoresBytesBehindThePixels) {
    TgaFields fields;
    // These five bytes sit between header and pixels; a loader that did not skip them would take
    // its first pixel from the text.
    fields.id = "hello";
    std::vector<unsigned char> file = tgaFile(fields, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    file.insert(file.end(), {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});  // a footer
    ASSERT_EQ(load(file), Loaded);
    EXPECT_EQ(readBack(GL_RGB, 2, 2, 3), (std::vector<unsigned char>{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));
}

}  // namespace
