/*
 * Lays out the panel's controls for one frame and reports what they did. The column functions
 * share one LayoutPass: the bound widgets write straight to the scene and are noted as changes,
 * while committed paths and pressed buttons add an id, so that no action runs in the middle of a
 * frame. The three path edits outlive the frame; resetControlPanel empties them and
 * refreshPathFields brings them in line with the scene after an action.
 */
#include "panel_layout.h"

#include "arcball.h"
#include "control_panel.h"
#include "imgui_input.h"
#include "layer_textures.h"
#include "panel_widgets.h"
#include "ui_scale.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace {

PathEdit backPathEdit, frontPathEdit, folderPathEdit;

// A label on the left of its control, as the panel's users know it; controls
// line up behind the widest label of their group.
void label(const char* text, const char* widestLabel) {
    // Taken before the text is drawn, so the control's place depends on the widest label alone:
    // "red:" and "grn:" both put it at start plus the width of "grn:" plus the gap.
    float start = ImGui::GetCursorPosX();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(text);
    ImGui::SameLine();
    ImGui::SetCursorPosX(start + ImGui::CalcTextSize(widestLabel).x + scaled(4.0f));
}

// One pass over the controls: whether any changed its field, and which fired.
struct LayoutPass {
    PanelFrame result;
    // The control is an argument, so it is laid out before the test; written as changed ||
    // control(), the controls after the first change would vanish for that frame.
    void note(bool fieldChanged) { result.changed = result.changed || fieldChanged; }
    void fire(int id) { result.fired.push_back(id); }
};

void backgroundColumn(LayoutPass& pass) {
    beginFramedGroup("Background Color");
    const char* labels[3] = {"red:", "grn:", "blu:"};
    // Text after ## is not shown but still makes the ImGui id; label() draws the visible name.
    const char* ids[3] = {"##red", "##grn", "##blu"};
    for (int c = 0; c < 3; ++c) {
        label(labels[c], "grn:");
        pass.note(boundClampedFloat(ids[c], &scene.backgroundColor[c], scaled(70.0f)));
        recordControl(labels[c]);
    }
    endFramedGroup(true);
    pass.note(boundCheckbox("Render background", &scene.renderBackground));
    recordControl("Render background");
}

// One row of the textures group; the folder row passes a null visible and so gets no checkbox.
void pathRow(LayoutPass& pass, const char* text, const char* id, char* field, PathEdit& edit, int fieldId,
             int* visible, const char* visibleId, const char* buttonId, int buttonControl,
             const char* problem = "") {
    beginFramedGroup("");
    // The same widest label in all three rows lines up their fields, though each row is a group of
    // its own.
    label(text, "Front Texture:");
    // A commit has already written the scene's field, so it counts as a change as well as firing
    // its id.
    if (boundPathField(id, field, edit, scaled(140.0f), problem)) {
        pass.note(true);
        pass.fire(fieldId);
    }
    recordControl(text);
    if (visible != nullptr) {
        ImGui::SameLine();
        pass.note(boundCheckbox(visibleId, visible));
        recordControl(visibleId);
    }
    ImGui::SameLine();
    // Narrow, as the row's browse buttons are meant to be: just wide enough for "...".
    float narrow = ImGui::CalcTextSize("...").x + 2.0f * ImGui::GetStyle().FramePadding.x;
    // The three buttons read "..." alike; the part after ## keeps their ids apart.
    if (ImGui::Button(buttonId, ImVec2(narrow, 0.0f))) pass.fire(buttonControl);
    recordControl(buttonId);
    endFramedGroup(false);
}

void texturesColumn(LayoutPass& pass) {
    beginFramedGroup("Textures");
    pathRow(pass, "Back Texture:", "##backTexture", scene.back.texturePath, backPathEdit, BackPathField,
            &scene.back.visible, "##backVisible", "...##back", BackBrowseButton);
    pathRow(pass, "Front Texture:", "##frontTexture", scene.front.texturePath, frontPathEdit, FrontPathField,
            &scene.front.visible, "##frontVisible", "...##front", FrontBrowseButton);
    pathRow(pass, "Texture Path:", "##texturePath", scene.textureFolder, folderPathEdit, FolderPathField,
            nullptr, nullptr, "...##folder", FolderBrowseButton, textureFolderProblem());
    if (ImGui::Button("Reload Textures")) pass.fire(ReloadButton);
    recordControl("Reload Textures");
    endFramedGroup(true);
    pass.note(boundCheckbox("Rotate front", &scene.front.spinning));
    recordControl("Rotate front");
    pass.note(boundCheckbox("Rotate back", &scene.back.spinning));
    recordControl("Rotate back");
}

void blendRollout(LayoutPass& pass, const char* title, const char* layerName, TextureLayer& layer) {
    // Returning before PushID keeps the id stack balanced when the header is folded.
    if (!ImGui::CollapsingHeader(title, ImGuiTreeNodeFlags_DefaultOpen)) return;
    std::string name = layerName;
    // Both rollouts use ##src and ##dst, which would clash without the layer's name on the id
    // stack.
    ImGui::PushID(layerName);
    label("Src:", "Src:");
    pass.note(boundFactorList("##src", name + " Src:", &layer.sourceFactor, SourceBlendFactors,
                               sourceBlendFactorCount, sourceFactorRowCount, scaled(175.0f)));
    label("Dst:", "Src:");
    pass.note(boundFactorList("##dst", name + " Dst:", &layer.destinationFactor, DestinationBlendFactors,
                               destinationBlendFactorCount, destinationFactorRowCount, scaled(175.0f)));
    ImGui::PopID();
}

void motionColumn(LayoutPass& pass) {
    ImGui::BeginGroup();
    blendRollout(pass, "Back Texture BlendMode", "back", scene.back);
    blendRollout(pass, "Front Texture BlendMode", "front", scene.front);
    beginFramedGroup("");
    const float size = scaled(60.0f);
    ImGui::BeginGroup();
    ImGui::TextUnformatted("Rotation");
    pass.note(rotationBall("##rotation", scene.rotation, size));
    recordControl("Rotation");
    ImGui::EndGroup();
    ImGui::SameLine(0.0f, scaled(24.0f));
    ImGui::BeginGroup();
    ImGui::TextUnformatted("Translation");
    // Dividing by the scale makes a drag count the same on a larger panel: 10 pixels at scale 1
    // and 20 at scale 2 both add 1.0.
    pass.note(translationPad("##translation", scene.translation, size, 0.1f / uiScale()));
    recordControl("Translation");
    ImGui::EndGroup();
    endFramedGroup(true);
    ImGui::EndGroup();
}

}  // namespace

void stylePanel() {
    // Sizes are those of scale 1; buildControlPanel scales the context after this call.
    ImGui::StyleColorsLight();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = ImVec2(6.0f, 5.0f);
    style.ItemSpacing = ImVec2(6.0f, 3.0f);
    style.FramePadding = ImVec2(4.0f, 2.0f);
    style.WindowRounding = 0.0f;
    style.WindowBorderSize = 0.0f;
    style.FrameBorderSize = 1.0f;
}

PanelFrame layoutControlPanel() {
    forgetControls();
    LayoutPass pass;
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(io.DisplaySize);
    // Scrollbars only where a window narrower (or a scale larger) than the
    // layout leaves controls beyond the panel's edge; at 700 none shows.
    ImGui::Begin("Palvane panel", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
    tabStopsEverywhere();
    const float columnGap = scaled(10.0f);
    ImGui::BeginGroup();
    backgroundColumn(pass);
    ImGui::EndGroup();
    ImGui::SameLine(0.0f, columnGap);
    ImGui::BeginGroup();
    texturesColumn(pass);
    ImGui::EndGroup();
    ImGui::SameLine(0.0f, columnGap);
    motionColumn(pass);
    endTabStops();
    // ImGui wants End after Begin even when Begin returned false, so its result is not tested.
    ImGui::End();
    return pass.result;
}

void resetControlPanel() {
    setIdentity(scene.rotation);
    for (PathEdit* edit : {&backPathEdit, &frontPathEdit, &folderPathEdit}) *edit = PathEdit();
}

void refreshPathFields() {
    // A field that is not being edited needs nothing here, since it is copied afresh from the
    // scene each frame.
    refreshPathEdit(backPathEdit, scene.back.texturePath);
    refreshPathEdit(frontPathEdit, scene.front.texturePath);
    refreshPathEdit(folderPathEdit, scene.textureFolder);
}
