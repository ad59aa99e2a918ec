#include "headless_panel.h"

#include "panel_layout.h"

#include <gtest/gtest.h>

std::vector<int> HeadlessPanel::calls;

namespace {

void recordCall(int id) { HeadlessPanel::calls.push_back(id); }

}  // namespace

HeadlessPanel::HeadlessPanel() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(700.0f, float(panelHeight));
    io.DeltaTime = 1.0f / 60.0f;
    for (int k = 0; k < ImGuiKey_COUNT; ++k) io.KeyMap[k] = k;
    unsigned char* pixels;
    int width, height;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    stylePanel();
    resetControlPanel();
    calls.clear();
    frame(2);
}

HeadlessPanel::~HeadlessPanel() { ImGui::DestroyContext(); }

void HeadlessPanel::frame(int count) {
    for (int i = 0; i < count; ++i) {
        ImGui::NewFrame();
        layoutControlPanel(recordCall);
        ImGui::Render();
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

void HeadlessPanel::moveTo(float x, float y) {
    ImGui::GetIO().MousePos = ImVec2(x, y);
    frame();
}

void HeadlessPanel::click(const std::string& name) {
    ControlRect at = control(name);
    moveTo(at.centreX(), at.centreY());
    ImGui::GetIO().MouseDown[0] = true;
    frame();
    ImGui::GetIO().MouseDown[0] = false;
    frame(20);  // a third of a second, so that the next click is no double click
}

void HeadlessPanel::doubleClick(const std::string& name) {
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
    ControlRect at = control(name);
    float x = at.centreX(), y = at.centreY();
    moveTo(x, y);
    ImGui::GetIO().MouseDown[0] = true;
    frame();
    for (int i = 1; i <= steps; ++i) moveTo(x + dx * i / steps, y + dy * i / steps);
    ImGui::GetIO().MouseDown[0] = false;
    frame(2);
}

void HeadlessPanel::key(ImGuiKey key, bool ctrl) {
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = ctrl;
    io.KeysDown[key] = true;
    frame();
    io.KeysDown[key] = false;
    io.KeyCtrl = false;
    frame();
}

void HeadlessPanel::type(const std::string& text) {
    ImGui::GetIO().AddInputCharactersUTF8(text.c_str());
    frame();
}
