/*
 * Opens the program's window without a panel and rebuilds the global `scene` for each test from a
 * saved copy. openSceneWindow() comes first: it saves that copy and provides the GL context the
 * textures need. Each resetScene() then makes two textures, which freeSceneTextures() deletes.
 */
#include "program_composition.h"
#include "scene_window.h"

#include "gl_window.h"
#include "render_window.h"
#include "startup.h"
#include "tga_bytes.h"
#include "tga_texture.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

namespace {

const SceneState& defaults() {
    // Copied at the first call only; later changes to `scene` do not reach it.
    static const SceneState atStart = scene;
    return atStart;
}

}  // namespace

void openSceneWindow() {
    // Called for its side effect, so that the copy is made before opening the window can change
    // `scene`.
    defaults();
    holdGlDriver();
    openRenderWindow();
    ownRenderWindow(programContext(), nullptr, 0, nullptr);
    setFixedGlState();
    glutMainLoopEvent();
    onReshape(700, 600);
}

GLuint solidTexture(const TempFolder& folder, Bytes c) {
    TgaFields fields;
    fields.depth = 32;
    std::vector<unsigned char> pixels;
    // Four texels fill the default 2 × 2 size, in TGA's order of blue, green, red, alpha.
    for (int i = 0; i < 4; ++i)
        pixels.insert(pixels.end(), {std::uint8_t(c.b), std::uint8_t(c.g), std::uint8_t(c.r), std::uint8_t(c.a)});
    GLuint name = 0;
    glGenTextures(1, &name);
    std::string path = folder.write("solid.tga", tgaFile(fields, pixels));
    EXPECT_EQ(loadTgaTexture(path.c_str(), name), Loaded);
    return name;
}

void resetScene(const TempFolder& folder, Bytes back, Bytes front) {
    // The saved copy predates the window, so the live window's id is carried across.
    int window = scene.renderWindow;
    scene = defaults();
    scene.renderWindow = window;
    scene.back.textureName = solidTexture(folder, back);
    scene.front.textureName = solidTexture(folder, front);
}

// Call it before the next resetScene(), which overwrites these names.
void freeSceneTextures() {
    glDeleteTextures(1, &scene.back.textureName);
    glDeleteTextures(1, &scene.front.textureName);
}

Bytes framePixel(int x, int y) {
    unsigned char p[4];
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

namespace {

int rowOf(const BlendFactorEntry* rows, int count, GLenum factor) {
    for (int row = 0; row < count; ++row)
        if (rows[row].factor == factor) return row;
    // ADD_FAILURE() marks the test failed without leaving the function, so row 0 is still
    // returned.
    ADD_FAILURE() << "no row for " << factor;
    return 0;
}

}  // namespace

int sourceFactorRow(GLenum factor) { return rowOf(SourceBlendFactors, sourceFactorRowCount, factor); }
int destinationFactorRow(GLenum factor) { return rowOf(DestinationBlendFactors, destinationFactorRowCount, factor); }
