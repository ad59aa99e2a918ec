#include "pair_grid.h"

#include "compositing_operators.h"
#include "operators_on_context.h"
#include "layer_textures.h"
#include "grid_geometry.h"
#include "grid_pairs.h"
#include "grid_render.h"
#include "imgui_context.h"
#include "layer_blend.h"
#include "scene_state.h"
#include "ui_scale.h"

#include <GL/freeglut.h>
#include <imgui.h>
#include <imgui_impl_opengl2.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

struct PairGrid {
    int layer = noGrid;
    GridKind kind = GridKind::Pairs;
    ImGuiContext* context = nullptr;
    int pressedColumn = -1, pressedRow = -1;
};

PairGrid grid;

static_assert(gridColumns == sourceBlendFactorCount && gridRows == destinationBlendFactorCount,
              "a column for each source factor, a row for each destination factor");

TextureLayer& gridLayer(SceneState& scene) { return sceneLayer(scene, grid.layer); }

// A cell in ImGui's coordinates (origin top left).
ImVec2 cellTopLeft(const CellRect& cell, int height) { return ImVec2(float(cell.x), float(height - cell.y - cell.height)); }
ImVec2 cellBottomRight(const CellRect& cell, int height) {
    return ImVec2(float(cell.x + cell.width), float(height - cell.y));
}

// A label in a corner of the cell (top or bottom left, moved right by
// `after`), left out where it would reach the cell's middle pixel, which
// shows the pair's own colour.
void label(ImDrawList* draw, const CellRect& cell, int height, bool atBottom, const char* text, float after = 0.0f) {
    ImVec2 size = ImGui::CalcTextSize(text);
    size.x += 4;
    if (after + size.x > float(cell.width / 2) && size.y > float(cell.height / 2)) return;
    ImVec2 at = cellTopLeft(cell, height);
    at.x += after;
    if (atBottom) at.y += float(cell.height) - size.y;
    draw->AddRectFilled(at, ImVec2(at.x + size.x, at.y + size.y), IM_COL32(0, 0, 0, 170));
    draw->AddText(ImVec2(at.x + 2, at.y), IM_COL32(240, 240, 240, 255), text);
}

// The hovered cell's name beside the pointer, kept inside the scene: ImGui
// would keep a tooltip inside the window, where the panel covers the part
// below the scene, so the bottom row's name went under it. Below and right
// of the pointer where it fits, else above or left.
void sceneTooltip(const SceneRect& area, int height, const RenderPointer& pointer, const char* text) {
    const ImGuiStyle& style = ImGui::GetStyle();
    ImVec2 size = ImGui::CalcTextSize(text);
    size.x += 2 * style.WindowPadding.x;
    size.y += 2 * style.WindowPadding.y;
    const float scale = style.MouseCursorScale;
    const float left = float(area.x), right = float(area.x + area.width);
    const float top = float(height - area.y - area.height), bottom = float(height - area.y);
    ImVec2 at(float(pointer.x) + 16 * scale, float(pointer.y) + 24 * scale);
    if (at.x + size.x > right) at.x = float(pointer.x) - 16 * scale - size.x;
    if (at.y + size.y > bottom) at.y = float(pointer.y) - 8 * scale - size.y;
    at.x = std::max(left, std::min(at.x, right - size.x));
    at.y = std::max(top, std::min(at.y, bottom - size.y));
    ImGui::SetNextWindowPos(at);
    ImGui::BeginTooltip();
    ImGui::TextUnformatted(text);
    ImGui::EndTooltip();
}

// What every cell keeps of the layer's own blend state, where it is not plain
// glBlendFunc blending: the cells vary only the colour pair, so a logic op,
// which replaces blending, or a mask that writes nothing makes them all one
// picture, and the grid says so.
std::string keptState(const TextureLayer& layer, bool secondColourShown) {
    const LayerBlend blend = layerBlend(layer);
    bool nothingWritten = std::none_of(blend.writeMask, blend.writeMask + 4, [](bool on) { return on; });
    if (nothingWritten) return "every cell the same: the layer writes no channel";
    if (blend.logicOp != 0)
        return std::string("every cell the same: ") + logicOpName(blend.logicOp) + " replaces blending" +
               (writesEveryChannel(blend) ? "" : "; writes " + maskChannels(blend));
    if (isAdvancedEquation(blend.colourEquation))
        return std::string("every cell the same: ") + blendEquationName(blend.colourEquation) + " ignores the factors" +
               (writesEveryChannel(blend) ? "" : "; writes " + maskChannels(blend));
    std::string kept;
    if (blend.colourEquation != GL_FUNC_ADD || blend.alphaEquation != GL_FUNC_ADD)
        kept += std::string("equations ") + blendEquationName(blend.colourEquation) + ", " +
                blendEquationName(blend.alphaEquation);
    if (!blend.alphaLinked)
        kept += std::string(kept.empty() ? "" : "; ") + "alpha " + blendFactorName(blend.alphaSource) + ", " +
                blendFactorName(blend.alphaDestination);
    const float* c = blend.constant;
    if (c[0] != 0 || c[1] != 0 || c[2] != 0 || c[3] != 0) {
        char constant[64];
        std::snprintf(constant, sizeof constant, "constant %.2f %.2f %.2f %.2f", c[0], c[1], c[2], c[3]);
        kept += std::string(kept.empty() ? "" : "; ") + constant;
    }
    // The SRC1 cells read the layer's second colour, as its own blend would.
    const float* s = layer.secondColour;
    if (secondColourShown && layer.secondTexture[0] != '\0') {
        kept += std::string(kept.empty() ? "" : "; ") + "src1 from the second texture";
    } else if (secondColourShown) {
        char second[64];
        std::snprintf(second, sizeof second, "src1 %.2f %.2f %.2f %.2f", s[0], s[1], s[2], s[3]);
        kept += std::string(kept.empty() ? "" : "; ") + second;
    }
    if (!writesEveryChannel(blend)) kept += std::string(kept.empty() ? "" : "; ") + "writes " + maskChannels(blend);
    return kept.empty() ? kept : "every cell: " + kept;
}

// Along the scene's bottom edge at the right, where it leaves the last row's
// middle pixels clear.
void keptStateLabel(ImDrawList* draw, const SceneRect& area, int height, const std::string& text,
                    GridShape shape = pairShape) {
    if (text.empty()) return;
    ImVec2 size = ImGui::CalcTextSize(text.c_str());
    size.x += 4;
    CellRect bottom = gridCell(shape.columns - 1, shape.rows - 1, area, shape);
    if (size.y > float(bottom.height / 2) || size.x > float(area.width)) return;
    ImVec2 at(float(area.x + area.width) - size.x, float(height - area.y) - size.y);
    draw->AddRectFilled(at, ImVec2(at.x + size.x, at.y + size.y), IM_COL32(0, 0, 0, 170));
    draw->AddText(ImVec2(at.x + 2, at.y), IM_COL32(255, 220, 0, 255), text.c_str());
}


// The pair grid's factors along the top and left edges, the current pair
// outlined, the hovered pair named.
void pairLabels(const TextureLayer& layer, ImDrawList* draw, const SceneRect& area, int height, const RenderPointer& pointer) {
    const GridPairs pairs = gridPairs(layer);
    const GridShape shape = pairs.shape;
    for (int column = 0; column < shape.columns; ++column)
        label(draw, gridCell(column, 0, area, shape), height, false,
              SourceBlendFactors[pairs.sourceRows[column]].shortLabel);
    // The first cell has both labels: where it is too low for one above the
    // other, its row's goes beside its column's.
    CellRect first = gridCell(0, 0, area, shape);
    float beside = 2.0f * ImGui::GetFontSize() > float(first.height)
                       ? ImGui::CalcTextSize(SourceBlendFactors[0].shortLabel).x + 6.0f
                       : 0.0f;
    for (int row = 0; row < shape.rows; ++row)
        label(draw, gridCell(0, row, area, shape), height, true,
              DestinationBlendFactors[pairs.destinationRows[row]].shortLabel, row == 0 ? beside : 0.0f);
    keptStateLabel(draw, area, height, keptState(layer, shape.columns > gridColumns), shape);
    // The pair as drawn; a constant factor has no cell to outline.
    const LayerBlend blend = layerBlend(layer);
    int column, row;
    if (pairs.cellOf(blend.colourSource, blend.colourDestination, &column, &row)) {
        CellRect current = gridCell(column, row, area, shape);
        ImVec2 a = cellTopLeft(current, height), b = cellBottomRight(current, height);
        draw->AddRect(ImVec2(a.x + 1, a.y + 1), ImVec2(b.x - 1, b.y - 1), IM_COL32(255, 220, 0, 255), 0.0f, 0, 2.0f);
    }
    if (pointer.inWindow && cellAt(pointer.x, pointer.y, area, height, &column, &row, shape)) {
        CellRect hovered = gridCell(column, row, area, shape);
        draw->AddRect(cellTopLeft(hovered, height), cellBottomRight(hovered, height), IM_COL32(255, 255, 255, 200));
        std::string pair =
            std::string(blendFactorName(pairs.source(column))) + ", " + blendFactorName(pairs.destination(row));
        sceneTooltip(area, height, pointer, pair.c_str());
    }
}

// Each operator's name in its cell's top left corner, the current one
// outlined, the hovered one named (with why, where the context cannot draw
// it). A straight texture is said: a click ticks "premultiplied texture".
void operatorLabels(const TextureLayer& layer, ImDrawList* draw, const SceneRect& area, int height, const RenderPointer& pointer) {
    int current = currentOperator(layer);
    for (int o = 0; o < compositingOperatorCount; ++o) {
        CellRect cell = gridCell(o % operatorShape.columns, o / operatorShape.columns, area, operatorShape);
        label(draw, cell, height, false, CompositingOperators[o].name);
        if (o == current) {
            ImVec2 a = cellTopLeft(cell, height), b = cellBottomRight(cell, height);
            draw->AddRect(ImVec2(a.x + 1, a.y + 1), ImVec2(b.x - 1, b.y - 1), IM_COL32(255, 220, 0, 255), 0.0f, 0, 2.0f);
        }
    }
    keptStateLabel(draw, area, height, layer.blend.premultipliedSource ? "" : "straight texture: a click ticks premultiplied texture",
                   operatorShape);
    int column, row;
    if (!pointer.inWindow || !cellAt(pointer.x, pointer.y, area, height, &column, &row, operatorShape)) return;
    int o = row * operatorShape.columns + column;
    if (o >= compositingOperatorCount) return;
    CellRect hovered = gridCell(column, row, area, operatorShape);
    draw->AddRect(cellTopLeft(hovered, height), cellBottomRight(hovered, height), IM_COL32(255, 255, 255, 200));
    const char* why = "";
    std::string name = CompositingOperators[o].name;
    if (!operatorDrawable(CompositingOperators[o], &why)) name += std::string(": ") + why;
    sceneTooltip(area, height, pointer, name.c_str());
}

// Labels at the cells' edges or beside the pointer, never over a cell's
// centre.
void drawGridOverlay(const TextureLayer& layer, GridKind kind, const RenderPointer& pointer, int width, int height) {
    if (grid.context == nullptr) grid.context = createImGuiContext([] { ImGui::StyleColorsDark(); }, uiScale());
    SceneRect area = sceneRect(width, height);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(grid.context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(width), float(height));
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = pointer.inWindow ? ImVec2(float(pointer.x), float(pointer.y)) : ImVec2(-1, -1);
    ImGui_ImplOpenGL2_NewFrame();
    ImGui::NewFrame();
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    if (kind == GridKind::Operators)
        operatorLabels(layer, draw, area, height, pointer);
    else
        pairLabels(layer, draw, area, height, pointer);
    ImGui::Render();
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    ImGui::SetCurrentContext(previous);
}

bool active(const ViewContext& context) { return grid.layer != noGrid && grid.layer < context.scene.layerCount; }

bool pressKey(ViewContext& context, const WindowKey& key) {
    const SceneState& scene = context.scene;
    KeyAction action = keyAction(key);
    bool leaves = action == KeyAction::Leave && grid.layer != noGrid;
    bool pairs = action == KeyAction::SelectedLayerGrid || action == KeyAction::FirstLayerGrid;
    bool operators = action == KeyAction::SelectedLayerOperators || action == KeyAction::FirstLayerOperators;
    if (key.down && (pairs || operators || leaves)) {
        bool first = action == KeyAction::FirstLayerGrid || action == KeyAction::FirstLayerOperators;
        int wanted = first ? 0 : std::clamp(scene.selectedLayer, 0, scene.layerCount - 1);
        if (grid.layer != noGrid)
            showPairGrid(scene, noGrid);
        else if (operators)
            showOperatorGrid(scene, wanted);
        else
            showPairGrid(scene, wanted);
        return true;
    }
    // The normal view's keys wait for the normal view; the help and what acts
    // on the whole scene (undo, redo and setups) are for both.
    bool everywhere = action == KeyAction::Help || action == KeyAction::Loupe || action == KeyAction::Undo ||
                      action == KeyAction::Redo ||
                      action == KeyAction::PasteSetup || action == KeyAction::CopySetup ||
                      action == KeyAction::SaveSetup || action == KeyAction::OpenSetup;
    return grid.layer != noGrid && !everywhere;
}

// A click, press and release on one cell, takes that cell's pair or operator.
bool pressButton(ViewContext& context, int button, int state) {
    SceneState& scene = context.scene;
    if (grid.layer == noGrid) return false;
    if (button != GLUT_LEFT_BUTTON) return true;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const RenderPointer& pointer = renderPointer();
    TextureLayer& layer = gridLayer(scene);
    const GridPairs pairs = gridPairs(layer);
    GridShape shape = grid.kind == GridKind::Operators ? operatorShape : pairs.shape;
    int column, row;
    bool onCell = cellAt(pointer.x, pointer.y, sceneRect(viewport[2], viewport[3]), viewport[3], &column, &row, shape);
    if (state == GLUT_DOWN) {
        grid.pressedColumn = onCell ? column : -1;
        grid.pressedRow = onCell ? row : -1;
        return true;
    }
    if (!onCell || column != grid.pressedColumn || row != grid.pressedRow) return true;
    if (grid.kind == GridKind::Operators) {
        int op = row * shape.columns + column;
        bool wasPremultiplied = layer.blend.premultipliedSource;
        if (op >= compositingOperatorCount || !applyOperator(layer, CompositingOperators[op])) return true;
        if (!wasPremultiplied) reloadLayerTexture(scene, grid.layer);
    } else {
        setColourFactors(layer, pairs.source(column), pairs.destination(row));
    }
    showPairGrid(scene, noGrid);
    return true;
}

// Before the grid is first shown, its cells a few a frame for the drawer's layer.
// Its labels' context and font last, drawn once over the frame to come.
bool prepare(ViewContext& context) {
    if (grid.layer != noGrid) return false;  // shown already: the first drawing is done
    const SceneState& scene = context.scene;
    int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    if (warmGridCells(scene, context.targets, std::clamp(scene.selectedLayer, 0, scene.layerCount - 1), width, height))
        return true;
    drawGridOverlay(sceneLayer(scene, std::clamp(scene.selectedLayer, 0, scene.layerCount - 1)), grid.kind,
                    renderPointer(), width, height);
    return false;
}

}  // namespace

RenderView pairGridView() {
    RenderView view{true, active, renderPairGrid, pressKey, pressButton};
    view.prepare = prepare;
    return view;
}

void showPairGrid(const SceneState& scene, int layer) {
    grid.layer = layer >= 0 && layer < scene.layerCount ? layer : noGrid;
    grid.kind = GridKind::Pairs;
    grid.pressedColumn = grid.pressedRow = -1;
}

void showOperatorGrid(const SceneState& scene, int layer) {
    showPairGrid(scene, layer);
    grid.kind = GridKind::Operators;
}

GridKind shownGridKind() { return grid.kind; }

int shownPairGrid() { return grid.layer; }

void renderPairGrid(ViewContext& context, int width, int height) {
    drawGridFrame(context.scene, context.targets, grid.layer, grid.kind, renderPointer(), width, height);
}

void drawGridFrame(const SceneState& scene, SceneTargets& targets, int layer, GridKind kind,
                   const RenderPointer& pointer, int width, int height) {
    renderGridCells(scene, targets, layer, kind, width, height);
    drawGridOverlay(sceneLayer(scene, layer), kind, pointer, width, height);
}
