#include "key_help.h"

#include "imgui_context.h"
#include "scene_rect.h"
#include "ui_scale.h"
#include "window_keys.h"

#include <imgui.h>

#include <algorithm>

namespace {

struct KeyHelp {
    bool shown = false;
    ImGuiContext* context = nullptr;
};

KeyHelp help;

void drawKeyHelp(ViewContext&, int width, int height) {
    if (help.context == nullptr) help.context = createImGuiContext(styleKeyHelp, uiScale());
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(help.context);
    SceneRect area = sceneRect(width, height);
    newSceneOverlayFrame(area.width, area.height);
    layoutKeyHelp();
    renderSceneOverlayFrame(width, height);
    ImGui::SetCurrentContext(previous);
}

bool active(const ViewContext&) { return help.shown; }

bool pressKey(ViewContext&, const WindowKey& key) {
    if (!key.down) return false;
    KeyAction action = keyAction(key);
    if (action == KeyAction::Help || (action == KeyAction::Leave && help.shown)) {
        help.shown = !help.shown;
        return true;
    }
    return false;
}

// Over the whole scene: no pixel of it is what the user looks at.
bool underPointer() { return help.shown; }

}  // namespace

RenderView keyHelpView() { return {false, active, drawKeyHelp, pressKey, nullptr, false, nullptr, underPointer}; }

void showKeyHelp(bool shown) { help.shown = shown; }

void styleKeyHelp() {
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 0.0f;
}

void layoutKeyHelp() {
    ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    // As wide as its longest row, or as the scene where that is narrower:
    // then the descriptions wrap. As tall as it needs, within the scene.
    const ImGuiStyle& style = ImGui::GetStyle();
    float keys = 0.0f, does = 0.0f;
    for (int r = 0; r < windowKeyRowCount; ++r) {
        keys = std::max(keys, ImGui::CalcTextSize(WindowKeyRows[r].keys).x);
        does = std::max(does, ImGui::CalcTextSize(WindowKeyRows[r].does).x);
    }
    // A gap of its own between the columns: cell padding alone let the
    // longest keys run into their description.
    const float gap = scaled(12.0f);
    float natural = keys + gap + does + 4.0f * style.CellPadding.x + 2.0f * style.WindowPadding.x + style.ScrollbarSize;
    const float margin = scaled(6.0f);
    ImGui::SetNextWindowSize(ImVec2(std::min(natural, display.x - 2.0f * margin), 0.0f), ImGuiCond_Always);
    ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f),
                                        ImVec2(display.x - 2.0f * margin, display.y - 2.0f * margin));
    ImGui::SetNextWindowBgAlpha(0.92f);
    ImGui::Begin("Keys over the scene", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoNav);
    // What each key does wraps in a window narrower than the list.
    if (ImGui::BeginTable("keys", 2)) {
        ImGui::TableSetupColumn("keys", ImGuiTableColumnFlags_WidthFixed, keys + gap);
        ImGui::TableSetupColumn("does", ImGuiTableColumnFlags_WidthStretch);
        for (int r = 0; r < windowKeyRowCount; ++r) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(WindowKeyRows[r].keys);
            ImGui::TableNextColumn();
            ImGui::TextWrapped("%s", WindowKeyRows[r].does);
        }
        ImGui::EndTable();
    }
    ImGui::Separator();
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyle().Colors[ImGuiCol_TextDisabled]);
    ImGui::TextWrapped("Over the panel, Tab, the arrows, space and Return move through its controls.");
    ImGui::PopStyleColor();
    ImGui::End();
}
