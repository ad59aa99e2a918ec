// Images made by PIL and ImageMagick (tests/images/make_images.py), each
// loaded through the layer's loader into a real texture and read back with
// glGetTexImage: against the pixels the file holds, as the script worked them
// out from how it made the file, or refused with the reason it must give.
#include "gl_window.h"
#include "temp_folder.h"
#include "texture_image.h"
#include "tool_run.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Asks about whatever is bound to GL_TEXTURE_2D. Nothing in this test binds a texture, so it
// counts on loadTexture leaving its own bound.
GLint level0(GLenum parameter) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, parameter, &value);
    return value;
}

// The script runs once for the whole suite; its folder and parsed manifest are static so that they
// outlast a single test's fixture object.
class ImageDecoding : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        openTestWindow();
        folder = new TempFolder;
        // Debian's own Python, with python3-pil.
        ToolRun made = runTool("/usr/bin/python3 " PALVANE_IMAGES_SCRIPT " " + folder->path());
        // A failed script returns from here with cases still null. Its size is then 0, so the
        // count check at the start of the test fails too, rather than a loop over nothing passing.
        ASSERT_EQ(made.status, 0) << made.output;
        std::ifstream manifest(folder->file("cases.json"));
        cases = nlohmann::json::parse(manifest);
    }
    static void TearDownTestSuite() { delete folder; }

    static TempFolder* folder;
    static nlohmann::json cases;
};

TempFolder* ImageDecoding::folder = nullptr;
nlohmann::json ImageDecoding::cases;

TEST_F(ImageDecoding, EachFileGivesThePixelsItHoldsOrItsRefusal) {
    ASSERT_GT(cases.size(), 30u);
    for (const nlohmann::json& row : cases) {
        std::string path = folder->file(row["file"].get<std::string>());
        SCOPED_TRACE(row["name"].get<std::string>() + ": " + path);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        std::string reason;
        ImageRefusal refusal = ImageRefusal::None;
        TgaStatus status = loadTexture(path.c_str(), texture, &reason, {}, &refusal);
        // Checked for loaded and refused files alike: a reason must not show a /proc/ path.
        EXPECT_EQ(std::string(reason).find("/proc/"), std::string::npos) << reason;
        if (row.contains("refusal")) {
            EXPECT_NE(status, Loaded);
            // A list, since a row may accept several refusal names; one match is enough.
            std::vector<std::string> allowed = row["refusal"];
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), imageRefusalName(refusal)), allowed.end())
                << imageRefusalName(refusal) << ": " << reason;
            glDeleteTextures(1, &texture);
            continue;
        }
        ASSERT_EQ(status, Loaded) << reason;
        int width = row["width"], height = row["height"], channels = row["channels"];
        GLenum format = channels == 4 ? GL_RGBA : GL_RGB;
        EXPECT_EQ(level0(GL_TEXTURE_WIDTH), width);
        EXPECT_EQ(level0(GL_TEXTURE_HEIGHT), height);
        EXPECT_EQ(level0(GL_TEXTURE_INTERNAL_FORMAT), GLint(format));
        // Four bytes a texel even for a GL_RGB texture, because the read-back asks for GL_RGBA; GL
        // then gives alpha as 255.
        std::vector<unsigned char> texels(std::size_t(width) * height * 4);
        // Rows come back without padding, as the index arithmetic below assumes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glDeleteTextures(1, &texture);
        int tolerance = row["tolerance"];
        int wrong = 0;
        std::string first;
        for (const nlohmann::json& probe : row["probes"]) {
            // A probe is [x, y, [four channel values]], with y counted from the picture's top. In
            // a 3 x 4 image, probe (1, 0) is texture row 3, so its texel starts at byte (3 * 3 +
            // 1) * 4 = 40.
            int x = probe[0], y = probe[1];
            // The texture's first row is the picture's bottom one.
            const unsigned char* texel = &texels[(std::size_t(height - 1 - y) * width + x) * 4];
            for (int c = 0; c < 4; ++c)
                if (std::abs(int(texel[c]) - probe[2][c].get<int>()) > tolerance) {
                    // Counts channels, not probes, and describes just the first mismatch, so a
                    // badly decoded file gives one short failure.
                    if (wrong++ == 0)
                        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") channel " + std::to_string(c) +
                                ": " + std::to_string(texel[c]) + ", the file holds " + probe[2][c].dump();
                }
        }
        EXPECT_EQ(wrong, 0) << "first: " << first;
    }
}

}  // namespace
