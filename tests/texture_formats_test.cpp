// Textures from the decoded formats: real files made here with GdkPixbuf and
// ImageMagick, loaded through the layer's loader into a real texture and read
// back with glGetTexImage against GdkPixbuf's pixels of the same file (a
// second decoder, on files where it is exact: 8 bits, no straight alpha in a
// TIFF), the top-left corner where the file has it. Bad files each get their code
// and leave the texture as it was.
#include "gl_window.h"
#include "temp_folder.h"
#include "tga_bytes.h"
#include "texture_image.h"
#include "tool_run.h"

#include <GL/gl.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A row of 5 RGB pixels is 15 bytes, so a loader that kept OpenGL's default alignment of 4 would
// take 16 for each row and shear the picture.
const int sourceWidth = 5, sourceHeight = 4;  // odd, so that RGB rows are not word-aligned

// Every pixel its own; the top left opaque red, one pixel a known half alpha.
std::vector<unsigned char> sourcePixels() {
    // Four bytes a pixel, rows from the top without padding. Red grows with x (at most 160) and
    // green with y (at most 180), so a flipped or shifted picture shows; alpha falls from 255 to
    // 135 and is never 0.
    std::vector<unsigned char> p;
    for (int y = 0; y < sourceHeight; ++y)
        for (int x = 0; x < sourceWidth; ++x) {
            bool corner = x == 0 && y == 0;
            p.insert(p.end(),
                     {static_cast<unsigned char>(corner ? 255 : 40 * x),
                      static_cast<unsigned char>(corner ? 0 : 60 * y), static_cast<unsigned char>(corner ? 0 : 200),
                      static_cast<unsigned char>(corner ? 255 : 255 - 30 * x)});
        }
    const unsigned char half[4] = {200, 100, 50, 128};
    // The byte offset is 4 * (5 * 1 + 1) = 24. PremultiplyingAppliesToADecodedImage looks for this
    // pixel again in the uploaded texture.
    std::copy(half, half + 4, p.begin() + 4 * (sourceWidth * 1 + 1));  // x 1, y 1
    return p;
}

// Returns an empty string on success, so that the caller can assert on it and print the command
// with its output when it failed.
std::string shell(const std::string& command) {
    ToolRun run = runTool(command);
    return run.status == 0 ? "" : "failed: " + command + "\n" + run.output;
}

class TextureFormats : public ::testing::Test {
protected:
    // The files are made once for all tests of the suite. The window has to be open first, because
    // the size of huge.png comes from the OpenGL context, and rgba.png has to exist before the
    // commands that convert or copy it.
    static void SetUpTestSuite() {
        openTestWindow();
        folder = new TempFolder;
        std::vector<unsigned char> pixels = sourcePixels();
        // The pixbuf only borrows the bytes, with no function to free them, so the vector has to
        // outlive it.
        GdkPixbuf* source = gdk_pixbuf_new_from_data(pixels.data(), GDK_COLORSPACE_RGB, TRUE, 8, sourceWidth,
                                                     sourceHeight, sourceWidth * 4, nullptr, nullptr);
        ASSERT_TRUE(gdk_pixbuf_save(source, folder->file("rgba.png").c_str(), "png", nullptr, nullptr));
        g_object_unref(source);
        GLint largest = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        ASSERT_GT(largest, 0);
        // One pixel wider than the largest texture (too wide for ImageMagick's limits).
        GdkPixbuf* huge = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, largest + 1, 1);
        ASSERT_NE(huge, nullptr);
        // gdk_pixbuf_new leaves the pixels uninitialised; the value is read as RGBA, an opaque
        // red.
        gdk_pixbuf_fill(huge, 0xff0000ff);
        ASSERT_TRUE(gdk_pixbuf_save(huge, folder->file("huge.png").c_str(), "png", nullptr, nullptr));
        g_object_unref(huge);
        std::string in = folder->file("rgba.png");
        // Puts the separating space before the path. A format prefix such as PNG24: must touch the
        // path, so those commands join it by hand.
        auto to = [](const std::string& name) { return " " + folder->file(name); };
        // ImageMagick for what GdkPixbuf does not write.
        for (const std::string& command : {
                 "convert " + in + " -alpha off PNG24:" + folder->file("rgb.png"),
                 "convert " + in + " -alpha off -colorspace Gray -define png:color-type=0" + to("grey.png"),
                 "convert " + in + " -colorspace Gray -define png:color-type=4" + to("grey_alpha.png"),
                 "convert " + in + " PNG8:" + folder->file("palette.png"),
                 "convert " + in + " -depth 16 PNG64:" + folder->file("deep.png"),
                 "convert " + in + " -alpha off -quality 95" + to("photo.jpg"),
                 "convert " + in + to("anim.gif"),
                 "convert " + in + " -alpha off BMP3:" + folder->file("bitmap.bmp"),
                 "convert " + in + " -alpha off" + to("scan.tiff"),
                 "convert -size 300x200 gradient:red-blue -alpha off -depth 8" + to("wide.png"),
                 "cp " + in + to("photo.tga"),
             }) {
            // Stops at the first command that fails, before a test can run into a missing file.
            // The last command copies a PNG to a .tga name, so that loading photo.tga needs the
            // content to decide.
            std::string failed = shell(command);
            ASSERT_TRUE(failed.empty()) << failed << "(ImageMagick is Debian's imagemagick)";
        }
    }
    static void TearDownTestSuite() { delete folder; }

    // A 1 x 1 texture that a refused load must leave alone.
    GLuint sentinelTexture() {
        GLuint name = 0;
        glGenTextures(1, &name);
        const unsigned char white[4] = {255, 255, 255, 255};
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        return name;
    }

    static TempFolder* folder;
};

TempFolder* TextureFormats::folder = nullptr;

// Asks about the texture bound at the moment, not about one passed in; the value stays 0 if OpenGL
// refuses the query.
GLint level0(GLenum parameter) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, parameter, &value);
    return value;
}

struct GoodFile {
    const char* name;
    GLenum format;  // the upload's; 0: not checked (GdkPixbuf gives every TIFF an alpha)
    bool grey;      // every texel has red = green = blue
};

// Each file is decoded twice, by GdkPixbuf here and by the loader into a texture, and the two
// results are compared byte by byte. GdkPixbuf's answer on alpha chooses the format for reading
// back.
TEST_F(TextureFormats, EachFormatUploadsTheDecodersPixelsWithTheFirstRowOnTop) {
    const GoodFile files[] = {
        {"rgba.png", GL_RGBA, false},      {"rgb.png", GL_RGB, false},  {"grey.png", GL_RGB, true},
        {"grey_alpha.png", GL_RGBA, true}, {"palette.png", 0, false},   {"deep.png", GL_RGBA, false},
        {"photo.jpg", GL_RGB, false},      {"anim.gif", 0, false},      {"bitmap.bmp", GL_RGB, false},
        {"scan.tiff", 0, false},     {"wide.png", GL_RGB, false}, {"photo.tga", GL_RGBA, false},
    };
    for (const GoodFile& file : files) {
        SCOPED_TRACE(file.name);
        std::string path = folder->file(file.name);
        GError* error = nullptr;
        GdkPixbuf* decoded = gdk_pixbuf_new_from_file(path.c_str(), &error);
        ASSERT_NE(decoded, nullptr) << (error != nullptr ? error->message : "");
        int width = gdk_pixbuf_get_width(decoded), height = gdk_pixbuf_get_height(decoded);
        int channels = gdk_pixbuf_get_has_alpha(decoded) ? 4 : 3;
        GLenum format = channels == 4 ? GL_RGBA : GL_RGB;
        if (file.format != 0) {
            EXPECT_EQ(format, file.format) << "the file made is not of the kind meant";
        }

        // Starts as 1 × 1, so the size checks below pass only if the load really replaced the
        // image.
        GLuint texture = sentinelTexture();
        std::string reason;
        ASSERT_EQ(loadTexture(path.c_str(), texture, &reason), Loaded) << reason;
        EXPECT_EQ(level0(GL_TEXTURE_WIDTH), width);
        EXPECT_EQ(level0(GL_TEXTURE_HEIGHT), height);
        // Where the format is not checked the texture may hold RGB while RGBA is read back; OpenGL
        // then fills in an alpha of 255, which is also what an opaque pixel has in GdkPixbuf.
        if (file.format != 0) {
            EXPECT_EQ(level0(GL_TEXTURE_INTERNAL_FORMAT), GLint(format));
        }
        std::vector<unsigned char> texels(std::size_t(width) * height * channels);
        // Without this OpenGL would pad each 15-byte row to 16 and write past the end of the
        // vector, which is sized for packed rows.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, texels.data());

        const guchar* rows = gdk_pixbuf_read_pixels(decoded);
        // GdkPixbuf may pad its rows, so they are stepped by the stride, while the texels read
        // back lie packed at width * channels.
        int stride = gdk_pixbuf_get_rowstride(decoded);
        // Counted, not expected one by one: a wrong picture gives one failure instead of up to
        // 180000 for wide.png.
        int mismatches = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width * channels; ++x) {
                // OpenGL's row 0 is the bottom one. In a 5 × 4 RGBA image the file's top row, y =
                // 0, is compared with the texels from byte 3 * 5 * 4 = 60.
                unsigned char texel = texels[std::size_t(height - 1 - y) * width * channels + x];
                mismatches += texel != rows[std::size_t(y) * stride + x];
            }
        EXPECT_EQ(mismatches, 0);
        const unsigned char* topLeft = &texels[std::size_t(height - 1) * width * channels];
        if (file.grey) {
            // Steps by whole texels and compares the colour bytes alone, so the alpha of
            // grey_alpha.png may differ from them.
            for (std::size_t t = 0; t < texels.size(); t += channels) {
                ASSERT_TRUE(texels[t] == texels[t + 1] && texels[t] == texels[t + 2]) << "texel " << t / channels;
            }
        } else if (std::string(file.name) == "wide.png") {
            EXPECT_GT(topLeft[0], 200);  // the gradient's red end is at the top
        } else {
            // The corner was made 255, 0, 0; the margins leave room for JPEG's losses. A flipped
            // image would show the bottom left here, 0, 180, 200, and exchanged red and blue would
            // fail too.
            EXPECT_GT(topLeft[0], 215);
            EXPECT_LT(topLeft[1], 40);
            EXPECT_LT(topLeft[2], 40);
        }
        g_object_unref(decoded);
        glDeleteTextures(1, &texture);
    }
}

TEST_F(TextureFormats, PremultiplyingAppliesToADecodedImage) {
    GLuint texture = sentinelTexture();
    std::string reason;
    // The braces set the first field of the treatment, premultiplying; the other fields keep their
    // defaults.
    ASSERT_EQ(loadTexture(folder->file("rgba.png").c_str(), texture, &reason, {true}), Loaded) << reason;
    std::vector<unsigned char> texels(std::size_t(sourceWidth) * sourceHeight * 4);
    // Needs no pack alignment of its own: a row is 5 * 4 = 20 bytes, a multiple of 4.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Row 1 from the top is row 4 - 2 = 2 from the bottom, so the offset is 4 * (5 * 2 + 1) = 44.
    const unsigned char* half = &texels[4 * (sourceWidth * (sourceHeight - 2) + 1)];  // x 1, y 1 from the top
    // Colour times alpha over 255: 200 * 128 / 255 = 100.4, 100 gives 50.2 and 50 gives 25.1. The
    // alpha itself has to stay 128.
    EXPECT_EQ(half[0], 100);
    EXPECT_EQ(half[1], 50);
    EXPECT_EQ(half[2], 25);
    EXPECT_EQ(half[3], 128);
    glDeleteTextures(1, &texture);
}

struct BadFile {
    const char* what;
    std::string name;
    std::vector<unsigned char> bytes;  // empty: the file made in set-up
    TgaStatus expected;
};

std::vector<unsigned char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(TextureFormats, BadFilesGetTheirCodeAndLeaveTheTextureAlone) {
    std::vector<unsigned char> png = bytesOf(folder->file("wide.png"));
    std::vector<unsigned char> garbage = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The cast keeps the value modulo 256: i = 7 gives 259, stored as 3.
    for (int i = 0; i < 200; ++i) garbage.push_back(static_cast<unsigned char>(i * 37));
    std::vector<unsigned char> jpegGarbage = {0xff, 0xd8, 0xff, 0xe0, 1, 2, 3, 4, 5};
    const BadFile files[] = {
        {"a PNG cut in the middle of its pixels", "cut.png",
         std::vector<unsigned char>(png.begin(), png.begin() + png.size() / 2), BadImageData},
        {"a PNG signature, then garbage", "garbage.png", garbage, BadImageData},
        {"a JPEG signature, then garbage", "garbage.jpg", jpegGarbage, BadImageData},
        {"a PNG wider than the largest texture", "huge.png", {}, BadDimension},
        {"a GIF signature alone", "short.gif", {'G', 'I', 'F', '8', '9', 'a'}, BadImageData},
    };
    for (const BadFile& file : files) {
        SCOPED_TRACE(file.what);
        // An empty list of bytes means that the name is a file from SetUpTestSuite, so an empty
        // file cannot be described as a case here.
        std::string path = file.bytes.empty() ? folder->file(file.name) : folder->write(file.name, file.bytes);
        GLuint texture = sentinelTexture();
        std::string reason;
        EXPECT_EQ(loadTexture(path.c_str(), texture, &reason), file.expected);
        EXPECT_NE(reason, "");
        // Bound again before the query, so that the check does not depend on what the refused load
        // left bound.
        glBindTexture(GL_TEXTURE_2D, texture);
        EXPECT_EQ(level0(GL_TEXTURE_WIDTH), 1) << "uploaded all the same";
        glDeleteTextures(1, &texture);
    }
}

// The content decides, not the name: a TGA named .png loads as the TGA it is,
// with the TGA's rules (here its 8-bit alpha-only kind).
TEST_F(TextureFormats, ATgaNamedPngLoadsAsATga) {
    TgaFields alphaOnly;
    alphaOnly.imageType = 3;
    alphaOnly.depth = 8;
    alphaOnly.width = alphaOnly.height = 4;
    std::string path = folder->write("wrong.png", tgaFile(alphaOnly));
    GLuint texture = sentinelTexture();
    std::string reason;
    ASSERT_EQ(loadTexture(path.c_str(), texture, &reason), Loaded) << reason;
    // Both the format and the width differ from the sentinel's GL_RGBA and 1, so neither check can
    // pass on the old image.
    EXPECT_EQ(level0(GL_TEXTURE_INTERNAL_FORMAT), GLint(GL_ALPHA));
    EXPECT_EQ(level0(GL_TEXTURE_WIDTH), 4);
    glDeleteTextures(1, &texture);
}

}  // namespace
