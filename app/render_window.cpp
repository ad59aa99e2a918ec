#include "render_window.h"

#include "clipboard.h"
#include "frame_timer.h"
#include "scene_drawing.h"
#include "scene_rect.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

const double spinDegreesPerSecond = 100.0;

struct Owner {
    const RenderView* views = nullptr;
    int viewCount = 0;
    void (*idleWork)() = nullptr;
    RenderPointer pointer;
};

Owner owner;

bool isActive(const RenderView& view) { return view.active != nullptr && view.active(); }

void windowSize(int* width, int* height) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    *width = viewport[2];
    *height = viewport[3];
}

void drawViews(bool withPointerAids = true) {
    int width, height;
    windowSize(&width, &height);
    auto shown = [&](const RenderView& view) {
        return isActive(view) && view.draw != nullptr && (withPointerAids || !view.followsPointer);
    };
    for (int v = 0; v < owner.viewCount; ++v) {
        const RenderView& view = owner.views[v];
        if (view.coversScene && shown(view)) {
            view.draw(width, height);
            return;
        }
    }
    drawScene();
    for (int v = owner.viewCount - 1; v >= 0; --v) {
        const RenderView& view = owner.views[v];
        if (!view.coversScene && shown(view)) view.draw(width, height);
    }
}

void tellPointerMoved() {
    for (int v = 0; v < owner.viewCount; ++v)
        if (owner.views[v].pointerMoved != nullptr) owner.views[v].pointerMoved();
}

void movePointer(int x, int y) {
    bool moved = !owner.pointer.inWindow || owner.pointer.x != x || owner.pointer.y != y;
    owner.pointer.inWindow = true;
    owner.pointer.x = x;
    owner.pointer.y = y;
    if (moved) tellPointerMoved();
}

}  // namespace

void ownRenderWindow(const RenderView* views, int viewCount, void (*idleWork)()) {
    owner.views = views;
    owner.viewCount = viewCount;
    owner.idleWork = idleWork;
    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    glutIdleFunc(onIdle);
    glutPassiveMotionFunc(onPointerMotion);
    glutMotionFunc(onPointerMotion);
    glutEntryFunc(onPointerEntry);
    glutKeyboardFunc(onKey);
    glutMouseFunc(onMouse);
}

const RenderPointer& renderPointer() { return owner.pointer; }

bool pointerOverScene(int width, int height) {
    return owner.pointer.inWindow && overScene(sceneRect(width, height), height, owner.pointer.x, owner.pointer.y);
}

bool pointerOverScene() {
    int width, height;
    windowSize(&width, &height);
    return pointerOverScene(width, height);
}

SceneImage sceneAsShown() {
    drawViews(false);
    int width, height;
    windowSize(&width, &height);
    SceneRect area = sceneRect(width, height);
    SceneImage image;
    image.width = area.width;
    image.height = area.height;
    std::size_t rowBytes = std::size_t(area.width) * 3;
    std::vector<unsigned char> bottomFirst(rowBytes * area.height);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!bottomFirst.empty())
        glReadPixels(area.x, area.y, area.width, area.height, GL_RGB, GL_UNSIGNED_BYTE, bottomFirst.data());
    image.rgb.resize(bottomFirst.size());
    for (int y = 0; y < area.height; ++y)
        std::copy_n(bottomFirst.data() + rowBytes * (area.height - 1 - y), rowBytes, image.rgb.data() + rowBytes * y);
    glutPostRedisplay();
    return image;
}

void renderFrame(double elapsedSeconds) {
    advanceSpins(elapsedSeconds);
    drawViews();
}

void onDisplay() {
    renderFrame(frameTimer.lap());
    glutSwapBuffers();
    serveClipboard();
}

void onReshape(int width, int height) {
    if (height <= 0) height = 1;  // nothing shows at that size; avoid the zero aspect
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(50.0, double(width) / double(height), double(0.1f), 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glutPostRedisplay();
}

void onIdle() {
    if (owner.idleWork != nullptr) owner.idleWork();
    if (glutGetWindow() != scene.renderWindow) glutSetWindow(scene.renderWindow);
    glutPostRedisplay();
}

void onPointerMotion(int x, int y) { movePointer(x, y); }

void onPointerEntry(int state) {
    if (state != GLUT_LEFT || !owner.pointer.inWindow) return;
    owner.pointer.inWindow = false;
    tellPointerMoved();
}

void onKey(unsigned char key, int x, int y) {
    movePointer(x, y);
    for (int v = 0; v < owner.viewCount; ++v)
        if (owner.views[v].key != nullptr && owner.views[v].key(key)) return;
}

void onMouse(int button, int state, int x, int y) {
    movePointer(x, y);
    for (int v = 0; v < owner.viewCount; ++v)
        if (owner.views[v].click != nullptr && owner.views[v].click(button, state)) return;
}

void advanceSpins(double elapsedSeconds) {
    advanceSpin(scene.front, elapsedSeconds);
    advanceSpin(scene.back, elapsedSeconds);
}

void advanceSpin(TextureLayer& layer, double elapsedSeconds) {
    if (!layer.spinning) return;
    // Wrapped, or the float angle grows until the per-frame step rounds to zero.
    double angle = std::fmod(double(layer.spinAngle) + spinDegreesPerSecond * elapsedSeconds, 360.0);
    if (angle < 0.0) angle += 360.0;
    float stored = float(angle);
    layer.spinAngle = stored < 360.0f ? stored : 0.0f;
}
