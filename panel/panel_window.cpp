// The panel's GLUT subwindow: its own GL and ImGui contexts, the ImGui GLUT
// callbacks on it alone, and a redraw only when there is something new to show.
#include "control_panel.h"
#include "imgui_context.h"
#include "imgui_input.h"
#include "scene_fields.h"
#include "panel_layout.h"
#include "scene_state.h"
#include "ui_scale.h"
#include "window_keys.h"

#include <GL/freeglut.h>
#include <imgui.h>
#include <imgui_impl_glut.h>
#include <imgui_impl_opengl2.h>

#include <algorithm>
#include <cstddef>
#include <vector>

struct ControlPanel {
    int window = 0;
    ImGuiContext* context = nullptr;
    int framesToDraw = 0;  // a few frames after input let ImGui settle hover and focus
    int renderWidth = 0, renderHeight = 0;  // where the panel was last placed
};

namespace {

ControlPanel thePanel;

const int framesAfterInput = 3;

void wantFrames() {
    thePanel.framesToDraw = std::max(thePanel.framesToDraw, framesAfterInput);
    glutPostWindowRedisplay(thePanel.window);
}

// After the frame, never inside it: actions open modal dialogs and load
// textures, the latter in the render window's GL context.
void runFiredControls(const std::vector<int>& fired) {
    if (fired.empty()) return;
    int panelWindow = glutGetWindow();
    glutSetWindow(scene.renderWindow);
    for (int id : fired) onPanelControl(id);
    glutSetWindow(panelWindow);
}

ImGuiInputQueue input;  // the panel's events, fed as each frame can see them

void drawPanel() {
    ImGui::SetCurrentContext(thePanel.context);
    bool inputWaits = feedFrameInput(input);
    ImGui_ImplOpenGL2_NewFrame();
    ImGui_ImplGLUT_NewFrame();  // starts the ImGui frame too
    keepTabbing();
    PanelFrame frame = layoutControlPanel();
    ImGui::Render();
    noteTyping();
    ImGuiIO& io = ImGui::GetIO();
    glViewport(0, 0, int(io.DisplaySize.x), int(io.DisplaySize.y));
    ImVec4 background = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
    glClearColor(background.x, background.y, background.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    glutSwapBuffers();

    if (inputWaits) wantFrames();
    runFiredControls(frame.fired);
    if (frame.changed) glutPostWindowRedisplay(scene.renderWindow);
    if (thePanel.framesToDraw > 0) --thePanel.framesToDraw;
    // A held drag or a text caret needs frames without new input.
    if (ImGui::IsAnyItemActive()) thePanel.framesToDraw = std::max(thePanel.framesToDraw, 1);
}

void reshapePanel(int width, int height) {
    ImGui_ImplGLUT_ReshapeFunc(width, height);
    wantFrames();
}

void take(InputEvent event) {
    takeInput(input, event);
    wantFrames();
}

void mouse(int button, int state, int x, int y) { take({InputEvent::Button, button, state, x, y, 0}); }
void motion(int x, int y) { take({InputEvent::Motion, 0, 0, x, y, 0}); }
void wheel(int button, int direction, int x, int y) { take({InputEvent::Wheel, button, direction, x, y, 0}); }
// Gone from the panel: nothing under the pointer stays hovered.
void entry(int state) {
    if (state == GLUT_LEFT) take({InputEvent::Motion, 0, 0, pointerOutside, pointerOutside, 0});
}
// Undo and redo of the scene over the panel too, where no text field keeps
// them for ImGui's own text undo: handed to the render window's keys. Decided
// in the key's turn, once the keys before it have had their frames: a Return
// that commits a field comes first.
bool undoOutsideText(const InputEvent& key) {
    if (key.kind != InputEvent::Key || key.state == 0) return false;
    KeyAction action = keyAction({key.code, false, true, key.modifiers});
    return (action == KeyAction::Undo || action == KeyAction::Redo) && !contextTakesText();
}

void (*sceneKeys)(unsigned char key, int modifiers) = nullptr;

void undoScene(const InputEvent& key) {
    if (sceneKeys != nullptr) sceneKeys((unsigned char)key.code, key.modifiers);
}

void keyDown(unsigned char c, int, int) { take({InputEvent::Key, c, 1, 0, 0, 0}); }
void keyUp(unsigned char c, int, int) { take({InputEvent::Key, c, 0, 0, 0, 0}); }
void specialDown(int key, int, int) { take({InputEvent::SpecialKey, key, 1, 0, 0, 0}); }
void specialUp(int key, int, int) { take({InputEvent::SpecialKey, key, 0, 0, 0, 0}); }

// The render window's size is looked up only every few idle passes: a resize is
// rare and the query is a round trip to the X server.
void keepAlongBottomEdge() {
    static int pass = 0;
    if (++pass % 16 != 0) return;
    int current = glutGetWindow();
    glutSetWindow(scene.renderWindow);
    int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    if (width != thePanel.renderWidth || height != thePanel.renderHeight) {
        thePanel.renderWidth = width;
        thePanel.renderHeight = height;
        glutSetWindow(thePanel.window);
        glutPositionWindow(0, std::max(0, height - panelHeight()));
        glutReshapeWindow(std::max(1, width), panelHeight());
        // The panel moved under a pointer that did not: where ImGui last saw
        // it is over some other control now, until the pointer moves.
        take({InputEvent::Motion, 0, 0, pointerOutside, pointerOutside, 0});
    }
    glutSetWindow(current);
}

// What the panel's fields held when it last looked: a change made elsewhere
// (a setup, undo, the drawer, a grid) shows at the next idle pass, with no
// call into the panel.
struct ShownFields {
    SceneSetup scene;
    LayerSetup back, front;
};
ShownFields shown;

bool sameShown(const ShownFields& a, const ShownFields& b) {
    return sameFields(sceneFields, sceneFieldCount, &a.scene, &b.scene, 0, true) &&
           sameFields(layerFields, layerFieldCount, &a.back, &b.back, 0, true) &&
           sameFields(layerFields, layerFieldCount, &a.front, &b.front, 0, true);
}

void showChangesMadeElsewhere() {
    ShownFields now{scene, scene.back, scene.front};
    if (sameShown(now, shown)) return;
    shown = now;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(thePanel.context);
    refreshPathFields();
    ImGui::SetCurrentContext(previous);
    thePanel.framesToDraw = std::max(thePanel.framesToDraw, framesAfterInput);
}

}  // namespace

void handPanelKeysTo(void (*sceneKey)(unsigned char key, int modifiers)) { sceneKeys = sceneKey; }

void panelIdle() {
    if (thePanel.window == 0) return;  // not built yet
    keepAlongBottomEdge();
    showChangesMadeElsewhere();
    if (thePanel.framesToDraw > 0) glutPostWindowRedisplay(thePanel.window);
}

void buildControlPanel() {
    glutSetWindow(scene.renderWindow);
    thePanel.renderWidth = glutGet(GLUT_WINDOW_WIDTH);
    thePanel.renderHeight = glutGet(GLUT_WINDOW_HEIGHT);
    thePanel.window = glutCreateSubWindow(scene.renderWindow, 0, thePanel.renderHeight - panelHeight(),
                                          thePanel.renderWidth, panelHeight());
    scene.panel = &thePanel;

    thePanel.context = ImGui::CreateContext();
    ImGui::SetCurrentContext(thePanel.context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the panel saves nothing
    io.LogFilename = nullptr;
    stylePanel();
    scaleImGuiContext(uiScale());
    ImGui_ImplGLUT_Init();
    mapGlutKeys();  // the keys as the one input path feeds them, and navigation
    ImGui_ImplOpenGL2_Init();
    ImGui_ImplGLUT_ReshapeFunc(thePanel.renderWidth, panelHeight());

    glutDisplayFunc(drawPanel);
    glutReshapeFunc(reshapePanel);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glutPassiveMotionFunc(motion);
    glutEntryFunc(entry);
    glutMouseWheelFunc(wheel);
    glutKeyboardFunc(keyDown);
    glutKeyboardUpFunc(keyUp);
    input.diverts = undoOutsideText;
    input.diverted = undoScene;
    glutSpecialFunc(specialDown);
    glutSpecialUpFunc(specialUp);

    resetControlPanel();
    syncControlPanel();
    glutSetWindow(scene.renderWindow);
}

void syncControlPanel() {
    refreshPathFields();
    if (scene.panel != nullptr) {
        scene.panel->framesToDraw = std::max(scene.panel->framesToDraw, framesAfterInput);
        glutPostWindowRedisplay(scene.panel->window);
    }
}
