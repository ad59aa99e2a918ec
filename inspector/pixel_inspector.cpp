#define GL_GLEXT_PROTOTYPES
#include "pixel_inspector.h"

#include "scene_view.h"
#include "offscreen_image.h"
#include "render_key.h"
#include "texture_loading.h"

#include "clipboard.h"
#include "imgui_context.h"
#include "pixel_stages.h"
#include "readout.h"
#include "readout_layout.h"
#include "scene_rect.h"
#include "ui_scale.h"

#include <GL/freeglut.h>
#include <GL/glext.h>
#include <imgui.h>
#include <imgui_impl_opengl2.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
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
    std::vector<WindowArea> areas;  // the views' controls it was placed clear of
    int redraws = 0;    // a new window's size settles over two frames
};

Inspector inspector;
ReadoutImage readoutImage;

const float pointerGap = 18.0f;  // keeps the readout off the pixel it describes

// The readout's type at 13, 11 and 10 pixels (times the scale): a smaller one
// before a second column, and both before anything is cut.
const float fontSteps[] = {13.0f, 11.0f, 10.0f};

std::vector<ImFont*> readoutFonts;

void loadReadoutFonts() {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    atlas->Clear();
    readoutFonts.clear();
    for (float size : fontSteps) {
        ImFontConfig font;
        font.SizePixels = size * uiScale();  // ImGui's own font, drawn for 13
        readoutFonts.push_back(atlas->AddFontDefault(&font));
    }
}

std::vector<ReadoutMetrics> readoutMetrics() {
    std::vector<ReadoutMetrics> all;
    for (float size : fontSteps) {
        float k = uiScale() * size / 13.0f;
        ReadoutMetrics m;
        m.fontSize = size * uiScale();
        m.padding = std::round(6.0f * k);
        m.lineGap = std::max(1.0f, std::round(k));
        m.swatch = std::round(14.0f * k);
        m.swatchGap = std::round(4.0f * k);
        m.indent = std::round(20.0f * k);
        m.separator = std::round(5.0f * k);
        m.columnGap = std::round(12.0f * k);
        all.push_back(m);
    }
    return all;
}

std::vector<ReadoutBlock> readoutBlocks(int x, int y) {
    std::vector<ReadoutBlock> blocks;
    char pixel[48];
    std::snprintf(pixel, sizeof pixel, "pixel %d, %d", x, y);
    blocks.push_back({ReadoutBlock::None, pixel, {}, false});
    for (const ReadoutRow& row : inspector.rows) {
        char title[256];
        std::snprintf(title, sizeof title, "%-10s %s", row.name.c_str(), row.summary.c_str());
        blocks.push_back({row.hasColour ? ReadoutBlock::Swatch : ReadoutBlock::Room, title, row.details, false});
    }
    // The keys in two lines: in one, the widest line of the readout.
    std::string hint = inspectorHint;
    std::size_t cut = hint.find("   t:");
    blocks.push_back({ReadoutBlock::None, hint.substr(0, cut), {}, true});
    if (cut != std::string::npos) blocks.back().lines.push_back(hint.substr(cut + 3));
    return blocks;
}

// Set and placed for this frame: in the scene above the panel (ImGui's
// coordinates, origin top left), clear of the pointer's pixel and of the
// views' controls.
SetReadout placedReadout(const SceneRect& scene, int height, const RenderPointer& pointer, int x, int y,
                         const std::vector<WindowArea>& controls) {
    float top = float(height - scene.y - scene.height);
    Box area{float(scene.x), top, float(scene.x + scene.width), top + float(scene.height)};
    std::vector<Box> avoid;
    for (const WindowArea& a : controls) avoid.push_back({float(a.x0), float(a.y0), float(a.x1), float(a.y1)});
    TextWidth width = [](const std::string& text, int font) {
        ImFont* f = readoutFonts[std::size_t(font)];
        return f->CalcTextSizeA(f->FontSize, FLT_MAX, 0.0f, text.c_str()).x;
    };
    return setReadout(readoutBlocks(x, y), readoutMetrics(), width, area, float(pointer.x), float(pointer.y),
                      scaled(pointerGap), avoid);
}

void layoutReadout(const SetReadout& set) {
    ImGui::SetNextWindowPos(ImVec2(set.x, set.y));
    ImGui::SetNextWindowSize(ImVec2(set.width, set.height));
    ImGui::SetNextWindowBgAlpha(1.0f);  // opaque: its image is copied over the frame as it is
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
    ImGui::Begin("##pixel inspector", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    ImVec2 at = ImGui::GetWindowPos();
    ImFont* font = readoutFonts[std::size_t(set.font)];
    const ImGuiStyle& style = ImGui::GetStyle();
    for (const Box& line : set.separators)
        draw->AddRectFilled(ImVec2(at.x + line.x0, at.y + line.y0), ImVec2(at.x + line.x1, at.y + line.y1),
                            ImGui::GetColorU32(ImGuiCol_Separator));
    float swatch = readoutMetrics()[std::size_t(set.font)].swatch;
    for (const SetSwatch& s : set.swatches) {
        const Rgba& c = inspector.rows[std::size_t(s.block - 1)].colour;  // block 0 is the pixel's line
        ImGui::SetCursorScreenPos(ImVec2(at.x + s.x, at.y + s.y));
        ImGui::ColorButton(inspector.rows[std::size_t(s.block - 1)].name.c_str(), ImVec4(c.r, c.g, c.b, c.a),
                           ImGuiColorEditFlags_NoTooltip | ImGuiColorEditFlags_AlphaPreviewHalf,
                           ImVec2(swatch, swatch));
    }
    for (const SetLine& line : set.lines)
        draw->AddText(font, font->FontSize, ImVec2(at.x + line.x, at.y + line.y),
                      ImGui::ColorConvertFloat4ToU32(style.Colors[line.dim ? ImGuiCol_TextDisabled : ImGuiCol_Text]),
                      line.text.c_str());
    inspector.lastSize = ImVec2(set.width, set.height);
    inspector.lastCorner = ImVec2(set.x, set.y);
    ImGui::End();
    ImGui::PopStyleVar(2);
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
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
}

// The readout's rectangle of the image copied onto the frame, opaque as the
// readout is: a framebuffer blit, which leaves every drawing state alone.
void drawReadoutImage(int height) {
    int x0 = int(inspector.lastCorner.x), x1 = x0 + int(inspector.lastSize.x);
    int y1 = height - int(inspector.lastCorner.y), y0 = y1 - int(inspector.lastSize.y);
    copyImageToWindow(readoutImage.image, x0, y0, x1, y1);
}

// The staged readback again only when the pointer or the scene has changed.
bool sameAsInspected(const SceneState& scene, int x, int y, int width, int height) {
    RenderKey now = renderKeyOf(scene, width, height, textureGeneration());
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
void pointerPixel(const RenderPointer& pointer, int height, int* x, int* y) {
    *x = pointer.x;
    *y = height - 1 - pointer.y;
}

// The rows for the pixel in the scene as it is now, read again where the
// pixel or the scene changed since they were read (*reread says so). False
// when the pixel cannot be read.
bool inspectPointer(ViewContext& context, int x, int y, int width, int height, bool* reread) {
    *reread = !sameAsInspected(context.scene, x, y, width, height);
    if (!*reread) return true;
    PixelStages stages;
    if (!inspectPixel(context.scene, context.targets, x, y, &stages)) {
        inspector.rows.clear();
        return false;
    }
    inspector.rows = describePixel(stages);
    return true;
}

// The readout's own ImGui context, with its fonts, once.
void makeReadoutContext() {
    if (inspector.context != nullptr) return;
    inspector.context = createImGuiContext(styleReadout, uiScale());
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(inspector.context);
    loadReadoutFonts();
    ImGui::SetCurrentContext(previous);
}

void inspectAndShow(ViewContext& context, int width, int height) {
    // Over another view's controls the scene's pixel is not what the user sees.
    if (!pointerOnScenePixels(width, height)) return;
    drawReadout(context, renderPointer(), viewControlAreas(), width, height);
}

bool active(const ViewContext&) { return inspector.shown; }

// Once, before the pointer first rests on the scene: its context and fonts,
// and a pixel's stages taken apart (the scene's centre), which build what the
// driver needs for them, so that the readout's first frames are as quick as
// its later ones.
bool prepare(ViewContext& context) {
    makeReadoutContext();
    // A scene in a render target is taken apart once a frame has drawn into it.
    static int tries = 0;
    int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    SceneRect area = sceneRect(width, height);
    PixelStages stages;
    bool read = area.width > 0 && area.height > 0 &&
                inspectPixel(context.scene, context.targets, area.x + area.width / 2, area.y + area.height / 2,
                             &stages);
    if (read) describePixel(stages);
    return !read && ++tries < 10;
}

bool pressKey(ViewContext& context, const WindowKey& key) {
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
    pointerPixel(renderPointer(), viewport[3], &x, &y);
    bool reread = false;
    // Hidden or shown: the key asks for the pixel's readout either way.
    if (pointerOnScenePixels(viewport[2], viewport[3]) &&
        inspectPointer(context, x, y, viewport[2], viewport[3], &reread) && !inspector.rows.empty())
        copyTextToClipboard(copiedText(inspector.rows).c_str());
    return true;
}

}  // namespace

RenderView pixelInspectorView() {
    RenderView view{false, active, inspectAndShow, pressKey, nullptr, true};
    view.prepare = prepare;
    return view;
}

void showPixelInspector(bool shown) { inspector.shown = shown; }

void drawReadout(ViewContext& context, const RenderPointer& pointer, const std::vector<WindowArea>& clearOf,
                 int width, int height) {
    makeReadoutContext();
    int x, y;
    pointerPixel(pointer, height, &x, &y);
    bool reread = false;
    if (!inspectPointer(context, x, y, width, height, &reread)) return;
    // The views' controls it keeps clear of may move while the pointer rests.
    const std::vector<WindowArea>& areas = clearOf;
    bool areasMoved = !(areas == readoutImage.areas);
    if (areasMoved) readoutImage.areas = areas;
    if (!reread && !areasMoved && readoutImage.redraws == 0 && readoutImage.image.width == width &&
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
    SetReadout set = placedReadout(sceneRect(width, height), height, pointer, x, y, areas);
    layoutReadout(set);
    ImGui::Render();
    sizeReadoutImage(width, height);
    char place[96];
    std::snprintf(place, sizeof place, "%d,%d %.0fx%.0f %d,%d %d %d %zu", x, y, inspector.lastSize.x,
                  inspector.lastSize.y, int(inspector.lastCorner.x), int(inspector.lastCorner.y), set.font,
                  set.columns, set.lines.size());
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
