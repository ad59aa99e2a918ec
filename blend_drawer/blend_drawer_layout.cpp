#include "blend_drawer_layout.h"

#include "blend_drawer.h"
#include "advanced_blending.h"
#include "dual_source.h"
#include "blend_recipes.h"
#include "compositing_operators.h"
#include "operators_on_context.h"
#include "example_writing.h"
#include "layer_blend.h"
#include "layer_sampling.h"
#include "control_rects.h"
#include "imgui_input.h"
#include "render_target_view.h"
#include "target_formats.h"
#include "ui_scale.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <string>

namespace {

std::string recordedAs;  // "back", "front", "layer 3", for the names controls are recorded under
int shownLayer = 1;  // the index of the layer whose tab is laid out

// ImGui 1.86 gives a window that scrolls across no scrollbar down when only
// the scrollbar across takes the last of its height: the last frame's drawer
// tells whether this one needs one all the same.
bool scrollsDownToo = false;

void noteScrollbars() {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    float needed = window->ContentSize.y + window->WindowPadding.y * 2.0f;
    scrollsDownToo = window->ScrollbarX && needed > window->InnerRect.GetHeight() + 0.5f;
}

void record(const char* name) { recordControl(recordedAs + " " + name); }

const float margin = 6.0f;  // between the drawer and the scene's edges

// Colours as the scene keeps them: floats kept within 0 to 1, shown as such.
const ImGuiColorEditFlags colourEditing = ImGuiColorEditFlags_Float | ImGuiColorEditFlags_DisplayRGB;

// Wide enough for the longest row and the list's arrow.
float fitting(float widestText) { return widestText + ImGui::GetStyle().FramePadding.x * 2.0f + ImGui::GetFrameHeight(); }

template <typename Entry>
float listWidth(const Entry* rows, int count) {
    float widest = 0.0f;
    for (int row = 0; row < count; ++row) widest = std::max(widest, ImGui::CalcTextSize(rows[row].label).x);
    return fitting(widest);
}

// The colour editors: as wide as two factor lists.
float colourEditWidth() { return 2.0f * listWidth(SourceBlendFactors, sourceFactorRowCount); }

float recipeListWidth() {
    float widest = ImGui::CalcTextSize("(none)").x;
    for (int r = 0; r < blendRecipeCount; ++r) widest = std::max(widest, ImGui::CalcTextSize(BlendRecipes[r].name).x);
    for (const CompositingOperator& op : CompositingOperators) widest = std::max(widest, ImGui::CalcTextSize(op.name).x);
    return fitting(widest);
}

// The next list's rows, all at once where the scene has the room, above or
// below the list; else as many as fit, and the wheel scrolls them.
float fitNextList() {
    ImGuiStyle& style = ImGui::GetStyle();
    float display = ImGui::GetIO().DisplaySize.y, pad = style.DisplaySafeAreaPadding.y;
    float top = ImGui::GetCursorScreenPos().y, bottom = top + ImGui::GetFrameHeight();
    float room = std::max(std::max(display - pad - bottom, top - pad), ImGui::GetFrameHeight());
    ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(FLT_MAX, room));
    return room;
}

// A list that opens longer than its room shows its current row in the middle.
// ImGui 1.86 scrolls the row into view from the size the list's window had
// when last shown (every list shares it), so the same list opened scrolled to
// its end one time and not the next.
void openAtCurrentRow(float room, int current) {
    if (!ImGui::IsWindowAppearing() || current < 0) return;
    float row = ImGui::GetTextLineHeightWithSpacing();
    float shown = room - 2.0f * ImGui::GetStyle().WindowPadding.y;
    ImGui::SetScrollY(std::max(0.0f, (float(current) + 0.5f) * row - 0.5f * shown));
}

// Why a row cannot be picked here: "" for one that can. The SRC1 factors
// need a dual-source draw buffer.
template <typename Entry>
const char* rowMissing(const Entry&) {
    return "";
}
const char* rowMissing(const BlendFactorEntry& row) { return isDualSourceFactor(row.factor) ? dualSourceMissing() : ""; }

// A list of the first count rows; a row beyond them shows by its label, and
// one the context lacks shows disabled with the reason.
template <typename Entry>
bool rowList(const char* id, const char* name, int* field, const Entry* rows, int count, int known) {
    bool changed = false;
    ImGui::SetNextItemWidth(listWidth(rows, known));
    const char* shown = *field >= 0 && *field < known ? rows[*field].label : "";
    float room = fitNextList();
    bool open = ImGui::BeginCombo(id, shown);
    record(name);
    if (open) {
        for (int row = 0; row < count; ++row) {
            bool selected = row == *field;
            const char* missing = rowMissing(rows[row]);
            ImGui::BeginDisabled(missing[0] != '\0');
            bool chosen = ImGui::Selectable(rows[row].label, selected);
            ImGui::EndDisabled();
            if (missing[0] != '\0' && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
                ImGui::SetTooltip("%s", missing);
            recordControl(std::string("item ") + rows[row].label);
            if (chosen && !selected) {
                *field = row;
                changed = true;
            }
            if (selected) ImGui::SetItemDefaultFocus();
        }
        openAtCurrentRow(room, *field);
        ImGui::EndCombo();
    }
    return changed;
}

// The same over a table's values: the stage stores GL's names, the list
// shows the row that holds the value.
template <typename Entry, typename Value>
bool valueList(const char* id, const char* name, GLenum* field, const Entry* rows, Value Entry::*value, int count,
               int known) {
    int current = -1;
    for (int row = 0; row < known && current < 0; ++row)
        if (GLenum(rows[row].*value) == *field) current = row;
    int chosen = current;
    if (!rowList(id, name, &chosen, rows, count, known)) return false;
    *field = GLenum(rows[chosen].*value);
    return true;
}

int destinationRows() { return saturateOnDestination() ? destinationFactorRowCount : destinationFactorRowCount - 1; }

// The recipes everyone names, then the canvas's operators in a group of their
// own; an operator shows as the current recipe before a classic one with the
// same factors, since it also says the texture is premultiplied.
// What to give a dual-source recipe's second colour.
const char* dualRecipeTip(const BlendRecipe& recipe) {
    if (recipe.source == GL_ONE)  // tinted glass
        return "Reflection added, transmission multiplied: the second colour (src1...)\n"
               "is what the glass lets through of what is behind.";
    return "The glyph's colour as the texture, its per-channel coverage as the second\n"
           "texture (src1...): try glyph-lcd.tga of the samples.";
}

void recipeRow(DrawerFrame& frame, TextureLayer& layer, int r, int current) {
    // The dual-source recipes need a dual-source draw buffer.
    bool dual = isDualSourceFactor(BlendRecipes[r].source) || isDualSourceFactor(BlendRecipes[r].destination);
    ImGui::BeginDisabled(dual && !dualSourceOffered());
    bool chosen = ImGui::Selectable(BlendRecipes[r].name, r == current);
    ImGui::EndDisabled();
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled) && dual)
        ImGui::SetTooltip("%s", dualSourceOffered() ? dualRecipeTip(BlendRecipes[r]) : dualSourceMissing());
    recordControl(std::string("item ") + BlendRecipes[r].name);
    if (chosen && r != current) {
        bool wasPremultiplied = layer.blend.premultipliedSource;
        applyRecipe(layer, BlendRecipes[r]);
        frame.changed = true;
        if (layer.blend.premultipliedSource != wasPremultiplied) frame.reload = shownLayer;
    }
    if (r == current) ImGui::SetItemDefaultFocus();
}

void recipeList(DrawerFrame& frame, TextureLayer& layer) {
    int currentOp = currentOperator(layer);
    int current = currentOp >= 0 ? -1 : currentRecipe(layer);
    const char* shown = currentOp >= 0 ? CompositingOperators[currentOp].name : current >= 0 ? BlendRecipes[current].name : "(none)";
    ImGui::SetNextItemWidth(recipeListWidth());
    float room = fitNextList();
    bool open = ImGui::BeginCombo("recipe", shown);
    record("recipe");
    if (!open) return;
    for (int r = 0; r < classicRecipeCount; ++r) recipeRow(frame, layer, r, current);
    ImGui::Separator();
    ImGui::TextDisabled("canvas and CSS, on premultiplied colour");
    // Names the classic recipes have too (multiply, screen...): an ID space of their own.
    ImGui::PushID("operators");
    for (int o = 0; o < compositingOperatorCount; ++o) {
        const CompositingOperator& op = CompositingOperators[o];
        const char* why = "";
        bool drawable = operatorDrawable(op, &why);
        ImGui::BeginDisabled(!drawable);
        bool chosen = ImGui::Selectable(op.name, o == currentOp);
        ImGui::EndDisabled();
        if (!drawable && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", why);
        recordControl(std::string("item operator ") + op.name);
        if (chosen && o != currentOp) {
            bool wasPremultiplied = layer.blend.premultipliedSource;
            applyOperator(layer, op);
            frame.changed = true;
            if (!wasPremultiplied) frame.reload = shownLayer;
        }
        if (o == currentOp) ImGui::SetItemDefaultFocus();
    }
    ImGui::PopID();
    // Last, a group of their own: they need a layer's second colour too.
    ImGui::Separator();
    ImGui::TextDisabled("dual-source: the second colour too");
    for (int r = classicRecipeCount; r < blendRecipeCount; ++r) recipeRow(frame, layer, r, current);
    // Rows in the order shown, a separator's text line among them.
    const int operatorsAt = classicRecipeCount + 1, dualAt = operatorsAt + compositingOperatorCount + 1;
    openAtCurrentRow(room, currentOp >= 0                   ? operatorsAt + currentOp
                           : current >= classicRecipeCount ? dualAt + current - classicRecipeCount
                                                           : current);
    ImGui::EndCombo();
}

// Picking a target is the command: the list shows no current item.
void copyAsList(DrawerFrame& frame) {
    // As wide as its name: the list opens as wide as its targets.
    ImGui::SetNextItemWidth(fitting(ImGui::CalcTextSize("Copy as").x));
    fitNextList();
    bool open = ImGui::BeginCombo("##copy as", "Copy as");
    record("copy as");
    if (!open) return;
    for (int t = 0; t < codeTargetCount; ++t) {
        bool chosen = ImGui::Selectable(CodeTargets[t].label, false);
        recordControl(std::string("item ") + CodeTargets[t].label);
        if (chosen) {
            frame.copy = shownLayer;
            frame.copyTarget = CodeTarget(t);
        }
    }
    ImGui::EndCombo();
}

// The scene as a runnable example of a target, saved through a dialog after
// the frame: the list is the command, as Copy as is.
void exampleList(DrawerFrame& frame) {
    ImGui::SetNextItemWidth(fitting(ImGui::CalcTextSize("Save as example...").x));
    fitNextList();
    bool open = ImGui::BeginCombo("##example", "Save as example...");
    record("save as example");
    if (!open) return;
    for (int t = 0; t < exampleTargetCount; ++t) {
        bool chosen = ImGui::Selectable(ExampleTargets[t].label, false);
        recordControl(std::string("item ") + ExampleTargets[t].label);
        if (chosen) frame.example = t;
    }
    ImGui::EndCombo();
}

// A logic op on replaces blending (on the window's fixed-point buffer): the
// rows above stay as set and count again once it is off.
void logicOpRow(DrawerFrame& frame, TextureLayer& layer) {
    ImGui::TextUnformatted("logic op");
    ImGui::SameLine();
    frame.changed |= valueList("##lo", "logic op", &layer.blend.logicOp, LogicOps, &LogicOpEntry::operation,
                               logicOpRowCount, logicOpRowCount);
    if (layer.blend.logicOp == 0) return;
    ImGui::SameLine();
    ImGui::TextUnformatted("replaces blending while on");
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("On a fixed-point colour buffer, as OpenGL defines it, the logic op works on the stored\n"
                          "bytes instead of blending: the factors and equations above stay as they are set and\n"
                          "blend again once the logic op is off. A float or sRGB render target takes no logic op,\n"
                          "and blending stays off all the same: the layer's colour is written as it is.");
}

// The channels the layer writes: one it does not keeps what the frame held.
void writeMaskRow(DrawerFrame& frame, TextureLayer& layer) {
    static const char* const channels[4] = {"R", "G", "B", "A"};
    ImGui::TextUnformatted("write");
    for (int c = 0; c < 4; ++c) {
        ImGui::SameLine();
        frame.changed |= ImGui::Checkbox(channels[c], &layer.blend.writeMask[c]);
        record((std::string("write ") + channels[c]).c_str());
    }
}

// The list's entry for a layer: its number, and for the first two the
// panel's name of them.
std::string listLabel(int index) {
    return std::to_string(index + 1) + (index == 0 ? " back" : index == 1 ? " front" : "");
}

// A disabled one says why over it.
bool button(const char* label, bool enabled, const char* whyNot = nullptr) {
    ImGui::BeginDisabled(!enabled);
    bool pressed = ImGui::SmallButton(label);
    ImGui::EndDisabled();
    if (!enabled && whyNot != nullptr && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        ImGui::SetTooltip("%s", whyNot);
    recordControl(std::string("list ") + label);
    return pressed && enabled;
}

// The layers bottom to top, the selected one's settings below: a click
// selects, a drag onto another entry moves the layer there; beside them,
// what the list can do to the selected one.
void layerList(const SceneState& scene, DrawerFrame& frame) {
    int selected = std::clamp(scene.selectedLayer, 0, scene.layerCount - 1);
    ImGui::TextUnformatted("layers");
    ImGui::SameLine();
    // The buttons stand where a full list ends, so that add stays under the
    // pointer as the list grows.
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    float listEnd = ImGui::GetCursorPosX();
    for (int i = 0; i < maxLayerCount; ++i) listEnd += ImGui::CalcTextSize(listLabel(i).c_str()).x + (i > 0 ? spacing : 0.0f);
    for (int i = 0; i < scene.layerCount; ++i) {
        if (i > 0) ImGui::SameLine();
        std::string label = listLabel(i);
        ImGui::PushID(i);
        if (ImGui::Selectable(label.c_str(), i == selected, 0, ImVec2(ImGui::CalcTextSize(label.c_str()).x, 0.0f)) &&
            i != selected) {
            frame.edit = ListEdit::Select;
            frame.layer = i;
        }
        recordControl("list " + label);
        if (ImGui::BeginDragDropSource()) {
            ImGui::SetDragDropPayload("layer", &i, sizeof i);
            ImGui::TextUnformatted(label.c_str());
            ImGui::EndDragDropSource();
        }
        if (ImGui::BeginDragDropTarget()) {
            if (const ImGuiPayload* dropped = ImGui::AcceptDragDropPayload("layer")) {
                int from = *static_cast<const int*>(dropped->Data);
                if (from != i) {
                    frame.edit = ListEdit::Move;
                    frame.layer = from;
                    frame.to = i;
                }
            }
            ImGui::EndDragDropTarget();
        }
        ImGui::PopID();
    }
    ImGui::SameLine(listEnd + 3.0f * spacing);
    bool room = scene.layerCount < maxLayerCount;
    const std::string full = std::to_string(maxLayerCount) + " layers at most";
    auto ask = [&](ListEdit edit, int to = -1) {
        frame.edit = edit;
        frame.layer = selected;
        frame.to = to;
    };
    if (button("add", room, full.c_str())) ask(ListEdit::Add);
    ImGui::SameLine();
    if (button("duplicate", room, full.c_str())) ask(ListEdit::Duplicate);
    ImGui::SameLine();
    if (button("remove", selected >= minLayerCount)) ask(ListEdit::Remove);
    ImGui::SameLine();
    if (button("down", selected > 0)) ask(ListEdit::Move, selected - 1);
    ImGui::SameLine();
    if (button("up", selected < scene.layerCount - 1)) ask(ListEdit::Move, selected + 1);
}

// A box for one of the record's 0-or-1 flags, recorded under its label.
void flagBox(DrawerFrame& frame, const char* label, int* flag) {
    bool on = *flag != 0;
    if (ImGui::Checkbox(label, &on)) {
        *flag = on ? 1 : 0;
        frame.changed = true;
    }
    record(label);
}

// A box for a flag of how the texture is read: a change reads it again.
void reloadingBox(DrawerFrame& frame, const char* label, int* flag) {
    bool on = *flag != 0;
    if (ImGui::Checkbox(label, &on)) {
        *flag = on ? 1 : 0;
        frame.reload = shownLayer;
    }
    record(label);
}

// Whether the layer is drawn and turns: what the panel's boxes hold for the
// first two.
void shownRow(DrawerFrame& frame, TextureLayer& layer) {
    flagBox(frame, "shown", &layer.visible);
    ImGui::SameLine();
    flagBox(frame, "spin", &layer.spinning);
}

// Where the layer lies, and the texture of the third and up, which the
// panel has no row for.
void placeRow(DrawerFrame& frame, TextureLayer& layer) {
    ImGui::SetNextItemWidth(scaled(60.0f));
    frame.changed |= ImGui::DragFloat("depth", &layer.depth, 0.01f, -1000.0f, 1000.0f, "%.3f", ImGuiSliderFlags_AlwaysClamp);
    record("depth");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(scaled(110.0f));
    frame.changed |= ImGui::DragFloat2("shift", layer.shift, 0.05f, -1000.0f, 1000.0f, "%.2f", ImGuiSliderFlags_AlwaysClamp);
    record("shift");
    ImGui::SameLine();
    flagBox(frame, "depth write", &layer.depthWrite);
    if (shownLayer < minLayerCount) return;
    ImGui::SameLine(0.0f, 3.0f * ImGui::GetStyle().ItemSpacing.x);
    ImGui::SetNextItemWidth(scaled(150.0f));
    // Read once committed, as the panel's path fields are at a reload.
    ImGui::InputText("##texture", layer.texturePath, pathBufferSize);
    record("texture");
    if (ImGui::IsItemDeactivatedAfterEdit()) frame.reload = shownLayer;
    ImGui::SameLine();
    if (ImGui::Button("...")) {
        frame.edit = ListEdit::ChooseTexture;
        frame.layer = shownLayer;
    }
    record("...");
    ImGui::SameLine();
    ImGui::TextUnformatted("texture");
}

// How the layer's texture reaches the blend: its filters and wrap, its
// anisotropy where the context has it, its size, and edge bleed on load. In
// a popup of its own, opened from the texture's row: a row more would bring
// the drawer down over the layers' middle in a 700 × 600 window.
void samplingPopup(DrawerFrame& frame, TextureLayer& layer) {
    bool opened = ImGui::Button("sampling...");
    record("sampling...");
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("How the texture reaches the blend. Try sprite.tga of the samples with straight alpha,\n"
                          "GL_LINEAR_MIPMAP_LINEAR and scale 0.2: z shows the magenta of its transparent texels\n"
                          "fringing the edge; the recipe fix dark fringes, or edge bleed, takes it away.");
    if (opened) ImGui::OpenPopup("sampling");
    if (!ImGui::BeginPopup("sampling")) return;
    frame.changed |= valueList("##mag", "mag filter", &layer.magFilter, MagFilters, &SamplerEntry::value,
                               magFilterCount, magFilterCount);
    ImGui::SameLine();
    // Without mipmaps the list offers the filters within a level alone.
    const char* noMipmaps = mipmapsMissing();
    frame.changed |= valueList("##min", "min filter", &layer.minFilter, MinFilters, &SamplerEntry::value,
                               noMipmaps[0] == '\0' ? minFilterCount : 2, minFilterCount);
    if (noMipmaps[0] != '\0' && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", noMipmaps);
    ImGui::SameLine();
    frame.changed |= valueList("##wrap", "wrap", &layer.wrap, WrapModes, &SamplerEntry::value, wrapModeCount,
                               wrapModeCount);
    ImGui::SameLine();
    float limit = anisotropyLimit();
    ImGui::BeginDisabled(limit <= 0.0f);
    ImGui::SetNextItemWidth(scaled(44.0f));
    frame.changed |= ImGui::DragFloat("aniso", &layer.anisotropy, 0.1f, 1.0f, std::max(1.0f, limit), "%.0f",
                                      ImGuiSliderFlags_AlwaysClamp);
    record("anisotropy");
    ImGui::EndDisabled();
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        if (limit > 0.0f)
            ImGui::SetTooltip("Anisotropic filtering, 1 to %.0f", double(limit));
        else
            ImGui::SetTooltip("%s", anisotropyMissing());
    }
    ImGui::SameLine();
    ImGui::SetNextItemWidth(scaled(50.0f));
    frame.changed |= ImGui::DragFloat("scale", &layer.scale, 0.01f, 0.05f, 4.0f, "%.2f", ImGuiSliderFlags_AlwaysClamp);
    record("scale");
    ImGui::SameLine();
    reloadingBox(frame, "edge bleed", &layer.edgeBleed);
    ImGui::EndPopup();
}

// The fragment's second colour, which the SRC1 factors read: in a popup
// beside the constant, which the row has room for, where another row would
// bring the drawer over the layers' middle.
void secondColourPopup(DrawerFrame& frame, TextureLayer& layer) {
    bool opened = ImGui::Button("src1...");
    record("src1...");
    if (ImGui::IsItemHovered()) {
        if (dualSourceOffered())
            ImGui::SetTooltip("The fragment's second output, which GL_SRC1_COLOR, GL_SRC1_ALPHA and their inverses\n"
                              "read (dual-source blending): a per-channel coverage, or a colour that filters what is there.");
        else
            ImGui::SetTooltip("No SRC1 factors: %s.", dualSourceMissing());
    }
    if (opened) ImGui::OpenPopup("second colour");
    if (!ImGui::BeginPopup("second colour")) return;
    ImGui::SetNextItemWidth(colourEditWidth());
    frame.changed |= ImGui::ColorEdit4("second colour", layer.secondColour,
                                       colourEditing | ImGuiColorEditFlags_AlphaBar | ImGuiColorEditFlags_AlphaPreviewHalf);
    record("second colour");
    // Or a texture of its own, sampled where and as the layer's is; the colour
    // applies while the path is empty. Read once committed.
    ImGui::SetNextItemWidth(scaled(200.0f));
    ImGui::InputText("##second texture", layer.secondTexture, pathBufferSize);
    record("second texture");
    if (ImGui::IsItemDeactivatedAfterEdit()) frame.reload = shownLayer;
    ImGui::SameLine();
    if (ImGui::Button("...##second")) {
        frame.edit = ListEdit::ChooseSecondTexture;
        frame.layer = shownLayer;
    }
    record("second texture ...");
    ImGui::SameLine();
    ImGui::TextUnformatted("second texture (empty: the colour)");
    ImGui::EndPopup();
}

// Alpha to coverage takes effect in a multisampled target alone: elsewhere
// the box is disabled with the reason (a setup may still have it on).
void coverageBox(const SceneState& scene, DrawerFrame& frame, TextureLayer& layer) {
    bool multisampled = scene.renderTarget != 0 && scene.targetSamples > 1;
    bool on = layer.alphaToCoverage != 0;
    ImGui::BeginDisabled(!multisampled);
    if (ImGui::Checkbox("a2c", &on)) {
        layer.alphaToCoverage = on;
        frame.changed = true;
    }
    ImGui::EndDisabled();
    record("alpha to coverage");
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        ImGui::SetTooltip(multisampled ? "Alpha to coverage (GL_SAMPLE_ALPHA_TO_COVERAGE): the layer's alpha covers that\n"
                                         "share of a pixel's samples, the others keep what is there."
                                       : "Alpha to coverage needs a multisampled target: a render target with 4 samples.");
}

void layerSection(SceneState& scene, DrawerFrame& frame, int index) {
    TextureLayer& layer = sceneLayer(scene, index);
    recordedAs = layerName(index);
    shownLayer = index;
    settleLayerRows(layer);  // a pick in the panel since the last frame counts before the drawer's
    LayerBlend& blend = layer.blend;
    ImGui::PushID(index);
    // On the list's row, which it follows: the drawer keeps its height.
    if (scene.transparency == WeightedBlended) {
        ImGui::SameLine();
        ImGui::TextDisabled("stage unused under OIT");
    }
    recipeList(frame, layer);
    ImGui::SameLine();
    copyAsList(frame);
    ImGui::SameLine();
    exampleList(frame);
    ImGui::SameLine(0.0f, 3.0f * ImGui::GetStyle().ItemSpacing.x);
    shownRow(frame, layer);
    placeRow(frame, layer);
    // An advanced equation sets colour and alpha alone: the factors and the
    // alpha row stay as set, unused, until it is put back.
    bool advanced = isAdvancedEquation(layerBlend(layer).colourEquation);
    ImGui::TextUnformatted("colour");
    ImGui::BeginDisabled(advanced);
    // The colour pair is the panel's rows too: set with them.
    GLenum source = blend.colourSource, destination = blend.colourDestination;
    bool paired = valueList("##cs", "colour source", &source, SourceBlendFactors, &BlendFactorEntry::factor,
                            sourceFactorRowCount, sourceFactorRowCount);
    ImGui::SameLine();
    paired |= valueList("##cd", "colour destination", &destination, DestinationBlendFactors, &BlendFactorEntry::factor,
                        destinationRows(), destinationFactorRowCount);
    if (paired) setColourFactors(layer, source, destination);
    frame.changed |= paired;
    ImGui::EndDisabled();
    ImGui::SameLine();
    int offered = advancedBlendOffered() ? equationRowCount : blendEquationCount;
    frame.changed |= valueList("##ce", "colour equation", &blend.colourEquation, BlendEquations,
                               &BlendEquationEntry::equation, offered, equationRowCount);
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip(advancedBlendOffered() ? "The advanced equations (GL_KHR_blend_equation_advanced) blend premultiplied colour\n"
                                                   "and set alpha with it: the factors and the alpha row are not used."
                                                 : "No advanced equations: %s.", advancedBlendMissing());
    bool linked = blend.alphaLinked;
    ImGui::BeginDisabled(advanced);
    bool toggled = ImGui::Checkbox("alpha as colour", &linked);
    record("alpha as colour");
    ImGui::EndDisabled();
    if (advanced) {
        ImGui::SameLine(0.0f, 3.0f * ImGui::GetStyle().ItemSpacing.x);
        ImGui::TextDisabled("factors unused: the equation sets colour and alpha");
    }
    if (toggled) {
        // Unlinked, alpha starts from the factors it was taking.
        blend.alphaSource = blend.colourSource;
        blend.alphaDestination = blend.colourDestination;
        blend.alphaLinked = linked;
        frame.changed = true;
    }
    // The box above the alpha row names it.
    ImGui::BeginDisabled(linked || advanced);
    // Linked, the row shows the colour's (and takes no pick).
    GLenum* alphaSource = linked ? &blend.colourSource : &blend.alphaSource;
    GLenum* alphaDestination = linked ? &blend.colourDestination : &blend.alphaDestination;
    frame.changed |= valueList("##as", "alpha source", alphaSource, SourceBlendFactors, &BlendFactorEntry::factor,
                               sourceFactorRowCount, sourceFactorRowCount);
    ImGui::SameLine();
    frame.changed |= valueList("##ad", "alpha destination", alphaDestination, DestinationBlendFactors,
                               &BlendFactorEntry::factor, destinationRows(), destinationFactorRowCount);
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::BeginDisabled(advanced);
    frame.changed |= valueList("##ae", "alpha equation", &blend.alphaEquation, BlendEquations,
                               &BlendEquationEntry::equation, blendEquationCount, blendEquationCount);
    ImGui::EndDisabled();
    // ImGui's colour editor: each channel dragged, or typed after a double-click
    // or ctrl+click; its swatch opens ImGui's picker.
    ImGui::SetNextItemWidth(colourEditWidth());
    frame.changed |= ImGui::ColorEdit4("constant", blend.constant, colourEditing | ImGuiColorEditFlags_AlphaBar |
                                                                          ImGuiColorEditFlags_AlphaPreviewHalf);
    record("constant");
    ImGui::SameLine();
    secondColourPopup(frame, layer);
    ImGui::SameLine();
    coverageBox(scene, frame, layer);
    logicOpRow(frame, layer);
    writeMaskRow(frame, layer);
    ImGui::SameLine(0.0f, 3.0f * ImGui::GetStyle().ItemSpacing.x);  // one row less: the drawer stays clear of the layers
    if (ImGui::Checkbox("premultiplied texture", &blend.premultipliedSource)) frame.reload = shownLayer;
    record("premultiplied texture");
    // Decoded when sampled: right for an sRGB target, the classic mistake for a linear one.
    ImGui::SameLine();
    reloadingBox(frame, "texture is sRGB", &layer.srgbTexture);
    ImGui::SameLine();
    samplingPopup(frame, layer);
    ImGui::PopID();
}

// Weighted blended OIT's own choices: the weight each fragment takes, the
// accumulation's format, and whether the textures are premultiplied already.
void weightedRow(SceneState& scene, DrawerFrame& frame) {
    ImGui::TextUnformatted("weight");
    ImGui::SameLine();
    frame.changed |= rowList("##weight", "weight", &scene.oitWeight, OitWeights, oitWeightCount, oitWeightCount);
    ImGui::SameLine();
    frame.changed |= rowList("##accumulation", "accumulation", &scene.oitAccumulation, OitAccumulations,
                             oitAccumulationCount, oitAccumulationCount);
    ImGui::SameLine();
    bool premultiplied = scene.oitTexturePremultiplied != 0;
    if (ImGui::Checkbox("textures premultiplied", &premultiplied)) {
        scene.oitTexturePremultiplied = premultiplied ? 1 : 0;
        frame.changed = true;
    }
    record("textures premultiplied");
    ImGui::SameLine();
    ImGui::TextDisabled("%s", OitWeights[std::clamp(scene.oitWeight, 0, oitWeightCount - 1)].formula);
}

// The stage after blending, for both layers: the framebuffer the scene is
// drawn into, and its samples.
void targetRow(SceneState& scene, const SceneTargets& targets, DrawerFrame& frame) {
    recordedAs = "scene";
    ImGui::TextUnformatted("target");
    ImGui::SameLine();
    frame.changed |= rowList("##target", "target", &scene.renderTarget, TargetFormats, targetFormatCount,
                             targetFormatCount);
    ImGui::SameLine();
    ImGui::BeginDisabled(scene.renderTarget == 0);  // the window has the samples it was made with
    bool four = scene.targetSamples == 4;
    if (ImGui::Checkbox("4 samples", &four)) {
        scene.targetSamples = four ? 4 : 1;
        frame.changed = true;
    }
    record("4 samples");
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::BeginDisabled(!sceneTargetFormat(scene).floating);  // only a float target stores past 1
    flagBox(frame, "show values over 1", &scene.markOverOne);
    ImGui::EndDisabled();
    // How the layers' transparency is drawn; the weighted form's choices on
    // a row of their own while it is on.
    ImGui::SameLine(0.0f, 3.0f * ImGui::GetStyle().ItemSpacing.x);
    static const NamedEntry shownTransparencies[transparencyCount] = {{"as blended"}, {"weighted blended OIT"}};
    frame.changed |= rowList("##transparency", "transparency", &scene.transparency, shownTransparencies,
                             transparencyCount, transparencyCount);
    if (scene.transparency == WeightedBlended) weightedRow(scene, frame);
    // Beside it, a second target to compare with.
    bool comparing = scene.compare != 0;
    if (ImGui::Checkbox("compare with", &comparing)) {
        compareTargets(scene, comparing);
        frame.changed = true;
    }
    record("compare with");
    ImGui::SameLine();
    ImGui::BeginDisabled(!comparing);
    // By target: a second format on the right. By transparency: the same
    // layers as blended on the left, weighted blended OIT on the right.
    frame.changed |= rowList("##compareBy", "compare by", &scene.compareBy, CompareBys, compareByCount, compareByCount);
    ImGui::SameLine();
    ImGui::BeginDisabled(scene.compareBy == CompareTransparency);
    frame.changed |= rowList("##compare", "compare target", &scene.compareTarget, TargetFormats, targetFormatCount,
                             targetFormatCount);
    ImGui::EndDisabled();
    ImGui::EndDisabled();
    // How the layers meet: the depth test, and the order they are drawn in.
    ImGui::SameLine(0.0f, 3.0f * ImGui::GetStyle().ItemSpacing.x);
    flagBox(frame, "depth test", &scene.depthTest);
    ImGui::SameLine();
    ImGui::TextUnformatted("sort");
    ImGui::SameLine();
    frame.changed |= rowList("##sort", "sort", &scene.sort, LayerSorts, layerSortCount, layerSortCount);
    const char* problem = targetProblem(scene, targets);
    if (problem[0] != '\0') ImGui::TextUnformatted((std::string("refused: ") + problem).c_str());
}

}  // namespace

// Rows closer than ImGui's default: the drawer keeps clear of the layers'
// middle in a 700 × 600 window.
void styleBlendDrawer() {
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 0.0f;
    style.ItemSpacing.y = 2.0f;
}

DrawerFrame layoutBlendDrawer(SceneState& scene, const SceneTargets& targets) {
    DrawerFrame frame;
    // In the scene's top right corner, clear of the middle of the layers.
    ImVec2 display = ImGui::GetIO().DisplaySize;
    float edge = scaled(margin);
    ImGui::SetNextWindowPos(ImVec2(display.x - edge, edge), ImGuiCond_Always, ImVec2(1.0f, 0.0f));
    ImGui::SetNextWindowSizeConstraints(
        ImVec2(0.0f, 0.0f), ImVec2(std::max(1.0f, display.x - 2.0f * edge), std::max(1.0f, display.y - 2.0f * edge)));
    ImGui::SetNextWindowBgAlpha(1.0f);  // what lies under it would only confuse
    ImGui::Begin("Blend drawer", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_HorizontalScrollbar |
                     (scrollsDownToo ? ImGuiWindowFlags_AlwaysVerticalScrollbar : 0));
    noteScrollbars();
    tabStopsEverywhere();
    // The background the layers blend over, for both: the panel's red:, grn:
    // and blu: follow it.
    ImGui::SetNextItemWidth(colourEditWidth());
    frame.changed |= ImGui::ColorEdit3("background", scene.backgroundColor, colourEditing);
    recordControl("background");
    layerList(scene, frame);
    layerSection(scene, frame, std::clamp(scene.selectedLayer, 0, scene.layerCount - 1));
    targetRow(scene, targets, frame);
    endTabStops();
    ImGui::End();
    return frame;
}
