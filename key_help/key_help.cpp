#include "key_help.h"

#include "imgui_context.h"
#include "scene_rect.h"
#include "ui_scale.h"
#include "window_keys.h"

#include <imgui.h>

namespace {

struct KeyHelp {
    bool shown = false;
    ImGuiContext* context = nullptr;
};

KeyHelp help;

void drawKeyHelp(int width, int height) {
    if (help.context == nullptr) help.context = createImGuiContext(styleKeyHelp, uiScale());
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(help.context);
    SceneRect area = sceneRect(width, height);
    newSceneOverlayFrame(area.width, area.height);
    layoutKeyHelp();
    renderSceneOverlayFrame(width, height);
    ImGui::SetCurrentContext(previous);
}

bool active() { return help.shown; }

bool pressKey(const WindowKey& key) {
    if (!key.down) return false;
    KeyAction action = keyAction(key);
    if (action == KeyAction::Help || (action == KeyAction::Leave && help.shown)) {
        help.shown = !help.shown;
        return true;
    }
    return false;
}

}  // namespace

RenderView keyHelpView() { return {false, active, drawKeyHelp, pressKey, nullptr}; }

void showKeyHelp(bool shown) { help.shown = shown; }

bool keyHelpShown() { return help.shown; }

void styleKeyHelp() {
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 0.0f;
}

void layoutKeyHelp() {
    ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), display);
    ImGui::SetNextWindowBgAlpha(0.92f);
    ImGui::Begin("Keys over the scene", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoNav);
    if (ImGui::BeginTable("keys", 2)) {
        for (int r = 0; r < windowKeyRowCount; ++r) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(WindowKeyRows[r].keys);
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(WindowKeyRows[r].does);
        }
        ImGui::EndTable();
    }
    ImGui::Separator();
    ImGui::TextDisabled("over the panel: Tab, arrows, space and Return move through its controls");
    ImGui::End();
}
