#include "pasted_line.h"

#include "imgui_context.h"
#include "scene_rect.h"
#include "ui_scale.h"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

using Clock = std::chrono::steady_clock;

// Long enough to read a line of forty words once; short enough not to hide
// the layers that the paste changed.
const std::chrono::seconds shownFor(5);

struct PastedLine {
    std::string text;
    bool started = false;  // the time counts from the first frame drawn, not from the paste
    Clock::time_point since;
    WindowArea lastArea;
    ImGuiContext* context = nullptr;
};

PastedLine pasted;

void styleLine() {
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 0.0f;
}

bool active(const ViewContext&) {
    if (pasted.text.empty()) return false;
    if (pasted.started && Clock::now() - pasted.since >= shownFor) {
        pasted.text.clear();
        return false;
    }
    return true;
}

void draw(ViewContext&, int width, int height) {
    if (!pasted.started) {
        pasted.started = true;
        pasted.since = Clock::now();
    }
    if (pasted.context == nullptr) pasted.context = createImGuiContext(styleLine, uiScale());
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(pasted.context);
    SceneRect area = sceneRect(width, height);
    newSceneOverlayFrame(area.width, area.height);
    const float margin = scaled(6.0f);
    // Sized here, not fitted by ImGui, which shows a fitted window only from
    // its second frame: the line comes with the frame that the paste changed.
    const ImGuiStyle& style = ImGui::GetStyle();
    float room = std::max(1.0f, float(area.width) - 2.0f * margin - 2.0f * style.WindowPadding.x);
    ImVec2 text = ImGui::CalcTextSize(pasted.text.c_str(), nullptr, false, room);
    ImVec2 size(std::ceil(text.x) + 2.0f * style.WindowPadding.x, std::ceil(text.y) + 2.0f * style.WindowPadding.y);
    // At the scene's foot: its top holds the drawer and the compared sides'
    // labels. Above the pointer where that lies under it, so that the pixel
    // the readout names is in sight, as the readout keeps it.
    float top = std::max(0.0f, float(area.height) - margin - size.y);
    const RenderPointer& pointer = renderPointer();
    bool underPointer = pointer.inWindow && float(pointer.x) >= margin - 1.0f && float(pointer.x) <= margin + size.x &&
                        float(pointer.y) >= top - margin && float(pointer.y) <= top + size.y + margin;
    if (underPointer) {
        top = float(pointer.y) - 2.0f * margin - size.y;
        if (top < 0.0f) top = std::min(float(area.height) - size.y, float(pointer.y) + 2.0f * margin);
    }
    ImGui::SetNextWindowPos(ImVec2(margin, std::max(0.0f, top)));
    ImGui::SetNextWindowSize(size);
    ImGui::SetNextWindowBgAlpha(1.0f);  // opaque, so the words read over any layer
    ImGui::Begin("##pasted line", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    ImGui::PushTextWrapPos(style.WindowPadding.x + room);
    ImGui::TextUnformatted(pasted.text.c_str());
    ImGui::PopTextWrapPos();
    ImVec2 at = ImGui::GetWindowPos();
    pasted.lastArea = {int(at.x), int(at.y), int(at.x + size.x), int(at.y + size.y)};
    ImGui::End();
    renderSceneOverlayFrame(width, height);
    ImGui::SetCurrentContext(previous);
}

void controlAreas(std::vector<WindowArea>* areas) {
    if (pasted.started) areas->push_back(pasted.lastArea);
}

}  // namespace

RenderView pastedLineView() {
    RenderView view;
    view.active = active;
    view.draw = draw;
    view.followsPointer = true;  // an aid for the eye: over the other views, and in no saved frame
    view.controlAreas = controlAreas;
    return view;
}

void showPastedLine(const std::string& line) {
    pasted.text = line;
    pasted.started = false;
}
