// Every file the loader refuses: the code it gives (the first failing check
// decides) and proof that no OpenGL call was made for it.
#include "gl_window.h"
#include "temp_folder.h"
#include "tga_bytes.h"
#include "tga_reading.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One row of the table. make writes the file into the folder it is handed, so nothing touches the
// disk until the test loop reaches the case.
struct BadInput {
    std::string what;
    std::function<std::string(const TempFolder&)> make;  // returns the path to load
    TgaStatus expected;
};

// The lambda keeps its own copy of the bytes, since the argument is gone by the time the case
// runs.
std::function<std::string(const TempFolder&)> fileOf(std::vector<unsigned char> bytes) {
    return [bytes](const TempFolder& folder) { return folder.write("bad.tga", bytes); };
}

// Starts from the default 2 × 2, 24-bit fields and lets the caller change some of them, so a case
// differs from that header only where it says so.
TgaFields with(std::function<void(TgaFields&)> change) {
    TgaFields fields;
    change(fields);
    return fields;
}

// Rows with two faults pin down the order of the loader's checks: image type before size, size
// before depth, depth before missing data.
std::vector<BadInput> badInputs() {
    std::vector<BadInput> cases = {
        {"missing file", [](const TempFolder& f) { return f.file("absent.tga"); }, FileNotOpened},
        {"a directory", [](const TempFolder& f) { return f.path(); }, FileNotOpened},
        {"empty file", fileOf({}), BadImageData},
        {"ID field past the end", fileOf(tgaHeader(with([](TgaFields& f) { f.id = std::string(200, 'x'); }))),
         BadImageData},
        {"ID field eating the pixels", [](const TempFolder& folder) {
             std::vector<unsigned char> file = tgaFile(TgaFields());
             // Five of the 12 pixel bytes now count as the ID, which leaves 7 for an image that
             // needs 12.
             file[0] = 5;  // claims an ID the writer never wrote
             return folder.write("bad.tga", file);
         }, BadImageData},
        {"colour-map type 1", fileOf(tgaFile(with([](TgaFields& f) { f.colourMapType = 1; }))), BadImageType},
        {"one byte short", [](const TempFolder& folder) {
             std::vector<unsigned char> file = tgaFile(TgaFields());
             // 30 bytes become 29: the 18 of the header and 11 of the 12 for pixels.
             file.pop_back();
             return folder.write("bad.tga", file);
         }, BadImageData},
        {"one row short", [](const TempFolder& folder) {
             TgaFields fields;
             fields.width = 16;
             fields.height = 8;
             std::vector<unsigned char> file = tgaFile(fields);
             // A row is 16 pixels of 3 bytes, so 48 of the 384 pixel bytes go.
             file.resize(file.size() - 16 * 3);
             return folder.write("bad.tga", file);
         }, BadImageData},
        {"colour-mapped with a bad size",
         fileOf(tgaFile(with([](TgaFields& f) { f.colourMapType = 1; f.width = 3; }))), BadImageType},
        {"bad size and bad depth", fileOf(tgaHeader(with([](TgaFields& f) { f.height = 640; f.depth = 16; }))),
         BadDimension},
        {"bad depth and too little data", fileOf(tgaHeader(with([](TgaFields& f) { f.depth = 15; }))),
         BadBitDepth},
    };
    // Each length from 1 to 17 cuts a well-formed header short; length 0 is the empty file above.
    std::vector<unsigned char> header = tgaHeader(TgaFields());
    for (std::size_t length = 1; length < 18; ++length)
        cases.push_back({"header of " + std::to_string(length) + " bytes",
                         fileOf(std::vector<unsigned char>(header.begin(), header.begin() + long(length))),
                         BadImageData});
    for (std::uint8_t type : {0, 1, 9, 10, 11})
        cases.push_back({"image type " + std::to_string(type),
                         fileOf(tgaFile(with([type](TgaFields& f) { f.imageType = type; }))), BadImageType});
    // These files are headers without pixels, yet BadDimension is expected, so the size has to be
    // judged before the data. 511 and 513 lie on either side of 512, and 1024 is refused although
    // it is a power of two.
    for (std::uint16_t side : {0, 1, 3, 511, 513, 640, 1024, 65535}) {
        cases.push_back({"width " + std::to_string(side),
                         fileOf(tgaHeader(with([side](TgaFields& f) { f.width = side; }))), BadDimension});
        cases.push_back({"height " + std::to_string(side),
                         fileOf(tgaHeader(with([side](TgaFields& f) { f.height = side; }))), BadDimension});
    }
    // The pixels are passed in because the default pattern takes its size from depth / 8, which
    // gives no bytes at all for depth 0.
    for (std::uint8_t depth : {0, 15, 16, 255})
        cases.push_back({"depth " + std::to_string(depth),
                         fileOf(tgaFile(with([depth](TgaFields& f) { f.depth = depth; }), std::vector<unsigned char>(64, 1))),
                         BadBitDepth});
    return cases;
}

GLint integer(GLenum what) {
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
}

// Sets up OpenGL state that a texture load would be likely to change, then checks after each
// refused file that the binding, the unpack alignment, the environment mode and the bound image
// are as they were.
TEST(TextureFailures, EachBadInputGetsItsCodeAndNoOpenGlCall) {
    openTestWindow();
    GLuint bound = 0;
    glGenTextures(1, &bound);
    glBindTexture(GL_TEXTURE_2D, bound);
    const unsigned char boundTexel[3] = {11, 22, 33};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, boundTexel);
    // 2 is neither OpenGL's default of 4 nor the 1 used for tightly packed rows, so a loader that
    // set either would be noticed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    // GL_DECAL differs from the default GL_MODULATE for the same reason.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);

    for (const BadInput& c : badInputs()) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        std::string path = c.make(folder);
        GLuint fresh = 0;
        // glGenTextures only reserves a name. It becomes a texture object when it is first bound,
        // so glIsTexture can tell below whether the loader bound it.
        glGenTextures(1, &fresh);

        EXPECT_EQ(loadTgaTexture(path.c_str(), fresh), c.expected);

        EXPECT_FALSE(glIsTexture(fresh)) << "the fresh name was bound";
        EXPECT_EQ(GLuint(integer(GL_TEXTURE_BINDING_2D)), bound);
        EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), 2);
        GLint mode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        EXPECT_EQ(mode, GL_DECAL);
        // The texture bound before still holds its own image.
        GLint width = 0, format = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        EXPECT_EQ(width, 1);
        EXPECT_EQ(format, GL_RGB);
        unsigned char texel[4] = {};
        // Pack alignment governs reading back and is separate from the unpack alignment under
        // test, so setting it here does not disturb the next round.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
        EXPECT_EQ(texel[0], 11);
        EXPECT_EQ(texel[2], 33);
        glDeleteTextures(1, &fresh);
    }
    glDeleteTextures(1, &bound);
}

}  // namespace
