#define GL_GLEXT_PROTOTYPES
#include "pixel_inspector.h"

#include "offscreen_image.h"
#include "scene_snapshot.h"

#include "clipboard.h"
#include "frame_timer.h"
#include "panel_layout.h"
#include "readout.h"
#include "render_handlers.h"

#include <GL/freeglut.h>
#include <GL/glext.h>
#include <imgui.h>
#include <imgui_impl_opengl2.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

struct Inspector {
    ImGuiContext* context = nullptr;
    bool shown = true;
    bool pointerIn = false;
    int pointerX = 0, pointerY = 0;  // window pixels from the top left, as GLUT gives them
    std::vector<ReadoutRow> rows;    // what the last frame showed
    ImVec2 lastSize{0, 0}, lastCorner{0, 0};
    SceneSnapshot inspectedScene;  // the scene record the rows were read from
    int inspectedX = -1, inspectedY = -1;
};

// The readout as ImGui last drew it, kept in a texture: drawing a thousand
// glyphs every frame would cost the render window a third of its frame rate,
// a textured quad costs nothing. Drawn again only when what it shows changes.
struct ReadoutImage {
    OffscreenImage image;
    std::string shows;  // text, place and size it was drawn with
    int redraws = 0;    // a new window's size settles over two frames
};

Inspector inspector;
ReadoutImage readoutImage;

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
    ImGui::SetNextWindowBgAlpha(1.0f);  // opaque: its image is copied over the frame as it is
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
    inspector.lastCorner = ImGui::GetWindowPos();
    ImGui::End();
}

void sizeReadoutImage(int width, int height) {
    if (readoutImage.image.width == width && readoutImage.image.height == height) return;
    sizeOffscreenImage(readoutImage.image, width, height, false);
    readoutImage.shows.clear();
}

void drawReadoutIntoImage() {
    glBindFramebuffer(GL_FRAMEBUFFER, readoutImage.image.framebuffer);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The readout's rectangle of the image copied onto the frame, opaque as the
// readout is: a framebuffer blit, which leaves every drawing state alone.
void drawReadoutImage(int height) {
    int x0 = int(inspector.lastCorner.x), x1 = x0 + int(inspector.lastSize.x);
    int y1 = height - int(inspector.lastCorner.y), y0 = y1 - int(inspector.lastSize.y);
    copyImageToWindow(readoutImage.image, x0, y0, x1, y1);
}

// The staged readback again only when the pointer or the scene has changed.
bool sameAsInspected(int x, int y) {
    bool same = x == inspector.inspectedX && y == inspector.inspectedY && sceneUnchangedSince(inspector.inspectedScene);
    if (!same) takeSceneSnapshot(inspector.inspectedScene);
    inspector.inspectedX = x;
    inspector.inspectedY = y;
    return same && !inspector.rows.empty();
}

void inspectAndShow() {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    int width = viewport[2], height = viewport[3];
    if (!inspector.shown || !pointerOverScene(width, height)) return;
    int x = inspector.pointerX, y = height - 1 - inspector.pointerY;  // GL counts rows from the bottom
    bool unchanged = sameAsInspected(x, y);
    if (!unchanged) {
        PixelStages stages;
        if (!inspectPixel(x, y, &stages)) return;
        inspector.rows = describePixel(stages);
    }
    if (unchanged && readoutImage.redraws == 0 && readoutImage.image.width == width &&
        readoutImage.image.height == height) {
        drawReadoutImage(height);  // nothing new to lay out
        return;
    }

    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(inspector.context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(width), float(height));
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL2_NewFrame();
    ImGui::NewFrame();
    layoutReadout(x, y, float(width), float(height));
    ImGui::Render();
    sizeReadoutImage(width, height);
    char place[64];
    std::snprintf(place, sizeof place, "%d,%d %.0fx%.0f %d,%d", x, y, inspector.lastSize.x, inspector.lastSize.y,
                  int(inspector.lastCorner.x), int(inspector.lastCorner.y));
    std::string shows = copiedText(inspector.rows) + place;
    if (shows != readoutImage.shows) readoutImage.redraws = 2;
    readoutImage.shows = shows;
    if (readoutImage.redraws > 0) {
        --readoutImage.redraws;
        drawReadoutIntoImage();
    }
    drawReadoutImage(height);
    ImGui::SetCurrentContext(previous);  // the panel's input handlers expect their own
}

void movePointer(int x, int y) {
    inspector.pointerIn = true;
    inspector.pointerX = x;
    inspector.pointerY = y;
}

void crossPointer(int state) {
    if (state == GLUT_LEFT) inspector.pointerIn = false;
}

void pressKey(unsigned char key, int x, int y) {
    movePointer(x, y);
    if (key == 'i') inspector.shown = !inspector.shown;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (key == 'c' && inspector.shown && pointerOverScene(viewport[2], viewport[3]) && !inspector.rows.empty())
        copyTextToClipboard(copiedText(inspector.rows).c_str());
}

}  // namespace

void inspectorPointerMoved(int x, int y) { movePointer(x, y); }
void inspectorPointerCrossed(int state) { crossPointer(state); }
void inspectorKeyPressed(unsigned char key, int x, int y) { pressKey(key, x, y); }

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
    style.WindowRounding = 0.0f;
    style.WindowPadding = ImVec2(6.0f, 4.0f);
    style.ItemSpacing = ImVec2(4.0f, 1.0f);
    ImGui_ImplOpenGL2_Init();
    ImGui::SetCurrentContext(previous);

    glutDisplayFunc(inspectorDisplay);
    glutPassiveMotionFunc(movePointer);
    glutMotionFunc(movePointer);
    glutEntryFunc(crossPointer);
    glutKeyboardFunc(pressKey);
    glutSetWindow(current);
}
