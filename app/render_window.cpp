/*
 * Feeds the render window's GLUT callbacks into one ordered stream of events and draws its frames
 * from a priority table of views. A callback packs its event and passes it to take, which
 * dispatches it at once or queues it while a click waits for its frame; renderFrame empties that
 * queue after drawing. Both paths work on the single owner record, so ownRenderWindow has to run
 * before any other function here that reads the context. Pixel reads and sizes come from the
 * current GL context, which must be the render window's.
 */
#include "render_window.h"

#include "clipboard.h"
#include "frame_timer.h"
#include "scene_drawing.h"
#include "scene_rect.h"
#include "scene_view.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace {

const double spinDegreesPerSecond = 100.0;

// A move, an exit, a key or a button, as GLUT gave it.
struct WindowEvent {
    enum Kind { Motion, Exit, Key, Mouse } kind;
    // For a key, state is 1 on press and 0 on release; for a button it is GLUT's own value, where
    // GLUT_DOWN is 0, so the two read the opposite way round.
    int code, state, x, y;
    bool special = false;  // a GLUT_KEY_* code
    int modifiers = 0;     // asked for in the callback: GLUT tells them only there
};

// The context and the table are borrowed pointers, so both must outlive the window's callbacks.
struct Owner {
    ViewContext* context = nullptr;
    const RenderView* views = nullptr;
    int viewCount = 0;
    void (*idleWork)() = nullptr;
    InputOrder order;
    RenderPointer pointer;
    int modifiers = 0;  // of the event being handed out
    std::deque<WindowEvent> held;  // behind a click no frame has seen yet
    std::vector<bool> prepared;    // a view's preparation is done
};

Owner owner;

bool isActive(const RenderView& view) { return view.active != nullptr && view.active(*owner.context); }

// The size is read from the GL viewport, so code that narrows the viewport must restore it before
// anything here asks.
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
    // A view that covers the scene hides it and every view after it.
    int below = owner.viewCount;
    // The search ends at the first shown view that covers the scene. With five views and a
    // covering one at index 3, view 3 is drawn in place of the scene, then 2, 1 and 0 over it, and
    // view 4 not at all.
    for (int v = 0; v < owner.viewCount && below == owner.viewCount; ++v)
        if (owner.views[v].coversScene && shown(owner.views[v])) below = v;
    if (below < owner.viewCount)
        owner.views[below].draw(*owner.context, width, height);
    else
        drawScene(owner.context->scene);
    // The first view on top, and the aids at the pointer over them all.
    for (bool pointerAids : {false, true}) {
        for (int v = below - 1; v >= 0; --v) {
            const RenderView& view = owner.views[v];
            if (!view.coversScene && view.followsPointer == pointerAids && shown(view)) view.draw(*owner.context, width, height);
        }
        // The frameDrawn calls fall between the two passes, so they find the overlays in the back
        // buffer but no pointer aids; a drawing without aids skips them.
        if (pointerAids || !withPointerAids) continue;
        for (int v = 0; v < owner.viewCount; ++v)
            if (owner.views[v].frameDrawn != nullptr && isActive(owner.views[v]))
                owner.views[v].frameDrawn(*owner.context, width, height);
    }
}

void tellPointerMoved() {
    for (int v = 0; v < owner.viewCount; ++v)
        if (owner.views[v].pointerMoved != nullptr) owner.views[v].pointerMoved(*owner.context);
}

void movePointer(int x, int y) {
    // Compared before the new position is stored. A pointer that left and came back to the same
    // pixel still counts as moved, because inWindow was false.
    bool moved = !owner.pointer.inWindow || owner.pointer.x != x || owner.pointer.y != y;
    owner.pointer.inWindow = true;
    owner.pointer.x = x;
    owner.pointer.y = y;
    if (moved) tellPointerMoved();
}

void dispatch(const WindowEvent& event) {
    switch (event.kind) {
    case WindowEvent::Motion: movePointer(event.x, event.y); break;
    case WindowEvent::Exit:
        // A second exit with no event at the pointer in between is dropped, so the views hear of
        // one departure once.
        if (!owner.pointer.inWindow) break;
        owner.pointer.inWindow = false;
        tellPointerMoved();
        break;
    case WindowEvent::Key: {
        // The key brings its own pointer position, so views hear of the move before they judge the
        // key.
        movePointer(event.x, event.y);
        WindowKey key{event.code, event.special, event.state != 0, event.modifiers};
        int typing = -1;
        for (int v = 0; v < owner.viewCount && typing < 0; ++v)
            if (owner.views[v].takesText != nullptr && owner.views[v].takesText()) typing = v;
        if (typing >= 0 && owner.views[typing].key != nullptr && owner.views[typing].key(*owner.context, key)) break;
        // If the typing view declines the key, the rest are asked in table order; skipping it here
        // keeps it from hearing the same key twice.
        for (int v = 0; v < owner.viewCount; ++v)
            if (v != typing && owner.views[v].key != nullptr && owner.views[v].key(*owner.context, key)) break;
        break;
    }
    case WindowEvent::Mouse:
        movePointer(event.x, event.y);
        // The value stays until the next button event, so it is meaningful only inside a click
        // handler.
        owner.modifiers = event.modifiers;
        for (int v = 0; v < owner.viewCount; ++v)
            if (owner.views[v].click != nullptr && owner.views[v].click(*owner.context, event.code, event.state))
                break;
        break;
    }
}

bool clickWaits() { return owner.order.hold != nullptr && owner.order.hold(); }

// A non-empty queue also counts as holding. Otherwise, once the click stopped waiting, a new event
// could overtake older ones still queued for the end of the frame.
bool holding() { return !owner.held.empty() || clickWaits(); }

void take(const WindowEvent& event) {
    if (holding())
        owner.held.push_back(event);
    else
        dispatch(event);
}

// After a frame: what waited goes to the views, until a click waits again.
void releaseHeld() {
    // The wait is asked about again before each event, since a click just dispatched may itself
    // need a frame; the events behind it then stay queued.
    while (!owner.held.empty() && !clickWaits()) {
        WindowEvent event = owner.held.front();
        owner.held.pop_front();
        dispatch(event);
    }
}

}  // namespace

void ownRenderWindow(ViewContext& context, const RenderView* views, int viewCount, void (*idleWork)(),
                     InputOrder order) {
    owner.context = &context;
    owner.views = views;
    owner.viewCount = viewCount;
    // Without this, a new table would inherit the finished marks of the old one, as the resize in
    // prepareViews keeps existing entries.
    owner.prepared.clear();
    owner.idleWork = idleWork;
    owner.order = order;
    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    glutIdleFunc(onIdle);
    glutPassiveMotionFunc(onPointerMotion);
    glutMotionFunc(onPointerMotion);
    glutEntryFunc(onPointerEntry);
    glutKeyboardFunc([](unsigned char key, int x, int y) { onKey(key, x, y, glutGetModifiers()); });
    glutKeyboardUpFunc([](unsigned char key, int x, int y) { onKeyUp(key, x, y, glutGetModifiers()); });
    glutSpecialFunc([](int key, int x, int y) { onSpecialKey(key, x, y, glutGetModifiers()); });
    glutSpecialUpFunc([](int key, int x, int y) { onSpecialKeyUp(key, x, y, glutGetModifiers()); });
    glutMouseFunc([](int button, int state, int x, int y) { onMouse(button, state, x, y, glutGetModifiers()); });
}

const RenderPointer& renderPointer() { return owner.pointer; }

int eventModifiers() { return owner.modifiers; }

bool pointerOverScene(int width, int height) {
    return owner.pointer.inWindow && overScene(sceneRect(width, height), height, owner.pointer.x, owner.pointer.y);
}

bool pointerOverScene() {
    int width, height;
    windowSize(&width, &height);
    return pointerOverScene(width, height);
}

bool pointerOnScenePixels(int width, int height) {
    if (!pointerOverScene(width, height)) return false;
    for (int v = 0; v < owner.viewCount; ++v) {
        const RenderView& view = owner.views[v];
        if (isActive(view) && view.underPointer != nullptr && view.underPointer()) return false;
    }
    return true;
}

std::vector<WindowArea> viewControlAreas() {
    std::vector<WindowArea> areas;
    for (int v = 0; v < owner.viewCount; ++v) {
        const RenderView& view = owner.views[v];
        if (isActive(view) && view.controlAreas != nullptr) view.controlAreas(&areas);
    }
    return areas;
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
    // GL pads rows to 4 bytes by default: a row 5 pixels wide takes 15 bytes but would be written
    // as 16, running past a buffer sized without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!bottomFirst.empty())
        glReadPixels(area.x, area.y, area.width, area.height, GL_RGB, GL_UNSIGNED_BYTE, bottomFirst.data());
    image.rgb.resize(bottomFirst.size());
    // GL returns the bottom row first. With a height of 3, output row 0 copies row 2 of the read,
    // and row 2 copies row 0.
    for (int y = 0; y < area.height; ++y)
        std::copy_n(bottomFirst.data() + rowBytes * (area.height - 1 - y), rowBytes, image.rgb.data() + rowBytes * y);
    // The back buffer now holds a picture without the pointer aids, so a full frame is requested.
    glutPostRedisplay();
    return image;
}

// Each view's preparation, until it says it is done.
void prepareViews() {
    owner.prepared.resize(std::size_t(owner.viewCount), false);
    for (int v = 0; v < owner.viewCount; ++v)
        if (!owner.prepared[std::size_t(v)] && owner.views[v].prepare != nullptr)
            owner.prepared[std::size_t(v)] = !owner.views[v].prepare(*owner.context);
}

void renderFrame(double elapsedSeconds) {
    if (owner.order.frameStarts != nullptr) owner.order.frameStarts();
    prepareViews();
    SceneState& scene = owner.context->scene;
    for (int layer = 0; layer < scene.layerCount; ++layer) settleLayerRows(sceneLayer(scene, layer));
    advanceSpins(scene, elapsedSeconds);
    drawViews();
    if (owner.order.frameEnds != nullptr) owner.order.frameEnds();
    // Released after the drawing, so what these events change shows in the next frame, not this
    // one.
    releaseHeld();
}

void onDisplay() {
    renderFrame(frameTimer.lap());
    glutSwapBuffers();
    serveClipboard();
}

void onReshape(int width, int height) {
    setSceneProjection(width, height);
    glutPostRedisplay();
}

void onIdle() {
    if (owner.idleWork != nullptr) owner.idleWork();
    int window = owner.context->scene.renderWindow;
    // The idle work may leave another window current, and glutPostRedisplay marks the current one.
    if (glutGetWindow() != window) glutSetWindow(window);
    glutPostRedisplay();
}

void onPointerMotion(int x, int y) { take({WindowEvent::Motion, 0, 0, x, y}); }

void onPointerEntry(int state) {
    // Entry needs no event of its own: the next motion, key or click sets inWindow through
    // movePointer.
    if (state == GLUT_LEFT) take({WindowEvent::Exit, 0, 0, 0, 0});
}

void onKey(unsigned char key, int x, int y, int modifiers) {
    take({WindowEvent::Key, key, 1, x, y, false, modifiers});
}

void onKeyUp(unsigned char key, int x, int y, int modifiers) {
    take({WindowEvent::Key, key, 0, x, y, false, modifiers});
}

void onSpecialKey(int key, int x, int y, int modifiers) { take({WindowEvent::Key, key, 1, x, y, true, modifiers}); }

void onSpecialKeyUp(int key, int x, int y, int modifiers) {
    take({WindowEvent::Key, key, 0, x, y, true, modifiers});
}

void onMouse(int button, int state, int x, int y, int modifiers) {
    take({WindowEvent::Mouse, button, state, x, y, false, modifiers});
}

void advanceSpins(SceneState& scene, double elapsedSeconds) {
    for (int layer = 0; layer < scene.layerCount; ++layer) advanceSpin(sceneLayer(scene, layer), elapsedSeconds);
}

void advanceSpin(TextureLayer& layer, double elapsedSeconds) {
    if (!layer.spinning) return;
    // Wrapped, or the float angle grows until the per-frame step rounds to zero.
    double angle = std::fmod(double(layer.spinAngle) + spinDegreesPerSecond * elapsedSeconds, 360.0);
    // fmod keeps the sign of its first operand, so a negative elapsed time can give a negative
    // angle: 5 degrees and -0.1 s make -5, stored as 355.
    if (angle < 0.0) angle += 360.0;
    float stored = float(angle);
    // A double just under 360 can round up to 360.0f when narrowed; storing 0 instead keeps the
    // angle below 360. An ordinary step from 350 over 0.2 s reaches 370 and wraps to 10.
    layer.spinAngle = stored < 360.0f ? stored : 0.0f;
}
