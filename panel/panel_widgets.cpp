#include "panel_widgets.h"

#include "arcball.h"
#include "control_rects.h"

#include <imgui.h>

#include <cstring>
#include <string>

namespace {

const float framePadding = 4.0f;

// Copies at most size - 1 characters and always terminates.
void copyBounded(char* to, const char* from, std::size_t size) {
    std::size_t length = std::strlen(from);
    if (length > size - 1) length = size - 1;
    std::memcpy(to, from, length);
    to[length] = '\0';
}

// The drag of an item that was already held in the previous frame; the first
// frame's delta belongs to the move before the press.
bool heldDrag(ImVec2* delta) {
    if (!ImGui::IsItemActive() || ImGui::IsItemActivated()) return false;
    *delta = ImGui::GetIO().MouseDelta;
    return delta->x != 0.0f || delta->y != 0.0f;
}

}  // namespace

bool boundPathField(const char* id, char* field, PathEdit& edit, float width) {
    ImGui::SetNextItemWidth(width);
    if (!edit.editing) {
        // Shown from a copy: a path of 300 characters or more stays whole, and
        // nothing is written to the field until the user commits an edit.
        char shown[pathBufferSize];
        copyBounded(shown, field, sizeof shown);
        ImGui::InputText(id, shown, sizeof shown);
        if (ImGui::IsItemActivated()) {
            copyBounded(edit.original, field, editBufferSize);
            copyBounded(edit.text, shown, editBufferSize);
            edit.editing = true;
        }
        return false;
    }
    ImGui::InputText(id, edit.text, editBufferSize);
    if (ImGui::IsItemActive()) return false;
    edit.editing = false;
    if (std::strcmp(edit.text, edit.original) == 0) return false;
    copyBounded(field, edit.text, editBufferSize);
    return true;
}

bool boundCheckbox(const char* label, int* field) {
    bool ticked = *field != 0;
    if (!ImGui::Checkbox(label, &ticked)) return false;
    *field = ticked ? 1 : 0;
    return true;
}

bool boundClampedFloat(const char* id, float* field, float width) {
    ImGui::SetNextItemWidth(width);
    return ImGui::DragFloat(id, field, 0.005f, 0.0f, 1.0f, "%.3f", ImGuiSliderFlags_AlwaysClamp);
}

bool boundFactorList(const char* id, const std::string& name, int* field, const BlendFactorEntry* rows,
                     int rowCount, float width) {
    bool changed = false;
    const char* preview = *field >= 0 && *field < rowCount ? rows[*field].label : "";
    ImVec2 at = ImGui::GetCursorScreenPos();
    recordControlAt(name, {at.x, at.y, at.x + width, at.y + ImGui::GetFrameHeight(), preview});
    ImGui::SetNextItemWidth(width);
    if (ImGui::BeginCombo(id, preview, ImGuiComboFlags_HeightLargest)) {
        for (int row = 0; row < rowCount; ++row) {
            bool selected = row == *field;
            bool chosen = ImGui::Selectable(rows[row].label, selected);
            recordControl(std::string("item ") + rows[row].label);
            if (chosen && !selected) {
                *field = row;
                changed = true;
            }
            if (selected) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
    return changed;
}

bool rotationBall(const char* id, float matrix[16], float diameter) {
    ImVec2 corner = ImGui::GetCursorScreenPos();
    ImGui::InvisibleButton(id, ImVec2(diameter, diameter));
    float radius = diameter * 0.5f;
    ImVec2 centre(corner.x + radius, corner.y + radius);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    ImU32 colour = ImGui::GetColorU32(ImGui::IsItemActive() ? ImGuiCol_ButtonActive : ImGuiCol_Button);
    draw->AddCircleFilled(centre, radius - 1, colour, 32);
    draw->AddCircle(centre, radius - 1, ImGui::GetColorU32(ImGuiCol_Border), 32);
    // The matrix's x and y axes, so that the ball shows how the layers are turned.
    draw->AddLine(centre, ImVec2(centre.x + matrix[0] * radius * 0.8f, centre.y - matrix[1] * radius * 0.8f),
                  IM_COL32(200, 40, 40, 255), 2.0f);
    draw->AddLine(centre, ImVec2(centre.x + matrix[4] * radius * 0.8f, centre.y - matrix[5] * radius * 0.8f),
                  IM_COL32(40, 160, 40, 255), 2.0f);

    ImVec2 delta;
    if (!heldDrag(&delta)) return false;
    ImVec2 now = ImGui::GetIO().MousePos;
    float toX = (now.x - centre.x) / radius, toY = (centre.y - now.y) / radius;
    composeArcballDrag(matrix, toX - delta.x / radius, toY + delta.y / radius, toX, toY);
    return true;
}

bool translationPad(const char* id, float xy[2], float size, float speed) {
    ImVec2 corner = ImGui::GetCursorScreenPos();
    ImGui::InvisibleButton(id, ImVec2(size, size));
    ImDrawList* draw = ImGui::GetWindowDrawList();
    ImU32 colour = ImGui::GetColorU32(ImGui::IsItemActive() ? ImGuiCol_ButtonActive : ImGuiCol_Button);
    draw->AddRectFilled(corner, ImVec2(corner.x + size, corner.y + size), colour, 3.0f);
    ImU32 arrows = ImGui::GetColorU32(ImGuiCol_Text);
    float mid = size * 0.5f;
    draw->AddLine(ImVec2(corner.x + 6, corner.y + mid), ImVec2(corner.x + size - 6, corner.y + mid), arrows);
    draw->AddLine(ImVec2(corner.x + mid, corner.y + 6), ImVec2(corner.x + mid, corner.y + size - 6), arrows);

    ImVec2 delta;
    if (!heldDrag(&delta)) return false;
    xy[0] += speed * delta.x;
    xy[1] -= speed * delta.y;  // screen y runs down, scene y up
    return true;
}

void beginFramedGroup(const char* title) {
    ImGui::BeginGroup();
    ImGui::Dummy(ImVec2(0.0f, framePadding * 0.5f));
    ImGui::Indent(framePadding);
    if (title[0] != '\0') ImGui::TextUnformatted(title);
}

void endFramedGroup(bool embossed) {
    ImGui::Unindent(framePadding);
    ImGui::Dummy(ImVec2(framePadding, framePadding * 0.5f));
    ImGui::EndGroup();
    ImVec2 from = ImGui::GetItemRectMin(), to = ImGui::GetItemRectMax();
    to.x += framePadding;
    ImU32 colour = ImGui::GetColorU32(ImGuiCol_Border, embossed ? 1.0f : 0.45f);
    ImGui::GetWindowDrawList()->AddRect(from, to, colour, 3.0f);
}
