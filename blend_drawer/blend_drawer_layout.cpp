#include "blend_drawer_layout.h"

#include "blend_drawer.h"
#include "blend_recipes.h"
#include "control_rects.h"

#include <imgui.h>

#include <string>

namespace {

std::string layerName;  // "back" or "front", for the names controls are recorded under

void record(const char* name) { recordControl(layerName + " " + name); }

// A list of the first count rows; a row beyond them shows by its label.
template <typename Entry>
bool rowList(const char* id, const char* name, int* field, const Entry* rows, int count, int known, float width) {
    bool changed = false;
    ImGui::SetNextItemWidth(width);
    // Every row at once: the drawer takes no wheel to scroll a list.
    const char* shown = *field >= 0 && *field < known ? rows[*field].label : "";
    bool open = ImGui::BeginCombo(id, shown, ImGuiComboFlags_HeightLarge);
    record(name);
    if (open) {
        for (int row = 0; row < count; ++row) {
            bool selected = row == *field;
            bool chosen = ImGui::Selectable(rows[row].label, selected);
            recordControl(std::string("item ") + rows[row].label);
            if (chosen && !selected) {
                *field = row;
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    return changed;
}

int destinationRows() { return saturateOnDestination() ? destinationFactorRowCount : destinationFactorRowCount - 1; }

void recipeList(DrawerFrame& frame, TextureLayer& layer) {
    int current = currentRecipe(layer);
    ImGui::SetNextItemWidth(180.0f);
    bool open = ImGui::BeginCombo("recipe", current >= 0 ? BlendRecipes[current].name : "(none)");
    record("recipe");
    if (!open) return;
    for (int r = 0; r < blendRecipeCount; ++r) {
        bool chosen = ImGui::Selectable(BlendRecipes[r].name, r == current);
        recordControl(std::string("item ") + BlendRecipes[r].name);
        if (chosen && r != current) {
            applyRecipe(layer, BlendRecipes[r]);
            frame.changed = true;
        }
    }
    ImGui::EndCombo();
}

// Picking a target is the command: the list shows no current item.
void copyAsList(DrawerFrame& frame, TextureLayer& layer) {
    ImGui::SetNextItemWidth(180.0f);
    bool open = ImGui::BeginCombo("##copy as", "Copy as", ImGuiComboFlags_HeightLarge);
    record("copy as");
    if (!open) return;
    for (int t = 0; t < codeTargetCount; ++t) {
        bool chosen = ImGui::Selectable(CodeTargets[t].label, false);
        recordControl(std::string("item ") + CodeTargets[t].label);
        if (chosen) {
            frame.copy = &layer;
            frame.copyTarget = CodeTarget(t);
        }
    }
    ImGui::EndCombo();
}

void layerSection(DrawerFrame& frame, const char* title, const char* name, TextureLayer& layer) {
    bool open = ImGui::BeginTabItem(title);
    layerName = name;
    record("tab");
    if (!open) return;
    ImGui::PushID(title);
    recipeList(frame, layer);
    ImGui::SameLine();
    copyAsList(frame, layer);
    const float list = 180.0f, equation = 160.0f;
    ImGui::TextUnformatted("colour");
    frame.changed |= rowList("##cs", "colour source", &layer.sourceFactor, SourceBlendFactors, sourceFactorRowCount, sourceFactorRowCount, list);
    ImGui::SameLine();
    frame.changed |= rowList("##cd", "colour destination", &layer.destinationFactor, DestinationBlendFactors, destinationRows(), destinationFactorRowCount, list);
    ImGui::SameLine();
    frame.changed |= rowList("##ce", "colour equation", &layer.colourEquation, BlendEquations, blendEquationCount, blendEquationCount, equation);
    bool linked = layer.alphaLinked != 0;
    bool toggled = ImGui::Checkbox("alpha as colour", &linked);
    record("alpha as colour");
    if (toggled) {
        // Unlinked, alpha starts from the factors it was taking.
        layer.alphaSourceFactor = layer.sourceFactor;
        layer.alphaDestinationFactor = layer.destinationFactor;
        layer.alphaLinked = linked ? 1 : 0;
        frame.changed = true;
    }
    ImGui::TextUnformatted("alpha ");
    ImGui::BeginDisabled(linked);
    int* alphaSource = linked ? &layer.sourceFactor : &layer.alphaSourceFactor;
    int* alphaDestination = linked ? &layer.destinationFactor : &layer.alphaDestinationFactor;
    frame.changed |= rowList("##as", "alpha source", alphaSource, SourceBlendFactors, sourceFactorRowCount, sourceFactorRowCount, list);
    ImGui::SameLine();
    frame.changed |= rowList("##ad", "alpha destination", alphaDestination, DestinationBlendFactors, destinationRows(), destinationFactorRowCount, list);
    ImGui::EndDisabled();
    ImGui::SameLine();
    frame.changed |= rowList("##ae", "alpha equation", &layer.alphaEquation, BlendEquations, blendEquationCount, blendEquationCount, equation);
    ImGui::SetNextItemWidth(2 * list);
    frame.changed |= ImGui::SliderFloat4("constant", layer.constantColour, 0.0f, 1.0f, "%.3f",
                                         ImGuiSliderFlags_AlwaysClamp | ImGuiSliderFlags_NoInput);
    record("constant");
    bool premultiplied = layer.premultiplied != 0;
    bool ticked = ImGui::Checkbox("premultiplied texture", &premultiplied);
    record("premultiplied texture");
    if (ticked) {
        layer.premultiplied = premultiplied ? 1 : 0;
        frame.reload = &layer;
    }
    ImGui::PopID();
    ImGui::EndTabItem();
}

}  // namespace

void styleBlendDrawer() {
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 0.0f;
}

DrawerFrame layoutBlendDrawer(const SceneRect& area, int height) {
    DrawerFrame frame;
    // In the scene's top right corner, clear of the middle of the layers.
    ImGui::SetNextWindowPos(ImVec2(float(area.x + area.width) - 6.0f, float(height - area.y - area.height) + 6.0f),
                            ImGuiCond_Always, ImVec2(1.0f, 0.0f));
    ImGui::SetNextWindowBgAlpha(1.0f);  // what lies under it would only confuse
    ImGui::Begin("Blend drawer", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoCollapse);
    // The front layer's tab first: its blend is the one on show.
    if (ImGui::BeginTabBar("layers")) {
        layerSection(frame, "Front layer", "front", scene.front);
        layerSection(frame, "Back layer", "back", scene.back);
        ImGui::EndTabBar();
    }
    ImGui::End();
    return frame;
}
