/*
 * Calls the owner's handlers directly, where GLUT would call them from its main loop, and reads
 * the results from the back buffer. openHarness() has to come first, since the rest needs its GL
 * context and the composed views. A frame's size is taken from the GL viewport as drawing left it,
 * not from the size a test asked for.
 */
#include "render_harness.h"

#include "program_composition.h"
#include "render_window.h"
#include "scene_drawing.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

int windowWidth() {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    return viewport[2];
}

int windowHeight() {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    return viewport[3];
}

}  // namespace

void openHarness() {
    static bool opened = false;
    if (opened) return;
    opened = true;
    openSceneWindow();
    composeRenderWindow(nullptr);  // as the program's, without the panel
}

void resizeHarness(int width, int height) {
    glutReshapeWindow(width, height);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A reshape takes effect only as window events are handled, so they are pumped here until the
    // size is reached or ten seconds pass.
    while ((glutGet(GLUT_WINDOW_WIDTH) != width || glutGet(GLUT_WINDOW_HEIGHT) != height) &&
           std::chrono::steady_clock::now() < deadline)
        glutMainLoopEvent();
    // ASSERT_EQ leaves this function on a mismatch, so the owner is told only of a size the window
    // really has.
    ASSERT_EQ(glutGet(GLUT_WINDOW_WIDTH), width);
    ASSERT_EQ(glutGet(GLUT_WINDOW_HEIGHT), height);
    onReshape(width, height);
}

Frame drawFrame() {
    renderFrame(0.0);
    Frame frame;
    frame.width = windowWidth();
    frame.height = windowHeight();
    frame.rgba.resize(std::size_t(frame.width) * frame.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    return frame;
}

void pointerTo(int x, int y) { onPointerMotion(x, y); }
void pointerOut() { onPointerEntry(GLUT_LEFT); }

void pressKey(unsigned char key, int modifiers) {
    // GLUT hands a key callback the pointer's place too; the one the owner holds is used.
    const RenderPointer& at = renderPointer();
    onKey(key, at.x, at.y, modifiers);
}

void clickAt(int x, int y) {
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
}

void pairCentre(int width, int height, int* x, int* y) {
    float m[16], p[16];
    layerModelView(scene, 0, m);
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    // The translation column of layer 0's model-view matrix is that layer's origin in eye space.
    // The projection is whatever GL holds now, so the normal view's must be loaded. After the
    // divide by w, -1 to 1 spans the window: at width 700, 0 gives x 350 and 0.5 gives 525.
    float eye[4] = {m[12], m[13], m[14], m[15]};
    float clip[4];
    for (int r = 0; r < 4; ++r) clip[r] = p[r] * eye[0] + p[4 + r] * eye[1] + p[8 + r] * eye[2] + p[12 + r] * eye[3];
    *x = int(std::floor((clip[0] / clip[3] + 1.0f) * 0.5f * width));
    *y = int(std::floor((clip[1] / clip[3] + 1.0f) * 0.5f * height));
}

Bytes normalViewAt(TextureLayer& layer, int sourceRow, int destinationRow, int x, int y) {
    // The layer must belong to `scene`, since that is what gets drawn; its own rows are put back
    // below.
    int ownSource = layer.sourceFactor, ownDestination = layer.destinationFactor;
    layer.sourceFactor = sourceRow;
    layer.destinationFactor = destinationRow;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, 1, 1);
    drawScene(scene);
    glDisable(GL_SCISSOR_TEST);
    layer.sourceFactor = ownSource;
    layer.destinationFactor = ownDestination;
    return framePixel(x, y);
}
