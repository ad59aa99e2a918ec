#include "blend_drawer.h"

#include "blend_drawer_layout.h"
#include "clipboard.h"
#include "code_text.h"
#include "copy_as.h"
#include "scene_code.h"
#include "dialogs.h"
#include "examples.h"
#include "setup_value.h"
#include "layer_textures.h"
#include "imgui_context.h"
#include "imgui_input.h"
#include "layer_list.h"
#include "scene_drawing.h"
#include "scene_rect.h"
#include "target_formats.h"
#include "ui_scale.h"

#include <GL/freeglut.h>
#include <cmath>
#include <cstdio>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_impl_opengl2.h>

#include <algorithm>
#include <vector>

namespace {

struct Drawer {
    bool shown = false;
    ImGuiContext* context = nullptr;
    ImGuiInputQueue input;  // the pointer's moves while shown, the clicks, wheel and keys it takes
    bool wantsMouse = false;  // the last frame had the pointer over it, or a list open
    bool typing = false;      // the last frame had a field of it taking text
    bool listOpen = false;    // the last frame had one of its lists open
    bool pressTaken = false;
    std::vector<WindowKey> keysDown;  // taken while down: their releases are its too
    CodeTarget copyTarget = CodeTarget::OpenGL;  // the one chosen last, which C copies both layers in
};

Drawer drawer;

// The scene as a runnable example, to a file the user names; a failure in a box.
void saveExample(const SceneState& scene, const ExampleTargetEntry& target) {
    std::string path, problem;
    int filter = 0;
    const SaveFilter filters[1] = {{target.label, target.extension + 1}};
    if (!chooseSaveFile("Save Example", (std::string("palvane-example") + target.extension).c_str(), filters, 1, &path,
                        &filter))
        return;
    if (writeExampleFile(target.name, setupOf(scene), path, &problem)) {
        std::printf("debug: example saved: %s\n", path.c_str());
        return;
    }
    std::printf("debug: example not saved: %s\n", problem.c_str());
    showMessageBox(("The example was not saved: " + problem + ".").c_str(), "Example not saved");
}

// What the frame asked of the list, made now: a layer it makes gets its
// texture read, and the selection follows the layer the edit was about.
void editList(SceneState& scene, const DrawerFrame& frame) {
    int made = -1;
    switch (frame.edit) {
    case ListEdit::None: return;
    case ListEdit::Select: scene.selectedLayer = frame.layer; break;
    case ListEdit::Add: made = addLayer(scene, frame.layer); break;
    case ListEdit::Duplicate: made = duplicateLayer(scene, frame.layer); break;
    case ListEdit::Remove:
        if (removeLayer(scene, frame.layer)) scene.selectedLayer = frame.layer - 1;
        break;
    case ListEdit::Move:
        if (moveLayer(scene, frame.layer, frame.to) >= 0) scene.selectedLayer = frame.to;
        break;
    case ListEdit::ChooseTexture: chooseLayerTexture(scene, frame.layer); break;
    case ListEdit::ChooseSecondTexture: chooseLayerSecondTexture(scene, frame.layer); break;
    }
    if (made >= 0) {
        scene.selectedLayer = made;
        reloadLayerTexture(scene, made);
    }
}

void drawDrawer(ViewContext& context, int width, int height) {
    SceneState& scene = context.scene;
    if (drawer.context == nullptr) drawer.context = createImGuiContext(styleBlendDrawer, uiScale());
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(drawer.context);
    feedFrameInput(drawer.input);  // the render window draws frames without pause, so none waits long
    SceneRect area = sceneRect(width, height);
    newSceneOverlayFrame(area.width, area.height);
    DrawerFrame frame = layoutBlendDrawer(scene, context.targets);
    renderSceneOverlayFrame(width, height);
    ImGuiIO& io = ImGui::GetIO();
    drawer.wantsMouse = io.WantCaptureMouse;
    // Whether a field takes text after this frame: io.WantTextInput still
    // holds the frame before's, so that a key typed just after a click away
    // from a field, in the same slow frame, went to the field it had left.
    drawer.typing = contextTakesText();
    drawer.listOpen = ImGui::IsPopupOpen(0u, ImGuiPopupFlags_AnyPopupId);
    ImGui::SetCurrentContext(previous);

    // After the frame: a texture whose upload changed is read again from its
    // file, and the list's edits are made.
    if (frame.reload >= 0) reloadLayerTexture(scene, frame.reload);
    editList(scene, frame);
    if (frame.example >= 0) saveExample(scene, ExampleTargets[frame.example]);
    if (frame.copy >= 0) {
        drawer.copyTarget = frame.copyTarget;
        std::vector<LayerCode> layer = {layerCodeOf(scene, frame.copy)};
        copyTextToClipboard(layersCodeOf(frame.copyTarget, scene, layer, &sceneTargetFormat(scene)).c_str());
    }
}

bool active(const ViewContext&) { return drawer.shown; }

// Where the pointer is now, as an event in line with the clicks.
void queuePointer() {
    const RenderPointer& pointer = renderPointer();
    if (pointer.inWindow)
        queueInput(drawer.input, {InputEvent::Motion, 0, 0, pointer.x, pointer.y, 0});
    else
        queueInput(drawer.input, {InputEvent::Motion, 0, 0, pointerOutside, pointerOutside, 0});
}

// Only while shown: a hidden drawer draws no frames to take them.
void pointerMoved(ViewContext&) {
    if (drawer.shown) queuePointer();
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

// Where the pointer is now, against the windows as the last frame laid them
// out: a key may come before a frame has seen the pointer's last move.
bool underPointer() {
    const RenderPointer& at = renderPointer();
    return drawer.shown && at.inWindow && onDrawer(at.x, at.y);
}

// Its windows, lists among them, as the last frame laid them out.
void controlAreas(std::vector<WindowArea>* areas) {
    if (!drawer.shown || drawer.context == nullptr) return;
    for (ImGuiWindow* window : drawer.context->Windows) {
        if (!window->Active || window->IsFallbackWindow) continue;
        ImRect r = window->Rect();
        areas->push_back({int(std::floor(r.Min.x)), int(std::floor(r.Min.y)), int(std::ceil(r.Max.x)),
                          int(std::ceil(r.Max.y))});
    }
}

bool sameKey(const WindowKey& a, const WindowKey& b) { return a.code == b.code && a.special == b.special; }

// While a field of it takes text, every key is typed there; else it takes the
// keys that move through its controls, and Escape while a list is open.
bool takesKey(KeyAction action) {
    if (!drawer.shown) return false;
    return drawer.typing || action == KeyAction::DrawerControls || (action == KeyAction::Leave && drawer.listOpen);
}

void queueKey(const WindowKey& key) {
    InputEvent event{key.special ? InputEvent::SpecialKey : InputEvent::Key, key.code, key.down ? 1 : 0, 0, 0, 0};
    event.modifiers = key.modifiers;
    queueInput(drawer.input, event);
}

bool pressKey(ViewContext& context, const WindowKey& key) {
    if (!key.down) {
        auto held = std::find_if(drawer.keysDown.begin(), drawer.keysDown.end(),
                                 [&](const WindowKey& down) { return sameKey(down, key); });
        if (held == drawer.keysDown.end()) return false;
        drawer.keysDown.erase(held);
        queueKey(key);
        return true;
    }
    KeyAction action = keyAction(key);
    if (takesKey(action)) {
        if (std::none_of(drawer.keysDown.begin(), drawer.keysDown.end(),
                         [&](const WindowKey& down) { return sameKey(down, key); }))
            drawer.keysDown.push_back(key);
        queueKey(key);
        return true;
    }
    if (action == KeyAction::CopyCode) {
        if (pointerOverScene())
            copyTextToClipboard(layersCodeOf(drawer.copyTarget, context.scene, sceneLayersCode(context.scene),
                                             &sceneTargetFormat(context.scene))
                                    .c_str());
        return true;
    }
    if (action != KeyAction::Drawer) return false;
    showBlendDrawer(!drawer.shown);
    return true;
}

// GLUT gives the wheel as buttons 3 (up) and 4 (down), a press and a release
// a step.
const int wheelUp = 3, wheelDown = 4;

bool click(ViewContext&, int button, int state) {
    if (!drawer.shown) {
        // A press it took before closing still gets its release: the count of
        // held buttons, which the history of changes waits on, ends.
        if (drawer.pressTaken && state == GLUT_UP) {
            drawer.pressTaken = false;
            const RenderPointer& at = renderPointer();
            queueInput(drawer.input, {InputEvent::Button, button, state, at.x, at.y, eventModifiers()});
        }
        return false;
    }
    const RenderPointer& at = renderPointer();
    if (button == wheelUp || button == wheelDown) {
        if (!drawer.wantsMouse && !underPointer()) return false;
        if (state == GLUT_DOWN)
            queueInput(drawer.input, {InputEvent::Wheel, 0, button == wheelUp ? 1 : -1, at.x, at.y, 0});
        return true;
    }
    bool take = state == GLUT_DOWN ? drawer.wantsMouse || onDrawer(at.x, at.y) : drawer.pressTaken;
    if (!take) return false;
    drawer.pressTaken = state == GLUT_DOWN;
    queueInput(drawer.input, {InputEvent::Button, button, state, at.x, at.y, eventModifiers()});
    return true;
}

}  // namespace

namespace {

bool typingInDrawer() { return drawer.shown && drawer.typing; }

}  // namespace

RenderView blendDrawerView() {
    return {false, active, drawDrawer, pressKey, click, false, pointerMoved, underPointer, controlAreas, typingInDrawer};
}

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
