#include "headless_panel.h"

#include "control_panel.h"
#include "gl_window.h"
#include "imgui_context.h"
#include "panel_layout.h"
#include "scene_rect.h"
#include "ui_scale.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cstring>

std::vector<int> HeadlessPanel::calls;
std::function<void(int)> HeadlessPanel::beforeCall;

namespace {

struct DrawnGlyph {
    float x0;  // left of the ink
    const ImFontGlyph* glyph;
    float pen() const { return x0 - glyph->X0; }  // where the pen stood
};

// A glyph quad is four vertices whose first and third carry the glyph's UV
// corners; every other shape samples the atlas's white pixel.
std::vector<DrawnGlyph> drawnGlyphs(const ControlRect& rect) {
    std::vector<DrawnGlyph> glyphs;
    ImDrawData* data = ImGui::GetDrawData();
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    if (data == nullptr) return glyphs;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImVector<ImDrawVert>& v = data->CmdLists[l]->VtxBuffer;
        for (int i = 0; i + 3 < v.Size; ++i) {
            for (const ImFontGlyph& g : font->Glyphs) {
                if (!g.Visible || v[i].uv.x != g.U0 || v[i].uv.y != g.V0 || v[i + 2].uv.x != g.U1 ||
                    v[i + 2].uv.y != g.V1)
                    continue;
                float cx = (v[i].pos.x + v[i + 2].pos.x) * 0.5f, cy = (v[i].pos.y + v[i + 2].pos.y) * 0.5f;
                if (cx >= rect.x0 && cx <= rect.x1 && cy >= rect.y0 && cy <= rect.y1)
                    glyphs.push_back({v[i].pos.x, &g});
                i += 3;
                break;
            }
        }
    }
    return glyphs;
}

// The panel's frame as the program runs it: the fired ids through the real
// onPanelControl after the frame.
void panelFrame() {
    PanelFrame result = layoutControlPanel();
    ImGui::Render();
    for (int id : result.fired) {
        HeadlessPanel::calls.push_back(id);
        if (HeadlessPanel::beforeCall) HeadlessPanel::beforeCall(id);
        onPanelControl(id);
    }
}

HeadlessLayout thePanelLayout() {
    HeadlessLayout layout;
    layout.width = 700.0f;
    layout.height = float(panelHeight());
    layout.style = stylePanel;
    layout.reset = resetControlPanel;
    layout.frame = panelFrame;
    return layout;
}

}  // namespace

HeadlessLayout sceneLayout(void (*style)(), void (*frame)(), int windowWidth, int windowHeight) {
    HeadlessLayout layout;
    layout.width = float(windowWidth);
    layout.height = float(windowHeight - panelHeight());
    layout.style = style;
    layout.frame = frame;
    return layout;
}

HeadlessPanel::HeadlessPanel() : HeadlessPanel(thePanelLayout()) {}

HeadlessPanel::HeadlessPanel(const HeadlessLayout& layout) : layout_(layout) {
    if (!glutGet(GLUT_INIT_STATE) || glutGetWindow() == 0) openTestWindow();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(layout.width, layout.height);
    io.DeltaTime = 1.0f / 60.0f;
    for (int k = 0; k < ImGuiKey_COUNT; ++k) io.KeyMap[k] = k;
    io.ClipboardUserData = &clipboard_;
    io.GetClipboardTextFn = [](void* user) { return static_cast<std::string*>(user)->c_str(); };
    io.SetClipboardTextFn = [](void* user, const char* text) { *static_cast<std::string*>(user) = text; };
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;  // as the program's contexts are made
    if (layout_.style != nullptr) layout_.style();
    scaleImGuiContext(uiScale());
    unsigned char* pixels;
    int width, height;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    if (layout_.reset != nullptr) layout_.reset();
    calls.clear();
    beforeCall = nullptr;
    frame(2);
}

HeadlessPanel::~HeadlessPanel() {
    beforeCall = nullptr;
    ImGui::DestroyContext(context_);
}

void HeadlessPanel::frame(int count) {
    ImGui::SetCurrentContext(context_);  // another layout may have its own
    for (int i = 0; i < count; ++i) {
        ImGui::NewFrame();
        forgetControls();
        layout_.frame();
        if (ImGui::GetCurrentContext()->WithinFrameScope) ImGui::Render();
    }
}

bool HeadlessPanel::laidOut(const std::string& name) {
    ControlRect rect;
    return findControl(name, &rect);
}

ControlRect HeadlessPanel::control(const std::string& name) {
    ControlRect rect;
    EXPECT_TRUE(findControl(name, &rect)) << name << " is not laid out";
    return rect;
}

std::string HeadlessPanel::shownText(const std::string& name) { return shownTextIn(control(name)); }

std::string HeadlessPanel::shownTextIn(const ControlRect& rect) {
    ImGui::SetCurrentContext(context_);  // another layout may have its own
    std::vector<DrawnGlyph> glyphs = drawnGlyphs(rect);
    // In the order drawn, which is the order of the text. A pen that moved on
    // further than the last glyph's advance, or back to the left (another
    // line, another text), reads as a space.
    std::string text;
    const float space = ImGui::GetIO().Fonts->Fonts[0]->FindGlyph(' ')->AdvanceX;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (i > 0) {
            float moved = glyphs[i].pen() - glyphs[i - 1].pen() - glyphs[i - 1].glyph->AdvanceX;
            if (moved > space * 0.5f || moved < -space * 0.5f) text += ' ';
        }
        char utf8[8];
        ImTextCharToUtf8(utf8, glyphs[i].glyph->Codepoint);
        text += utf8;
    }
    return text;
}

bool HeadlessPanel::drawnInColour(const std::string& name, ImU32 colour) {
    ImGui::SetCurrentContext(context_);  // another layout may have its own
    ControlRect rect = control(name);
    ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; data != nullptr && l < data->CmdListsCount; ++l)
        for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer)
            if (v.col == colour && v.pos.x >= rect.x0 && v.pos.x <= rect.x1 && v.pos.y >= rect.y0 &&
                v.pos.y <= rect.y1)
                return true;
    return false;
}

std::string HeadlessPanel::editedText() {
    ImGui::SetCurrentContext(context_);  // another layout may have its own
    ImGuiInputTextState* state = ImGui::GetInputTextState(ImGui::GetActiveID());
    if (state == nullptr) return "";
    std::string text(std::size_t(state->CurLenA) + 1, '\0');
    ImTextStrToUtf8(&text[0], int(text.size()), state->TextW.Data, state->TextW.Data + state->CurLenW);
    text.resize(std::strlen(text.c_str()));
    return text;
}

void HeadlessPanel::moveTo(float x, float y) {
    ImGui::SetCurrentContext(context_);  // another layout may have its own
    ImGui::GetIO().MousePos = ImVec2(x, y);
    frame();
}

void HeadlessPanel::click(const std::string& name) {
    ImGui::SetCurrentContext(context_);  // another layout may have its own
    ControlRect at = control(name);
    clickAt(at.centreX(), at.centreY());
}

void HeadlessPanel::clickAt(float x, float y) {
    ImGui::SetCurrentContext(context_);  // another layout may have its own
    moveTo(x, y);
    ImGui::GetIO().MouseDown[0] = true;
    frame();
    ImGui::GetIO().MouseDown[0] = false;
    frame(20);  // a third of a second, so that the next click is no double click
}

void HeadlessPanel::doubleClick(const std::string& name) {
    ImGui::SetCurrentContext(context_);  // another layout may have its own
    ControlRect at = control(name);
    moveTo(at.centreX(), at.centreY());
    for (int i = 0; i < 2; ++i) {
        ImGui::GetIO().MouseDown[0] = true;
        frame();
        ImGui::GetIO().MouseDown[0] = false;
        frame();
    }
    frame();
}

void HeadlessPanel::drag(const std::string& name, float dx, float dy, int steps) {
    ImGui::SetCurrentContext(context_);  // another layout may have its own
    ControlRect at = control(name);
    float x = at.centreX(), y = at.centreY();
    moveTo(x, y);
    ImGui::GetIO().MouseDown[0] = true;
    frame();
    for (int i = 1; i <= steps; ++i) moveTo(x + dx * i / steps, y + dy * i / steps);
    ImGui::GetIO().MouseDown[0] = false;
    frame(2);
}

void HeadlessPanel::wheel(float x, float y, float steps) {
    moveTo(x, y);
    for (int step = 0; step < int(steps < 0 ? -steps : steps); ++step) {
        ImGui::GetIO().MouseWheel = steps < 0 ? -1.0f : 1.0f;
        frame();
    }
    frame();
}

void HeadlessPanel::key(ImGuiKey key, bool ctrl) {
    ImGui::SetCurrentContext(context_);  // another layout may have its own
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = ctrl;
    io.KeysDown[key] = true;
    frame();
    io.KeysDown[key] = false;
    io.KeyCtrl = false;
    frame();
}

void HeadlessPanel::type(const std::string& text) {
    ImGui::SetCurrentContext(context_);  // another layout may have its own
    ImGui::GetIO().AddInputCharactersUTF8(text.c_str());
    frame();
}

void HeadlessPanel::paste(const std::string& text) {
    ImGui::SetCurrentContext(context_);  // another layout may have its own
    clipboard_ = text;
    key(ImGuiKey_V, true);
}
