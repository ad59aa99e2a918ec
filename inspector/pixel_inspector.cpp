#define GL_GLEXT_PROTOTYPES
#include "pixel_inspector.h"

#include "offscreen_image.h"
#include "render_key.h"

#include "clipboard.h"
#include "imgui_context.h"
#include "pixel_stages.h"
#include "readout.h"
#include "scene_rect.h"
#include "ui_scale.h"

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
    std::vector<ReadoutRow> rows;  // what the last frame showed
    ImVec2 lastSize{0, 0}, lastCorner{0, 0};
    RenderKey inspectedKey;  // what the scene was when the rows were read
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

// The readout's start along one axis, beside the pointer's pixel: after it
// where it fits, else before it; failing both, the same a pixel away. False
// when it fits on neither side.
bool besidePointer(float pointer, float size, float limit, float* start) {
    const float places[][2] = {{pointer + pointerGap, pointer - pointerGap - size}, {pointer + 1, pointer - size}};
    for (const auto& place : places) {
        if (place[0] + size <= limit) {
            *start = place[0];
            return true;
        }
        if (place[1] >= 0) {
            *start = place[1];
            return true;
        }
    }
    return false;
}

// Against the edge of the roomier side.
float againstEdge(float pointer, float size, float limit) {
    return limit - pointer > pointer ? std::max(0.0f, limit - size) : 0.0f;
}

// Beside the pointer, inside the scene above the panel (ImGui's coordinates:
// origin top left). Beside it on one axis is enough to keep it off the pixel;
// only a readout larger than both halves of the scene must cover it.
ImVec2 readoutCorner(const SceneRect& scene, int height) {
    const RenderPointer& pointer = renderPointer();
    float top = float(height - scene.y - scene.height);
    float px = float(pointer.x - scene.x), py = float(pointer.y) - top;
    float w = inspector.lastSize.x, h = inspector.lastSize.y;
    float x, y;
    if (!besidePointer(px, w, float(scene.width), &x)) x = againstEdge(px, w, float(scene.width));
    if (!besidePointer(py, h, float(scene.height), &y)) y = againstEdge(py, h, float(scene.height));
    return ImVec2(float(scene.x) + x, top + y);
}

void layoutReadout(int x, int y, int width, int height) {
    ImGui::SetNextWindowPos(readoutCorner(sceneRect(width, height), height));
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
                               ImGuiColorEditFlags_NoTooltip | ImGuiColorEditFlags_AlphaPreviewHalf,
                               ImVec2(scaled(14.0f), scaled(14.0f)));
        else
            ImGui::Dummy(ImVec2(scaled(14.0f), scaled(14.0f)));
        ImGui::SameLine();
        ImGui::Text("%-10s %s", row.name.c_str(), row.summary.c_str());
        ImGui::Indent(scaled(20.0f));
        for (const std::string& line : row.details) ImGui::TextUnformatted(line.c_str());
        ImGui::Unindent(scaled(20.0f));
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
bool sameAsInspected(int x, int y, int width, int height) {
    RenderKey now = renderKeyNow(width, height);
    bool same = x == inspector.inspectedX && y == inspector.inspectedY && now == inspector.inspectedKey;
    inspector.inspectedKey = now;
    inspector.inspectedX = x;
    inspector.inspectedY = y;
    return same && !inspector.rows.empty();
}

void styleReadout() {
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 0.0f;
    style.WindowPadding = ImVec2(6.0f, 4.0f);
    style.ItemSpacing = ImVec2(4.0f, 1.0f);
}

// The pointer's pixel in GL's coordinates, which count rows from the bottom.
void pointerPixel(int height, int* x, int* y) {
    const RenderPointer& pointer = renderPointer();
    *x = pointer.x;
    *y = height - 1 - pointer.y;
}

// The rows for the pixel in the scene as it is now, read again where the
// pixel or the scene changed since they were read (*reread says so). False
// when the pixel cannot be read.
bool inspectPointer(int x, int y, int width, int height, bool* reread) {
    *reread = !sameAsInspected(x, y, width, height);
    if (!*reread) return true;
    PixelStages stages;
    if (!inspectPixel(x, y, &stages)) {
        inspector.rows.clear();
        return false;
    }
    inspector.rows = describePixel(stages);
    return true;
}

void inspectAndShow(int width, int height) {
    // Over another view's controls the scene's pixel is not what the user sees.
    if (!pointerOnScenePixels(width, height)) return;
    if (inspector.context == nullptr) inspector.context = createImGuiContext(styleReadout, uiScale());
    int x, y;
    pointerPixel(height, &x, &y);
    bool reread = false;
    if (!inspectPointer(x, y, width, height, &reread)) return;
    if (!reread && readoutImage.redraws == 0 && readoutImage.image.width == width &&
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
    layoutReadout(x, y, width, height);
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

bool active() { return inspector.shown; }

bool pressKey(const WindowKey& key) {
    if (!key.down) return false;
    KeyAction action = keyAction(key);
    if (action == KeyAction::Inspector) {
        inspector.shown = !inspector.shown;
        return true;
    }
    if (action != KeyAction::CopyReadout) return false;
    // What the pointer is over now: a key may come before the frame that
    // would have read the pixel again after a move or a change of the scene.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    int x, y;
    pointerPixel(viewport[3], &x, &y);
    bool reread = false;
    if (inspector.shown && pointerOnScenePixels(viewport[2], viewport[3]) &&
        inspectPointer(x, y, viewport[2], viewport[3], &reread) && !inspector.rows.empty())
        copyTextToClipboard(copiedText(inspector.rows).c_str());
    return true;
}

}  // namespace

RenderView pixelInspectorView() { return {false, active, inspectAndShow, pressKey, nullptr, true}; }

void showPixelInspector(bool shown) { inspector.shown = shown; }
