#include "blend_drawer.h"

#include "blend_drawer_layout.h"
#include "clipboard.h"
#include "code_text.h"
#include "control_panel.h"
#include "imgui_context.h"
#include "imgui_input.h"
#include "scene_rect.h"

#include <GL/freeglut.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_impl_opengl2.h>

namespace {

struct Drawer {
    bool shown = false;
    ImGuiContext* context = nullptr;
    ImGuiInputQueue input;  // the pointer's moves while shown and the clicks it takes
    bool wantsMouse = false;  // the last frame had the pointer over it, or a list open
    bool pressTaken = false;
    CodeTarget copyTarget = CodeTarget::OpenGL;  // the one chosen last, which C copies both layers in
};

Drawer drawer;


void drawDrawer(int width, int height) {
    if (drawer.context == nullptr) drawer.context = createImGuiContext(styleBlendDrawer);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(drawer.context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(width), float(height));
    io.DeltaTime = 1.0f / 60.0f;
    feedFrameInput(drawer.input);  // the render window draws frames without pause, so none waits long
    ImGui_ImplOpenGL2_NewFrame();
    ImGui::NewFrame();
    DrawerFrame frame = layoutBlendDrawer(sceneRect(width, height), height);
    ImGui::Render();
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    drawer.wantsMouse = io.WantCaptureMouse;
    ImGui::SetCurrentContext(previous);

    // After the frame: the panel's lists show a factor chosen here, and a
    // texture whose upload changed is read again from its file.
    if (frame.reload != nullptr) reloadLayerTexture(*frame.reload);
    if (frame.copy != nullptr) {
        drawer.copyTarget = frame.copyTarget;
        const char* name = frame.copy == &scene.front ? "front" : "back";
        copyTextToClipboard(codeText(frame.copyTarget, layerBlend(*frame.copy), name).c_str());
    }
    if (frame.changed) syncControlPanel();
}

bool active() { return drawer.shown; }

// Where the pointer is now, as an event in line with the clicks.
void queuePointer() {
    const RenderPointer& pointer = renderPointer();
    if (pointer.inWindow)
        queueInput(drawer.input, {InputEvent::Motion, 0, 0, pointer.x, pointer.y, 0});
    else
        queueInput(drawer.input, {InputEvent::Motion, 0, 0, pointerOutside, pointerOutside, 0});
}

// Only while shown: a hidden drawer draws no frames to take them.
void pointerMoved() {
    if (drawer.shown) queuePointer();
}

bool pressKey(unsigned char key) {
    if (key == 'C') {
        if (pointerOverScene())
            copyTextToClipboard(
                layersCodeText(drawer.copyTarget, layerBlend(scene.back), layerBlend(scene.front)).c_str());
        return true;
    }
    if (key != 'b') return false;
    showBlendDrawer(!drawer.shown);
    return true;
}

// Whether the point lies on the drawer or a list it has open, as the last
// frame laid them out: a click may come before any frame has seen the pointer
// get there.
bool onDrawer(int x, int y) {
    if (drawer.context == nullptr) return false;
    for (ImGuiWindow* window : drawer.context->Windows)
        if (window->Active && window->Rect().Contains(ImVec2(float(x), float(y)))) return true;
    return false;
}

bool click(int button, int state) {
    if (!drawer.shown) return false;
    const RenderPointer& at = renderPointer();
    bool take = state == GLUT_DOWN ? drawer.wantsMouse || onDrawer(at.x, at.y) : drawer.pressTaken;
    if (!take) return false;
    drawer.pressTaken = state == GLUT_DOWN;
    takeInput(drawer.input, {InputEvent::Button, button, state, at.x, at.y, 0});
    return true;
}

}  // namespace

RenderView blendDrawerView() { return {false, active, drawDrawer, pressKey, click, false, pointerMoved}; }

void showBlendDrawer(bool shown) {
    drawer.shown = shown;
    if (shown) queuePointer();  // it saw none of the moves while hidden
}

bool saturateOnDestination() {
    static int accepted = -1;
    if (accepted < 0) {
        while (glGetError() != GL_NO_ERROR) {
        }
        glBlendFunc(GL_ONE, GL_SRC_ALPHA_SATURATE);
        accepted = glGetError() == GL_NO_ERROR ? 1 : 0;
        glBlendFunc(GL_ONE, GL_ZERO);
    }
    return accepted == 1;
}
