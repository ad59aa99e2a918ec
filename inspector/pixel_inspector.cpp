#include "pixel_inspector.h"

#include "clipboard.h"
#include "frame_timer.h"
#include "panel_layout.h"
#include "readout.h"
#include "render_handlers.h"

#include <GL/freeglut.h>
#include <imgui.h>
#include <imgui_impl_opengl2.h>

#include <algorithm>

namespace {

struct Inspector {
    ImGuiContext* context = nullptr;
    bool shown = true;
    bool pointerIn = false;
    int pointerX = 0, pointerY = 0;  // window pixels from the top left, as GLUT gives them
    std::vector<ReadoutRow> rows;    // what the last frame showed
    ImVec2 lastSize{0, 0};
};

Inspector inspector;

const float pointerGap = 18.0f;  // keeps the readout off the pixel it describes

// The scene is the window above the panel; the readout shows only over it.
bool pointerOverScene(int width, int height) {
    return inspector.pointerIn && inspector.pointerX >= 0 && inspector.pointerX < width &&
           inspector.pointerY >= 0 && inspector.pointerY < height - panelHeight;
}

// One side of the pointer: after it where the readout fits, else before it
// where it fits, else on the roomier side against the edge.
float besidePointer(float pointer, float size, float limit) {
    float after = pointer + pointerGap, before = pointer - pointerGap - size;
    if (after + size <= limit) return after;
    if (before >= 0) return before;
    return limit - pointer > pointer ? std::max(0.0f, limit - size) : 0.0f;
}

// Beside the pointer, never over the pixel, inside the scene above the panel.
ImVec2 readoutCorner(float width, float sceneHeight) {
    return ImVec2(besidePointer(float(inspector.pointerX), inspector.lastSize.x, width),
                  besidePointer(float(inspector.pointerY), inspector.lastSize.y, sceneHeight));
}

void layoutReadout(int x, int y, float width, float height) {
    ImGui::SetNextWindowPos(readoutCorner(width, height - panelHeight));
    ImGui::SetNextWindowBgAlpha(0.88f);
    ImGui::Begin("##pixel inspector", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    ImGui::Text("pixel %d, %d", x, y);
    for (const ReadoutRow& row : inspector.rows) {
        ImGui::Separator();
        ImVec4 colour(row.colour.r, row.colour.g, row.colour.b, row.colour.a);
        if (row.hasColour)
            ImGui::ColorButton(row.name.c_str(), colour,
                               ImGuiColorEditFlags_NoTooltip | ImGuiColorEditFlags_AlphaPreviewHalf, ImVec2(14, 14));
        else
            ImGui::Dummy(ImVec2(14, 14));
        ImGui::SameLine();
        ImGui::Text("%-10s %s", row.name.c_str(), row.summary.c_str());
        ImGui::Indent(20.0f);
        for (const std::string& line : row.details) ImGui::TextUnformatted(line.c_str());
        ImGui::Unindent(20.0f);
    }
    ImGui::Separator();
    ImGui::TextDisabled("%s", inspectorHint);
    inspector.lastSize = ImGui::GetWindowSize();
    ImGui::End();
}

void inspectAndShow() {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    int width = viewport[2], height = viewport[3];
    if (!inspector.shown || !pointerOverScene(width, height)) return;
    int x = inspector.pointerX, y = height - 1 - inspector.pointerY;  // GL counts rows from the bottom
    PixelStages stages;
    if (!inspectPixel(x, y, &stages)) return;
    inspector.rows = describePixel(stages);

    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(inspector.context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(width), float(height));
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL2_NewFrame();
    ImGui::NewFrame();
    layoutReadout(x, y, float(width), float(height));
    ImGui::Render();
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    ImGui::SetCurrentContext(previous);  // the panel's input handlers expect their own
}

void pointerMoved(int x, int y) {
    inspector.pointerIn = true;
    inspector.pointerX = x;
    inspector.pointerY = y;
}

void pointerCrossed(int state) {
    if (state == GLUT_LEFT) inspector.pointerIn = false;
}

void keyPressed(unsigned char key, int x, int y) {
    pointerMoved(x, y);
    if (key == 'i') inspector.shown = !inspector.shown;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (key == 'c' && inspector.shown && pointerOverScene(viewport[2], viewport[3]) && !inspector.rows.empty())
        copyTextToClipboard(copiedText(inspector.rows).c_str());
}

}  // namespace

void inspectorDisplay() {
    double elapsed = frameTimer.lap();
    renderFrame(elapsed);
    inspectAndShow();
    glutSwapBuffers();
    serveClipboard();
}

void installPixelInspector() {
    int current = glutGetWindow();
    glutSetWindow(scene.renderWindow);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    inspector.context = ImGui::CreateContext();
    ImGui::SetCurrentContext(inspector.context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 3.0f;
    style.WindowPadding = ImVec2(6.0f, 4.0f);
    style.ItemSpacing = ImVec2(4.0f, 1.0f);
    ImGui_ImplOpenGL2_Init();
    ImGui::SetCurrentContext(previous);

    glutDisplayFunc(inspectorDisplay);
    glutPassiveMotionFunc(pointerMoved);
    glutMotionFunc(pointerMoved);
    glutEntryFunc(pointerCrossed);
    glutKeyboardFunc(keyPressed);
    glutSetWindow(current);
}
