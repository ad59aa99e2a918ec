// Paths typed or pasted into a path field, around the 299 bytes that a field
// can commit: what the field stores, what the next reload loads, what it shows.
#include "control_panel.h"
#include "headless_panel.h"
#include "scene_state.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"
#include "tga_bytes.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// A real path of exactly `length` bytes inside the folder, its parents made.
std::string pathOfLength(const TempFolder& folder, std::size_t length) {
    std::string parent = folder.path() + "/" + std::string(120, 'd');
    std::filesystem::create_directories(parent);
    return parent + "/" + std::string(length - parent.size() - 1, 'f');
}

std::string writeTexture(const std::string& path, int side) {
    TgaFields f;
    f.width = f.height = std::uint16_t(side);
    std::vector<unsigned char> bytes = tgaFile(f);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

int loadedWidth(GLuint name) {
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
}

TEST(PathLengths, APathThatDoesNotFitIsNeverCommittedCut) {
    const struct {
        std::size_t length;
        bool pasted;
        bool fits;
    } cases[] = {{298, false, true}, {299, false, true}, {300, false, false}, {400, false, false},
                 {400, true, false}, {299, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + (c.pasted ? " pasted" : " typed"));
        TempFolder folder;
        std::string original = writeTexture(folder.file("front.tga"), 4);
        std::string typed = pathOfLength(folder, c.length);
        if (c.fits) writeTexture(typed, 2);
        // The first 299 bytes of a path that does not fit name a texture too:
        // loading it would be loading some other file.
        if (!c.fits) writeTexture(typed.substr(0, 299), 8);

        scriptedDialogs = ScriptedDialogs();
        std::strcpy(scene.textureFolder, folder.path().c_str());
        std::strcpy(scene.back.texturePath, original.c_str());
        std::strcpy(scene.front.texturePath, original.c_str());
        HeadlessPanel panel;
        panel.click("Front Texture:");
        panel.key(ImGuiKey_A, true);
        if (c.pasted)
            panel.paste(typed);
        else
            panel.type(typed);
        panel.key(ImGuiKey_Enter);

        EXPECT_EQ(std::string(scene.front.texturePath), c.fits ? typed : original);
        ControlRect field = panel.control("Front Texture:");
        ControlRect below = field;
        below.y1 += 20.0f;
        below.x1 += 150.0f;
        std::string said = panel.shownTextIn(below);
        EXPECT_EQ(said.find("at most 299") != std::string::npos, !c.fits) << said;
        EXPECT_EQ(panel.drawnInColour("Front Texture:", IM_COL32(217, 26, 26, 255)), !c.fits) << "a red frame";

        panel.click("Reload Textures");
        EXPECT_EQ(loadedWidth(scene.front.textureName), c.fits ? 2 : 4);
        EXPECT_TRUE(scriptedDialogs.boxes.empty());

        if (!c.fits) {  // shortened until it fits, it commits at once
            panel.click("Front Texture:");
            panel.key(ImGuiKey_End);
            for (std::size_t i = 299; i < c.length; ++i) panel.key(ImGuiKey_Backspace);
            panel.key(ImGuiKey_Enter);
            EXPECT_EQ(std::string(scene.front.texturePath), typed.substr(0, 299));
            EXPECT_FALSE(panel.drawnInColour("Front Texture:", IM_COL32(217, 26, 26, 255)));
        }
    }
}

}  // namespace
