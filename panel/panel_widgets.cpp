/*
 * Draws the panel's controls and writes a user's change into the bound field. Path fields also
 * keep a PathEdit between frames: boundPathField starts and commits the edit, refreshPathEdit may
 * ask for new text, and replaceEditedText puts it into ImGui's active field when that is next
 * drawn. The ball and the pad share heldDrag, which turns pointer movement on a held item into a
 * delta. The framed group calls must come in pairs, as endFramedGroup outlines what was laid out
 * since beginFramedGroup.
 */
#include "panel_widgets.h"

#include "arcball.h"
#include "control_rects.h"
#include "ui_scale.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The frame's padding as laid out at scale 1, at the display's.
float framePadding() { return scaled(4.0f); }

const ImVec4 tooLongBorder(0.85f, 0.1f, 0.1f, 1.0f);
const ImVec4 tooLongFill(1.0f, 0.85f, 0.85f, 1.0f);

// Puts the field's text in ImGui's edit state, where a sync asked for it. The
// text the field had on activation goes too, or Escape would bring back the old.
int replaceEditedText(ImGuiInputTextCallbackData* data) {
    auto* edit = static_cast<PathEdit*>(data->UserData);
    // The callback runs on every frame of an active field, so the flag makes a request take effect
    // once.
    if (!edit->replace) return 0;
    edit->replace = false;
    data->DeleteChars(0, data->BufTextLen);
    data->InsertChars(0, edit->replacement.c_str());
    if (ImGuiInputTextState* state = ImGui::GetInputTextState(ImGui::GetActiveID())) {
        state->InitialTextA.resize(int(edit->replacement.size()) + 1);
        std::memcpy(state->InitialTextA.Data, edit->replacement.c_str(), edit->replacement.size() + 1);
    }
    return 0;
}

// Two colours and one variable go on the stacks; popRefused must take off the same number.
void pushRefused() {
    ImGui::PushStyleColor(ImGuiCol_Border, tooLongBorder);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, tooLongFill);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 2.0f);
}

void popRefused() {
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(2);
}

// Right under the field, over whatever lies there, while it holds.
void sayUnderField(const char* message) {
    // Reads the last item's rectangle, so it must run before another item is added; the message
    // itself takes no room in the layout.
    ImVec2 at(ImGui::GetItemRectMin().x, ImGui::GetItemRectMax().y + 1.0f);
    ImVec2 size = ImGui::CalcTextSize(message);
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    draw->AddRectFilled(at, ImVec2(at.x + size.x + 6.0f, at.y + size.y + 2.0f), ImGui::GetColorU32(tooLongBorder));
    draw->AddText(ImVec2(at.x + 3.0f, at.y + 1.0f), IM_COL32_WHITE, message);
}

// The drag of an item that was already held in the previous frame; the first
// frame's delta belongs to the move before the press.
bool heldDrag(ImVec2* delta) {
    if (!ImGui::IsItemActive() || ImGui::IsItemActivated()) return false;
    *delta = ImGui::GetIO().MouseDelta;
    return delta->x != 0.0f || delta->y != 0.0f;
}

void sayTooLong(std::size_t length) {
    char message[96];
    std::snprintf(message, sizeof message, "too long: %zu bytes, at most %zu", length, longestTypedPath);
    sayUnderField(message);
}

}  // namespace

bool boundPathField(const char* id, char* field, PathEdit& edit, float width, const char* problem) {
    ImGui::SetNextItemWidth(width);
    if (!edit.editing) {
        // Shown from a copy: a path of 300 characters or more stays whole, and
        // nothing is written to the field until the user commits an edit.
        std::string shown = field;
        bool refused = problem != nullptr && problem[0] != '\0';
        if (refused) pushRefused();
        // Both branches use the same id, so ImGui carries the focus from this call to the editing
        // call of the next frame.
        ImGui::InputText(id, &shown);
        if (refused) {
            popRefused();
            sayUnderField(problem);
        }
        edit.itemId = ImGui::GetItemID();
        if (ImGui::IsItemActivated()) {
            edit.original = field;
            edit.text = shown;
            edit.editing = true;
        }
        return false;
    }
    // Decided once before the field runs: typing may cross the limit inside InputText, and the pop
    // must match the push.
    bool tooLong = edit.text.size() > longestTypedPath;
    if (tooLong) pushRefused();
    ImGui::InputText(id, &edit.text, ImGuiInputTextFlags_CallbackAlways, replaceEditedText, &edit);
    edit.itemId = ImGui::GetItemID();
    if (tooLong) {
        popRefused();
        sayTooLong(edit.text.size());
    }
    if (ImGui::IsItemActive()) return false;
    if (edit.text.size() > longestTypedPath) return false;  // kept on show until it fits
    edit.editing = false;
    // Escape makes ImGui put back the text from activation, so it ends up equal to original and
    // nothing is written.
    if (edit.text == edit.original) return false;
    std::memcpy(field, edit.text.c_str(), edit.text.size() + 1);
    return true;
}

void refreshPathEdit(PathEdit& edit, const char* field) {
    // A sync for some other reason must not disturb typing: an edit begun from "a.png" goes on
    // while the field still holds "a.png".
    if (!edit.editing || edit.original == field) return;
    edit.original = field;
    // An active field has its own copy inside ImGui, which the callback replaces; otherwise ending
    // the edit is enough, since the next frame shows the field. The null test comes first because
    // GetActiveID needs a context.
    if (ImGui::GetCurrentContext() != nullptr && ImGui::GetActiveID() == edit.itemId) {
        edit.replacement = field;
        edit.replace = true;
    } else {
        edit.editing = false;
    }
}

bool boundCheckbox(const char* label, int* field) {
    bool ticked = *field != 0;
    if (!ImGui::Checkbox(label, &ticked)) return false;
    *field = ticked ? 1 : 0;
    return true;
}

bool boundClampedFloat(const char* id, float* field, float width) {
    ImGui::SetNextItemWidth(width);
    // AlwaysClamp holds typed values to the range too, so 1.7 becomes 1.0; a full sweep takes 200
    // pixels at 0.005 each.
    return ImGui::DragFloat(id, field, 0.005f, 0.0f, 1.0f, "%.3f", ImGuiSliderFlags_AlwaysClamp);
}

bool boundFactorList(const char* id, const std::string& name, int* field, const BlendFactorEntry* rows,
                     int rowCount, int knownRowCount, float width) {
    bool changed = false;
    // A factor set elsewhere (the blend drawer's) shows by its name all the same.
    const char* preview = *field >= 0 && *field < knownRowCount ? rows[*field].label : "";
    // The rectangle is worked out beforehand because, with the list open, the last item is a row
    // and not the box.
    ImVec2 at = ImGui::GetCursorScreenPos();
    recordControlAt(name, {at.x, at.y, at.x + width, at.y + ImGui::GetFrameHeight()});
    ImGui::SetNextItemWidth(width);
    if (ImGui::BeginCombo(id, preview, ImGuiComboFlags_HeightLargest)) {
        for (int row = 0; row < rowCount; ++row) {
            // With 8 rows offered and 11 known, a field of 9 shows its label above but marks no
            // row.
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
    // The button is the item that IsItemActive and heldDrag ask about; the drawing below adds no
    // item of its own.
    ImGui::InvisibleButton(id, ImVec2(diameter, diameter));
    float radius = diameter * 0.5f;
    ImVec2 centre(corner.x + radius, corner.y + radius);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    ImU32 colour = ImGui::GetColorU32(ImGui::IsItemActive() ? ImGuiCol_ButtonActive : ImGuiCol_Button);
    draw->AddCircleFilled(centre, radius - 1, colour, 32);
    draw->AddCircle(centre, radius - 1, ImGui::GetColorU32(ImGuiCol_Border), 32);
    // The matrix's x and y axes, so that the ball shows how the layers are turned.
    draw->AddLine(centre, ImVec2(centre.x + matrix[0] * radius * 0.8f, centre.y - matrix[1] * radius * 0.8f),
                  IM_COL32(200, 40, 40, 255), scaled(2.0f));
    draw->AddLine(centre, ImVec2(centre.x + matrix[4] * radius * 0.8f, centre.y - matrix[5] * radius * 0.8f),
                  IM_COL32(40, 160, 40, 255), scaled(2.0f));

    ImVec2 delta;
    if (!heldDrag(&delta)) return false;
    ImVec2 now = ImGui::GetIO().MousePos;
    // With radius 30 and centre (100, 100), a pointer at (115, 85) gives (0.5, 0.5); a delta of
    // (3, -3) puts the drag's start at (0.4, 0.4). Y flips because the screen's runs down.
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
    float inset = scaled(6.0f);
    draw->AddLine(ImVec2(corner.x + inset, corner.y + mid), ImVec2(corner.x + size - inset, corner.y + mid), arrows,
                  scaled(1.0f));
    draw->AddLine(ImVec2(corner.x + mid, corner.y + inset), ImVec2(corner.x + mid, corner.y + size - inset), arrows,
                  scaled(1.0f));

    ImVec2 delta;
    if (!heldDrag(&delta)) return false;
    xy[0] += speed * delta.x;
    xy[1] -= speed * delta.y;  // screen y runs down, scene y up
    return true;
}

void beginFramedGroup(const char* title) {
    ImGui::BeginGroup();
    ImGui::Dummy(ImVec2(0.0f, framePadding() * 0.5f));
    ImGui::Indent(framePadding());
    if (title[0] != '\0') ImGui::TextUnformatted(title);
}

void endFramedGroup(bool embossed) {
    ImGui::Unindent(framePadding());
    ImGui::Dummy(ImVec2(framePadding(), framePadding() * 0.5f));
    ImGui::EndGroup();
    // After EndGroup the last item is the whole group, so these corners enclose all its controls;
    // the right padding is added to the outline only.
    ImVec2 from = ImGui::GetItemRectMin(), to = ImGui::GetItemRectMax();
    to.x += framePadding();
    ImU32 colour = ImGui::GetColorU32(ImGuiCol_Border, embossed ? 1.0f : 0.45f);
    ImGui::GetWindowDrawList()->AddRect(from, to, colour, 3.0f);
}
